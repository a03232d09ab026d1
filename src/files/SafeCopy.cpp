#include "files/SafeCopy.h"

#include <QFile>
#include <QFileInfo>

#include "files/SafeOutputFile.h"

namespace ombrel {

QString copyFileSafely(const QString& source, const QString& target, bool replace, bool syncToDisk,
                       const std::function<void()>& between) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Cannot read ") + source + QStringLiteral(": ") + in.errorString();
    }
    const QFileInfo sourceInfo(source);
    const qint64 expected = sourceInfo.size();

    SafeOutputFile out(QFileInfo(target).absolutePath());
    if (!out.open()) {
        return out.errorString();
    }
    out.setSyncToDisk(syncToDisk);
    out.setModificationTime(sourceInfo.lastModified());

    constexpr qint64 kBlock = qint64(1) << 20;
    qint64 copied = 0;
    for (;;) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError) {
                return QStringLiteral("Cannot read ") + source + QStringLiteral(": ") + in.errorString();
            }
            break;
        }
        if (!out.write(block.constData(), block.size())) {
            return out.errorString();
        }
        copied += block.size();
        if (between) {
            between();
        }
    }
    // A source that changed size while it was read is not a faithful copy.
    if (copied != expected || QFileInfo(source).size() != expected) {
        return QStringLiteral("The copy of ") + source + QStringLiteral(" is incomplete");
    }
    if (!out.commit(target, replace)) {
        return out.errorString();
    }
    // Nothing but the finished file counts: check what actually arrived.
    if (QFileInfo(target).size() != expected) {
        return QStringLiteral("The copy of ") + source + QStringLiteral(" is incomplete");
    }
    QFile::setPermissions(target, QFile::permissions(source));
    return {};
}

bool isSameFile(const QString& a, const QString& b) {
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace ombrel
