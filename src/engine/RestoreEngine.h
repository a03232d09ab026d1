#pragma once

#include <functional>

#include "engine/EncodingKey.h"
#include "engine/Operation.h"
#include "engine/SecureBytes.h"
#include "engine/SourceFile.h"
#include "files/DeviceIo.h"
#include "files/SafeOutputFile.h"

namespace ombrel {

class Clock;
class ProgressSink;

struct RestoreRequest {
    SourceFile source;
    KeyRequest key;
    // Picks where the restored content goes, once its extension is known; an empty path
    // cancels. The folder of the path must exist.
    std::function<QString(const QString& extension)> chooseTarget;
    // Whether an existing target may be replaced (the scratch copy) or must be kept.
    Existing existingTarget = Existing::Keep;
    StreamTaps taps = {};
};

// Turns a protected file back into its source bytes and extension and writes them to the
// chosen target. A file in the strong format is read as such whatever the key request's level;
// it is written only once every chunk has proved itself, and a failed proof is an invalid file
// with its own message. A protected file too short for its tail, or a decoded extension that cannot
// be part of a file name, is an invalid file: usually a wrong password, level, date or key.
// The protected file itself is never changed.
OperationResult restoreCurrentFile(const RestoreRequest& request, ProgressSink& sink, const Clock& clock);

// The same decoding into memory: nothing is written anywhere. On success content holds the
// source's bytes and the result the restored extension; chooseTarget is not asked.
OperationResult restoreIntoMemory(const RestoreRequest& request, ProgressSink& sink, const Clock& clock,
                                  SecureBytes& content);

} // namespace ombrel
