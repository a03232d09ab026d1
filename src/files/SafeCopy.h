#pragma once

#include <functional>

#include <QString>

namespace ombrel {

// Copies source to target through a temporary file in the target's folder. The copy keeps
// the source's modification time (a protected file's key depends on it) and is moved into
// place only when it is whole and as long as the source. With replace false an existing
// target is kept and the copy fails. syncToDisk waits for the data to reach the disk, for
// callers that delete the source afterwards. between runs after every block.
// Returns the empty text on success, else what went wrong.
QString copyFileSafely(const QString& source, const QString& target, bool replace, bool syncToDisk,
                       const std::function<void()>& between = {});

// True when both paths name one and the same file.
bool isSameFile(const QString& a, const QString& b);

} // namespace ombrel
