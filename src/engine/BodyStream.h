#pragma once

#include <optional>

#include <QIODevice>

#include "engine/Operation.h"

namespace ombrel {

class CoverageTransform;
class ProgressTracker;

// Size of the blocks the engine reads, transforms and writes.
constexpr qint64 kBlockSize = 1024 * 1024;

enum class StreamOutcome { Finished, Stopped, ReadFailed, WriteFailed };

// Reads `count` bytes from `in` (positions 1..count), transforms them and writes them to out.
// Plaintext passes through a few wiped blocks, so memory stays bounded whatever the size;
// a body longer than one block is written on a second thread while the next block is read.
StreamOutcome streamBody(QIODevice& in, QIODevice& out, CoverageTransform& transform, qint64 count,
                         ProgressTracker& tracker);

// The result of an operation stopped by the caller (abort or monitor stop).
OperationResult stoppedResult(const ProgressTracker& tracker);

// Where a stream reads and writes, named as its errors name them.
struct StreamEnds {
    const QString& sourcePath;
    const QIODevice& sink;
    const QString& outputName;
};

// The result of a stream that did not finish; nothing when it did.
std::optional<OperationResult> unfinishedStream(StreamOutcome outcome, const ProgressTracker& tracker,
                                                const StreamEnds& ends);

} // namespace ombrel
