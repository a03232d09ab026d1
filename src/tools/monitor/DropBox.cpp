#include "tools/monitor/DropBox.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "engine/Recognition.h"
#include "files/FolderListing.h"

namespace ombrel {

DropBox::DropBox(QString folder) : folder_(std::move(folder)) {}

const QVector<DroppedFile>& DropBox::look(qint64 nowMs) {
    files_.clear();
    QHash<QString, Seen> stillThere;
    const QStringList names = folderFileNames(folder_, QStringLiteral("*.*"));
    for (const QString& name : names) {
        const QString path = pathInFolder(folder_, name);
        const QFileInfo info(path);
        if (!info.isFile()) {
            continue; // gone since the listing, or a link to a folder
        }
        DroppedFile file{name, path, info.size(), info.lastModified()};
        files_ << file;
        Seen now{file.size, file.modified, nowMs};
        const auto before = seen_.constFind(path);
        if (before != seen_.cend() && before->size == file.size && before->modified == file.modified) {
            now.sinceMs = before->sinceMs;
        }
        stillThere.insert(path, now);
    }
    seen_ = stillThere;
    for (auto it = skipped_.begin(); it != skipped_.end();) {
        it = seen_.contains(it.key()) ? std::next(it) : skipped_.erase(it);
    }
    return files_;
}

std::optional<DroppedFile> DropBox::nextReady(const QString& defExt, qint64 nowMs) const {
    for (const DroppedFile& file : files_) {
        if (recogniseProtectedFile(file.path, defExt).isProtected) {
            continue;
        }
        const Seen seen = seen_.value(file.path);
        const auto skippedAs = skipped_.constFind(file.path);
        if (skippedAs != skipped_.cend() && skippedAs->size == seen.size &&
            skippedAs->modified == seen.modified) {
            continue;
        }
        if (nowMs - seen.sinceMs < kSettleMs || isOpenForWriting(file.path)) {
            continue;
        }
        return file;
    }
    return std::nullopt;
}

void DropBox::skip(const DroppedFile& file) {
    skipped_.insert(file.path, Seen{file.size, file.modified, 0});
}

bool isOpenForWriting(const QString& path) {
    // A read lease is refused while any descriptor holds the file open for writing.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    bool writing = false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    } else {
        writing = errno == EAGAIN;
    }
    ::close(fd);
    return writing;
}

} // namespace ombrel
