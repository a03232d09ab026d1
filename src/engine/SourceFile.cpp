#include "engine/SourceFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "engine/Recognition.h"
#include "files/FileTimes.h"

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
    const QFileInfo info(path);
    if (!info.exists()) {
        return Error{QStringLiteral("File not found: ") + path};
    }
    if (!info.isFile()) {
        return Error{QStringLiteral("Not a file: ") + path};
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        return Error{QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + probe.errorString()};
    }
    SourceFile file;
    file.path = info.absoluteFilePath();
    file.size = info.size();
    const QDateTime modified = modificationTimeOf(file.path);
    if (!modified.isValid()) {
        return Error{QStringLiteral("Cannot read the date of ") + path};
    }
    file.fileDate = fileDateText(modified.date());
    const Recognition recognition = recogniseProtectedFile(file.path, defExt);
    file.extension = recognition.extension;
    file.hasDot = recognition.hasDot;
    file.isProtected = recognition.isProtected;
    return file;
}

} // namespace ombrel
