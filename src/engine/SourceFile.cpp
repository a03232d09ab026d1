#include "engine/SourceFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "engine/Recognition.h"

namespace ombrel {

QString fileDateText(const QDate& date) {
    return date.toString(QStringLiteral("MMddyyyy"));
}

QDate dateFromFileDateText(const QString& fileDate) {
    return QDate::fromString(fileDate, QStringLiteral("MMddyyyy"));
}

QDateTime outputModificationTime(const QString& fileDate, const QTime& timeOfDay) {
    const QDate date = dateFromFileDateText(fileDate);
    const QDateTime when(date, timeOfDay);
    if (when.isValid() && when.date() == date) {
        return when;
    }
    return QDateTime(date, QTime(12, 0));
}

SourceLoad loadCurrentFile(const QString& path, const QString& defExt) {
    SourceLoad load;
    const QFileInfo info(path);
    if (!info.exists()) {
        load.error = QStringLiteral("File not found: ") + path;
        return load;
    }
    if (!info.isFile()) {
        load.error = QStringLiteral("Not a file: ") + path;
        return load;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        load.error = QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + probe.errorString();
        return load;
    }
    SourceFile& file = load.file;
    file.path = info.absoluteFilePath();
    file.size = info.size();
    file.fileDate = fileDateText(info.lastModified().date());
    const Recognition recognition = recogniseProtectedFile(file.path, defExt);
    file.extension = recognition.extension;
    file.hasDot = recognition.hasDot;
    file.isProtected = recognition.isProtected;
    return load;
}

} // namespace ombrel
