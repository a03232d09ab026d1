#pragma once

#include <optional>

#include <QFile>

#include "engine/Operation.h"

namespace ombrel {

class CoverageTransform;
class ProgressTracker;
class SafeOutputFile;

// Size of the blocks the engine reads, transforms and writes.
constexpr qint64 kBlockSize = 1024 * 1024;

enum class StreamOutcome { Finished, Stopped, ReadFailed, WriteFailed };

// Reads `count` bytes from `in` (positions 1..count), transforms them and writes them to out.
// Plaintext passes through one wiped buffer, so memory stays bounded whatever the size.
StreamOutcome streamBody(QFile& in, SafeOutputFile& out, CoverageTransform& transform, qint64 count,
                         ProgressTracker& tracker);

// The result of an operation stopped by the caller (abort or monitor stop).
OperationResult stoppedResult(const ProgressTracker& tracker);

// The result of a stream that did not finish; nothing when it did.
std::optional<OperationResult> unfinishedStream(StreamOutcome outcome, const ProgressTracker& tracker,
                                                const QString& sourcePath, const SafeOutputFile& out);

} // namespace ombrel
