/*
 * Removes the readable copies the program leaves in its temp folder, overwriting each file with
 * zeros before deleting it.
 */
#include "files/ReadableCopies.h"

#include <QDir>
#include <QFile>

#include "settings/ProgramFolders.h"

namespace ombrel {

bool overwriteAndRemove(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    // Zeros are written from offset 0 in 1 MiB blocks over the file's length; a failed write ends
    // the overwrite, but removal is still tried, and its result is what is returned.
    if (file.open(QIODevice::ReadWrite)) {
        const QByteArray zeros(1 << 20, '\0');
        for (qint64 left = file.size(); left > 0;) {
            const qint64 written = file.write(zeros.constData(), qMin<qint64>(left, zeros.size()));
            if (written <= 0) {
                break;
            }
            left -= written;
        }
        file.flush();
        file.close();
    }
    return QFile::remove(path);
}

void removeReadableCopies(const ProgramFolders& folders) {
    overwriteAndRemove(folders.viewCopy());
    const QStringList restoredCopies =
        QDir(folders.temp()).entryList({QStringLiteral("TMP.*"), QStringLiteral("TMP")}, QDir::Files);
    for (const QString& name : restoredCopies) {
        overwriteAndRemove(folders.temp() + QLatin1Char('/') + name);
    }
}

} // namespace ombrel
