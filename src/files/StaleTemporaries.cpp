#include "files/StaleTemporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "files/SafeOutputFile.h"
#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

// The writer holds a lock on its file for as long as it runs; taking it proves the writer gone.
bool removeIfAbandoned(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = abandoned && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int removeStaleTemporaries(const ProgramFolders& folders) {
    const QStringList pattern{QLatin1String(kTemporaryPrefix) + QLatin1Char('*') +
                              QLatin1String(kTemporarySuffix)};
    int removed = 0;
    for (const QString& folder : {folders.data(), folders.udata(), folders.temp()}) {
        const QStringList names =
            QDir(folder).entryList(pattern, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : names) {
            removed += removeIfAbandoned(folder + QLatin1Char('/') + name) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace ombrel
