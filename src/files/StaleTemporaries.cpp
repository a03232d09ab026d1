#include "files/StaleTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QList>

#include "files/SafeOutputFile.h"
#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

// The writer holds a lock on its file for as long as it runs; taking it proves the writer gone.
bool removeIfAbandoned(const QByteArray& name) {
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
    int removed = 0;
    // The program folder itself (records) and Config are written through temporaries too.
    for (const QString& folder :
         {folders.data(), folders.udata(), folders.temp(), folders.root(), folders.config()}) {
        // A plain walk of the folder: a name pattern would compile a regular expression.
        const QByteArray path = QFile::encodeName(folder);
        DIR* dir = ::opendir(path.constData());
        if (dir == nullptr) {
            continue;
        }
        QList<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (entry->d_type == DT_REG && name.startsWith(kTemporaryPrefix) &&
                name.endsWith(kTemporarySuffix)) {
                names << name;
            }
        }
        ::closedir(dir);
        for (const QByteArray& name : names) {
            removed += removeIfAbandoned(path + '/' + name) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace ombrel
