/*
 * Moves or copies a restored file to its target. When the source need not be kept, a rename is
 * tried first. Otherwise, or when the rename fails, the content is copied in 1 MiB blocks through
 * a SafeOutputFile in the target's folder and committed under the target name. The source is
 * removed afterwards only if the copy succeeded and the source need not be kept.
 */
#include "mainwindow/RestoreFlowFiles.h"

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "engine/SafeOutputFile.h"

namespace ombrel {
namespace {

// Returns an empty string on success, or otherwise the reason for the failure.
QString copyInto(const QString& copy, const QString& target, bool syncToDisk) {
    QFile in(copy);
    if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read ") + copy + QStringLiteral(": ") + in.errorString();
    }
    SafeOutputFile out(QFileInfo(target).absolutePath());
    // Syncing is asked for only when the source will be removed afterwards.
    out.setSyncToDisk(syncToDisk);
    if (!out.open()) {
        return out.errorString();
    }
    // 1 << 20 bytes is 1 MiB per read.
    constexpr qint64 kBlock = 1 << 20;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), kBlock);
        if (got < 0) {
            return QStringLiteral("cannot read ") + copy + QStringLiteral(": ") + in.errorString();
        }
        // A read of zero bytes marks the end of the file.
        if (got == 0) {
            break;
        }
        if (!out.write(block.constData(), got)) {
            return out.errorString();
        }
        // A large copy must not freeze the window.
        QCoreApplication::processEvents();
    }
    if (!out.commit(target, true)) {
        return out.errorString();
    }
    return {};
}

} // namespace

QString placeRestoredCopy(const QString& copy, const QString& target, bool keepSource) {
    // A failed rename, for example across file systems, falls back to the copy below.
    if (!keepSource &&
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) == 0) {
        return {}; // same file system: the restored copy itself becomes the target
    }
    const QString error = copyInto(copy, target, !keepSource);
    if (error.isEmpty() && !keepSource) {
        // The source is removed only after a successful copy; a failed copy leaves it in place.
        QFile::remove(copy);
    }
    return error;
}

} // namespace ombrel
