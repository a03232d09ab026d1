#include "tools/search/FolderWalk.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStorageInfo>

#include "tools/search/SearchVolumes.h"

namespace ombrel {
namespace {

QByteArray normalisedRoot(const QString& root) {
    QByteArray path = QFile::encodeName(root);
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
    }
    return path;
}

} // namespace

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString searchDoneText(qsizetype matches) {
    return QStringLiteral("Done. Found: ") + QString::number(matches) + QStringLiteral(" matches.");
}

FolderWalk::FolderWalk(FolderWalkSetup setup, const NameMatcher& matcher)
    : setup_(std::move(setup)), matcher_(matcher), pending_(setup_.pendingFolder) {}

FolderWalk::~FolderWalk() {
    closeFolder();
}

WalkState FolderWalk::runSlice(qint64 budgetMs) {
    if (state_ != WalkState::Running) {
        return state_;
    }
    if (!prepared_) {
        if (!pending_.prepare()) {
            fail(pending_.errorString());
            return end(WalkState::Failed);
        }
        prepared_ = true;
    }
    const qint64 start = setup_.clock();
    for (;;) {
        // Read and cleared here, so that the next walk starts afresh.
        if (stopRequested_.exchange(false)) {
            return end(WalkState::Stopped);
        }
        if (phase_ == Phase::Done) {
            pending_.removeAll();
            return end(WalkState::Finished);
        }
        step();
        if (!error_.isEmpty()) {
            return end(WalkState::Failed);
        }
        if (setup_.clock() - start >= budgetMs) {
            return WalkState::Running;
        }
    }
}

WalkState FolderWalk::runToEnd(const std::function<bool()>& poll) {
    for (;;) {
        const WalkState state = runSlice(kPollIntervalMs);
        if (state != WalkState::Running) {
            return state;
        }
        if (poll && poll()) {
            requestStop();
        }
    }
}

void FolderWalk::step() {
    switch (phase_) {
    case Phase::NextRoot:
        startRoot();
        break;
    case Phase::Listing: {
        errno = 0;
        const dirent* entry = ::readdir(folder_);
        if (entry != nullptr) {
            readEntry(*entry);
        } else {
            finishListing(); // the end, or a folder that failed while read: what was read counts
        }
        break;
    }
    case Phase::NextSibling:
        nextSibling();
        break;
    case Phase::Done:
        break;
    }
}

void FolderWalk::startRoot() {
    if (rootIndex_ >= setup_.roots.size()) {
        phase_ = Phase::Done;
        return;
    }
    const QString rootText = setup_.roots.at(rootIndex_++);
    const QByteArray root = normalisedRoot(rootText);
    if (root.isEmpty()) {
        return;
    }
    // Kernel views and run-time state hold no user files, whoever asks for them.
    const QStorageInfo volume(rootText);
    if (volume.isValid() && isPseudoFileSystem(volume.fileSystemType(), volume.rootPath())) {
        return;
    }
    enterFolder(root, 0, true);
}

void FolderWalk::enterFolder(const QByteArray& path, int depth, bool isRoot) {
    ++foldersEntered_;
    if (setup_.folderEntered) {
        setup_.folderEntered(QFile::decodeName(path));
    }
    // Below the root a link is never followed, even one that replaced a folder since it was listed.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isRoot ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.constData(), flags);
    if (fd < 0) {
        folderDone(depth); // cannot be read: skipped
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        folderDone(depth);
        return;
    }
    const quint64 device = deviceIdOf(path, info.st_dev);
    if (isRoot) {
        rootDevice_ = device;
    } else if (device != rootDevice_) {
        ::close(fd);
        folderDone(depth);
        return;
    }
    folder_ = ::fdopendir(fd);
    if (folder_ == nullptr) {
        ::close(fd);
        folderDone(depth);
        return;
    }
    current_ = path;
    depth_ = depth;
    subfolders_ = 0;
    phase_ = Phase::Listing;
}

void FolderWalk::readEntry(const dirent& entry) {
    const char* name = entry.d_name;
    if (name[0] == '.') {
        return; // ".", ".." and hidden names
    }
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat info {};
        if (::fstatat(::dirfd(folder_), name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return;
        }
        type = S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_DIR) {
        const QByteArray path = childPath(name);
        if (!isSubfolderOnVolume(name, path)) {
            return;
        }
        // A stop that came while the look at the folder hung (a dead mount): the lists may
        // belong to a newer walk by now, so this one writes nothing more.
        if (stopRequested_.load()) {
            return;
        }
        if (subfolders_ == 0 && !pending_.startList(depth_)) {
            fail(pending_.errorString());
            return;
        }
        if (!pending_.add(path)) {
            fail(pending_.errorString());
            return;
        }
        ++subfolders_;
        return;
    }
    // Files, and links of any kind, are matched by name; a link is never followed.
    if (matcher_.matchesNative(name, static_cast<qsizetype>(std::strlen(name))) && setup_.fileMatched) {
        setup_.fileMatched(QFile::decodeName(childPath(name)));
    }
}

void FolderWalk::finishListing() {
    closeFolder();
    if (subfolders_ == 0) {
        folderDone(depth_);
        return;
    }
    if (!pending_.finishList()) {
        fail(pending_.errorString());
        return;
    }
    level_ = depth_; // go on with the first subfolder
    phase_ = Phase::NextSibling;
}

// The folder at `depth` is finished: go on with its next sibling, or further up.
void FolderWalk::folderDone(int depth) {
    if (depth == 0) {
        phase_ = Phase::NextRoot;
        return;
    }
    level_ = depth - 1;
    phase_ = Phase::NextSibling;
}

void FolderWalk::nextSibling() {
    if (const std::optional<QByteArray> next = pending_.next(level_)) {
        enterFolder(*next, level_ + 1, false);
        return;
    }
    folderDone(level_);
}

bool FolderWalk::isSubfolderOnVolume(const char* name, const QByteArray& path) {
    struct stat info {};
    // Not following links, and not waking an automount point.
    if (::fstatat(::dirfd(folder_), name, &info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && deviceIdOf(path, info.st_dev) == rootDevice_;
}

quint64 FolderWalk::deviceIdOf(const QByteArray& path, quint64 reported) const {
    return setup_.deviceId ? setup_.deviceId(QFile::decodeName(path), reported) : reported;
}

QByteArray FolderWalk::childPath(const char* name) const {
    QByteArray path = current_;
    if (!path.endsWith('/')) {
        path += '/';
    }
    return path + name;
}

void FolderWalk::closeFolder() {
    if (folder_ != nullptr) {
        ::closedir(folder_);
        folder_ = nullptr;
    }
}

WalkState FolderWalk::end(WalkState state) {
    closeFolder();
    pending_.close();
    phase_ = Phase::Done;
    state_ = state;
    return state;
}

} // namespace ombrel
