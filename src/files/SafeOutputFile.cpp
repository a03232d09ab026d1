#include "files/SafeOutputFile.h"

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

bool SafeOutputFile::open() {
    // A unique name that no other program is writing: created exclusively.
    QTemporaryFile reserve(folder_ + QStringLiteral("/.ombrel-XXXXXX.part"));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        error_ = QStringLiteral("Cannot create a file in ") + folder_ + QStringLiteral(": ") +
                 reserve.errorString();
        return false;
    }
    const QString name = reserve.fileName();
    reserve.close();
    file_.setFileName(name);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        QFile::remove(name);
        error_ = QStringLiteral("Cannot write ") + name + QStringLiteral(": ") + file_.errorString();
        return false;
    }
    open_ = true;
    return true;
}

bool SafeOutputFile::write(const void* data, qint64 size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const qint64 written = file_.write(bytes, size);
        if (written <= 0) {
            return fail(QStringLiteral("Cannot write ") + folder_ + QStringLiteral(": ") +
                        file_.errorString());
        }
        bytes += written;
        size -= written;
    }
    return true;
}

bool SafeOutputFile::commit(const QString& target, bool replace) {
    if (!open_) {
        return false;
    }
    if (modifiedSet_ &&
        (!modified_.isValid() || !file_.setFileTime(modified_, QFileDevice::FileModificationTime))) {
        return fail(QStringLiteral("Cannot date ") + target + QStringLiteral(": ") + file_.errorString());
    }
    if (syncToDisk_ && ::fdatasync(file_.handle()) != 0) {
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
    if (replace) {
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
    return true;
}

bool SafeOutputFile::fail(const QString& what) {
    error_ = what;
    discard();
    return false;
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
