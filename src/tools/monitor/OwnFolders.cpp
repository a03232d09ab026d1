/*
 * Decides whether a folder is one of the program's own by comparing file identities rather than
 * path strings, so another spelling of the same folder still matches.
 */
#include "tools/monitor/OwnFolders.h"

#include <sys/stat.h>

#include <QFile>

#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

// False when either path cannot be stat'ed, so an own folder that is missing never matches.
bool sameFolder(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

bool isProgramsOwnFolder(const QString& folder, const ProgramFolders& folders) {
    for (const QString& own :
         {folders.root(), folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        if (sameFolder(folder, own)) {
            return true;
        }
    }
    return false;
}

} // namespace ombrel
