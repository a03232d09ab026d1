#pragma once

#include <functional>

#include <QString>

#include "files/DeviceIo.h"
#include "files/SafeOutputFile.h"
#include "platform/Result.h"

namespace ombrel {

struct CopyOptions {
    // What happens to a file already under the target name.
    Existing existing = Existing::Keep;
    // Yes for callers that delete the source afterwards.
    SyncToDisk sync = SyncToDisk::No;
    // Runs after every block.
    std::function<void()> between = {};
    StreamTaps taps = {};
};

// Copies source to target through a temporary file in the target's folder. The copy keeps
// the source's modification time (a protected file's key depends on it) and is moved into
// place only when it is whole and as long as the source.
Status copyFileSafely(const QString& source, const QString& target, const CopyOptions& options);

// True when both paths name one and the same file.
bool isSameFile(const QString& a, const QString& b);

} // namespace ombrel
