#include "files/RestoredCopy.h"

#include <cstdio>

#include <QCoreApplication>
#include <QFile>

#include "files/SafeCopy.h"

namespace ombrel {

QString placeRestoredCopy(const QString& copy, const QString& target, bool keepSource) {
    if (!keepSource &&
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) == 0) {
        return {}; // same file system: the restored copy itself becomes the target
    }
    // A large copy must not freeze the window, nor let another command start meanwhile.
    const QString error = copyFileSafely(copy, target, true, !keepSource, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (error.isEmpty() && !keepSource) {
        QFile::remove(copy);
    }
    return error;
}

} // namespace ombrel
