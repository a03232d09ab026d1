/*
 * Puts a restored copy at its target, by renaming it when it need not stay and the rename works,
 * and otherwise by copying it through copyFileSafely.
 */
#include "files/RestoredCopy.h"

#include <cstdio>

#include <QFile>

#include "files/SafeCopy.h"

namespace ombrel {

Status placeRestoredCopy(const QString& copy, const QString& target, KeepCopy keep,
                         const std::function<void()>& between) {
    // rename fails across file systems, and then the copy below is used instead.
    if (keep == KeepCopy::No &&
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) == 0) {
        return {}; // same file system: the restored copy itself becomes the target
    }
    const Status copied = copyFileSafely(copy, target,
                                         {.existing = Existing::Replace,
                                          .sync = keep == KeepCopy::No ? SyncToDisk::Yes : SyncToDisk::No,
                                          .between = between});
    if (copied && keep == KeepCopy::No) {
        QFile::remove(copy);
    }
    return copied;
}

} // namespace ombrel
