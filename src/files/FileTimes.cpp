#include "files/FileTimes.h"

#include <sys/stat.h>

#include <QFile>

namespace ombrel {

// Read from stat() itself: a time of exactly 0 would otherwise read as "no time at all".
QDateTime modificationTimeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return modificationTimeOf(info);
}

QDateTime modificationTimeOf(const struct stat& info) {
    return QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec).addMSecs(info.st_mtim.tv_nsec / 1000000);
}

} // namespace ombrel
