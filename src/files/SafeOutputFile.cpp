#include "files/SafeOutputFile.h"

#include "files/DeviceIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryFile>

namespace ombrel {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

SafeOutputFile::SafeOutputFile(QString folder) : folder_(std::move(folder)) {}

SafeOutputFile::~SafeOutputFile() {
    discard();
}

Status SafeOutputFile::open() {
    // A unique name that no other program is writing: created exclusively.
    QTemporaryFile reserve(folder_ + QStringLiteral("/.ombrel-XXXXXX.part"));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        return Error{QStringLiteral("Cannot create a file in ") + folder_ + QStringLiteral(": ") +
                     reserve.errorString()};
    }
    const QString name = reserve.fileName();
    reserve.close();
    file_.setFileName(name);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        QFile::remove(name);
        return Error{QStringLiteral("Cannot write ") + name + QStringLiteral(": ") + file_.errorString()};
    }
    open_ = true;
    return {};
}

Status SafeOutputFile::write(const void* data, qint64 size) {
    Status written = writeFully(file_, static_cast<const char*>(data), size, folder_);
    if (!written) {
        discard();
    }
    return written;
}

Status SafeOutputFile::commit(const QString& target, Existing existing) {
    if (!open_) {
        return Error{QStringLiteral("Cannot save ") + target + QStringLiteral(": nothing was written")};
    }
    if (modifiedSet_ &&
        (!modified_.isValid() || !file_.setFileTime(modified_, QFileDevice::FileModificationTime))) {
        return fail(QStringLiteral("Cannot date ") + target + QStringLiteral(": ") + file_.errorString());
    }
    if (sync_ == SyncToDisk::Yes && ::fdatasync(file_.handle()) != 0) {
        return fail(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + systemError());
    }
    const QString temporary = file_.fileName();
    file_.close();
    if (file_.error() != QFileDevice::NoError) {
        return fail(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + file_.errorString());
    }
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    int moved = -1;
    if (existing == Existing::Replace) {
        moved = std::rename(from.constData(), to.constData());
    } else {
        // link() refuses an existing target, so another file can never be replaced.
        moved = ::link(from.constData(), to.constData());
        if (moved == 0) {
            ::unlink(from.constData());
        } else if ((errno == EPERM || errno == EOPNOTSUPP) && !QFileInfo::exists(target)) {
            moved = std::rename(from.constData(), to.constData()); // a file system without links
        }
    }
    if (moved != 0) {
        return fail(QStringLiteral("Cannot save ") + target + QStringLiteral(": ") + systemError());
    }
    open_ = false;
    return {};
}

Status SafeOutputFile::fail(const QString& what) {
    discard();
    return Error{what};
}

void SafeOutputFile::discard() {
    if (open_) {
        const QString name = file_.fileName();
        file_.close();
        QFile::remove(name);
        open_ = false;
    }
}

} // namespace ombrel
