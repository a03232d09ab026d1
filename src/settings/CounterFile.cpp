/*
 * Opens the counter without following links and holds an exclusive flock on it for the object's
 * lifetime, reading and rewriting the number at offset zero. On any failure fd_ stays -1 and
 * error_ holds the reason.
 */
#include "settings/CounterFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

namespace ombrel {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

CounterLock::CounterLock(const QString& path) : path_(path) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // ELOOP is the error O_NOFOLLOW gives when the last path component is a symbolic link.
    if (fd < 0 && errno == ELOOP) {
        // A link in the counter's place is replaced by a counter of our own, never written through.
        ::unlink(name.constData());
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        error_ = QStringLiteral("Cannot open the counter ") + path + QStringLiteral(": ") + systemError();
        return;
    }
    int locked = -1;
    do {
        // A signal that interrupts the wait for the lock leads to a retry, not a failure.
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // The message is built before close() runs, so errno still holds flock's error.
        error_ = QStringLiteral("Cannot lock the counter ") + path + QStringLiteral(": ") + systemError();
        ::close(fd);
        return;
    }
    fd_ = fd;
}

CounterLock::~CounterLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing releases the lock
    }
}

qint64 CounterLock::stored() const {
    if (fd_ < 0) {
        return 0;
    }
    char text[32] = {};
    const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
    if (got <= 0) {
        return 0;
    }
    bool ok = false;
    const qint64 count = QByteArray(text, got).trimmed().toLongLong(&ok);
    // Text that is not a number, or is zero or negative, reads as 0; for example, 42 followed by
    // CR LF trims to 42.
    return ok && count > 0 ? count : 0;
}

Status CounterLock::write(qint64 count) {
    const QByteArray text = QByteArray::number(count) + "\r\n";
    if (fd_ < 0 || ::pwrite(fd_, text.constData(), static_cast<size_t>(text.size()), 0) != text.size() ||
        ::ftruncate(fd_, text.size()) != 0) {
        return Error{QStringLiteral("Cannot write ") + path_ + QStringLiteral(": ") + systemError()};
    }
    return {};
}

} // namespace ombrel
