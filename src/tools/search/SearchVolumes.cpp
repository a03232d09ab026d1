/*
 * Lists the mounted volumes a file search should walk. Qt's mounted-volume list is sorted by mount
 * point. Volumes that are invalid, not ready or pseudo file systems are dropped. A volume whose
 * device id is already taken, or cannot be read, is skipped, so each device appears under the
 * first mount point in sorted order.
 */
#include "tools/search/SearchVolumes.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

#include <QFile>

#include <QStorageInfo>

namespace ombrel {
namespace {

// Pseudo file system types are matched by exact, case-sensitive type name. The set is built once,
// on first call, and shared after that.
const std::set<QByteArray>& pseudoTypes() {
    static const std::set<QByteArray> types = {
        "autofs",     "binfmt_misc", "bpf",      "cgroup",   "cgroup2",         "configfs",
        "debugfs",    "devpts",      "devtmpfs", "efivarfs", "fusectl",         "hugetlbfs",
        "mqueue",     "nsfs",        "proc",     "pstore",   "ramfs",           "rpc_pipefs",
        "securityfs", "selinuxfs",   "sysfs",    "tracefs",  "fuse.gvfsd-fuse", "fuse.portal",
    };
    return types;
}

// The device id of a mount point; 0 when it cannot be read.
dev_t deviceOf(const QString& path) {
    struct stat info {};
    // A failed stat gives 0, and searchVolumes treats 0 as "skip this volume".
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
}

bool isBeneath(const QString& path, const QString& folder) {
    // The slash is required, so "/run" matches "/run" and "/run/user" but not "/running".
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

bool isPseudoFileSystem(const QByteArray& type, const QString& mountPoint) {
    // Types in the fixed set are pseudo wherever they are mounted. Only tmpfs depends on its mount
    // point.
    if (pseudoTypes().count(type) > 0) {
        return true;
    }
    if (type == "tmpfs") {
        for (const char* folder : {"/run", "/dev", "/sys", "/proc"}) {
            if (isBeneath(mountPoint, QString::fromLatin1(folder))) {
                return true;
            }
        }
    }
    return false;
}

QStringList searchVolumes() {
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    // The sort decides which mount point keeps a shared device. For example, if "/" and
    // "/mnt/bind" have the same st_dev, only "/" is listed because it sorts first.
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        // "/" sorts first on its own.
        return a.rootPath() < b.rootPath();
    });
    QStringList roots;
    std::set<dev_t> devices;
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid() || !volume.isReady() ||
            isPseudoFileSystem(volume.fileSystemType(), volume.rootPath())) {
            continue;
        }
        const dev_t device = deviceOf(volume.rootPath());
        // insert() gives second == false when the device id is already in the set.
        if (device == 0 || !devices.insert(device).second) {
            continue; // the same device seen through another mount point
        }
        roots.append(volume.rootPath());
    }
    return roots;
}

} // namespace ombrel
