/*
 * Keeps one open descriptor for a dropped file, together with its path and the FileLook taken
 * through that descriptor at open. open returns nothing when either the open or the look fails.
 * The class is move-only, and it closes the descriptor it still owns when destroyed.
 * removeIfUnchanged compares a fresh look at the name with the stored look before unlinking.
 */
#include "tools/monitor/CheckedSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <QFile>

namespace ombrel {

std::optional<CheckedSource> CheckedSource::open(const QString& path) {
    // Non-blocking: a name that has turned into a pipe must not hang the window.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
        return std::nullopt;
    }
    const std::optional<FileLook> look = lookAtDescriptor(descriptor);
    // No object will own the descriptor, so it is closed here.
    if (!look) {
        ::close(descriptor);
        return std::nullopt;
    }
    return CheckedSource(descriptor, path, *look);
}

CheckedSource::CheckedSource(int descriptor, QString path, const FileLook& look)
    : descriptor_(descriptor), path_(std::move(path)), look_(look) {}

CheckedSource::CheckedSource(CheckedSource&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)), look_(other.look_) {}

CheckedSource& CheckedSource::operator=(CheckedSource&& other) noexcept {
    if (this != &other) {
        // This object's own descriptor is closed before it takes the other's, since it would
        // otherwise stay open with no owner.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
        look_ = other.look_;
    }
    return *this;
}

CheckedSource::~CheckedSource() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

CheckedSource::RemovalResult CheckedSource::removeIfUnchanged() const {
    const std::optional<FileLook> now = lookAtEntry(path_);
    if (!now) {
        return {Removal::Changed, QStringLiteral("it was moved away while it was protected")};
    }
    // A different device or inode means the name now leads to another file. The whole stamp is
    // compared next, so a change to the same file gets its own reason.
    if (now->stamp.device != look_.stamp.device || now->stamp.inode != look_.stamp.inode) {
        return {Removal::Changed, QStringLiteral("another file took its name while it was protected")};
    }
    if (!(now->stamp == look_.stamp)) {
        return {Removal::Changed, QStringLiteral("it changed while it was protected")};
    }
    if (::unlink(QFile::encodeName(path_).constData()) != 0) {
        return {Removal::Failed, QStringLiteral("cannot remove ") + path_ + QStringLiteral(": ") +
                                     QString::fromLocal8Bit(std::strerror(errno))};
    }
    return {Removal::Removed, QString()};
}

} // namespace ombrel
