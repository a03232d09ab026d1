/*
 * Copies a file by writing it into a SafeOutputFile in the target's folder and committing it under
 * the target name only after checks. The copy carries the source's modification time and, after
 * commit, its permissions. Reads and writes can go through the taps in options, and between runs
 * after each 1 MiB block. Sizes are checked against the real files before and after the commit.
 */
#include "files/SafeCopy.h"

#include <QFile>
#include <QFileInfo>

#include "files/FileTimes.h"
#include "files/SafeOutputFile.h"

namespace ombrel {

Status copyFileSafely(const QString& source, const QString& target, const CopyOptions& options) {
    QFile in(source);
    // isFile rejects a missing path or a folder before anything is opened.
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
        return Error{QStringLiteral("Cannot read ") + source + QStringLiteral(": ") + in.errorString()};
    }
    const QFileInfo sourceInfo(source);
    const qint64 expected = sourceInfo.size();

    // Writing into the target's folder keeps the unfinished copy away from the target name until
    // commit.
    SafeOutputFile out(QFileInfo(target).absolutePath());
    if (Status opened = out.open(); !opened) {
        return opened;
    }
    out.setSyncToDisk(options.sync);
    out.setModificationTime(modificationTimeOf(source));

    // The taps only replace the devices data flows through; the size checks below still look at
    // the real files.
    QIODevice& reading = tapped(options.taps.source, in);
    QIODevice& writing = tapped(options.taps.sink, out.device());
    constexpr qint64 kBlock = qint64(1) << 20;
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 got = reading.read(block.data(), kBlock);
        if (got < 0) {
            return Error{QStringLiteral("Cannot read ") + source + QStringLiteral(": ") +
                         reading.errorString()};
        }
        if (got == 0) {
            break;
        }
        if (Status written = writeFully(writing, block.constData(), got, out.outputName()); !written) {
            return written;
        }
        copied += got;
        if (options.between) {
            options.between();
        }
    }
    // A source that changed size while it was read is not a faithful copy.
    if (copied != expected || QFileInfo(source).size() != expected) {
        return Error{QStringLiteral("The copy of ") + source + QStringLiteral(" is incomplete")};
    }
    if (Status committed = out.commit(target, options.existing); !committed) {
        return committed;
    }
    // Nothing but the finished file counts: check what actually arrived.
    if (QFileInfo(target).size() != expected) {
        return Error{QStringLiteral("The copy of ") + source + QStringLiteral(" is incomplete")};
    }
    // Permissions are set on the committed file, after it has reached the target name.
    QFile::setPermissions(target, QFile::permissions(source));
    return {};
}

bool isSameFile(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a path that does not exist, so two missing paths never count
    // as the same file.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace ombrel
