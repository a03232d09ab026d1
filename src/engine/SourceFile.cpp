/*
 * Describes a file before it is processed, either by its path or through a descriptor the caller
 * already holds open. Either way it fills a SourceFile with the absolute path, size, "MMddyyyy"
 * date text and the results of protected-name recognition. Later, openSourceBytes and
 * sourceModificationTime read through the descriptor when one is set, so the bytes and the date
 * come from the same open file that was described. Dates pass between text and QDate in one fixed
 * format, so the text round-trips.
 */
#include "engine/SourceFile.h"

#include <sys/stat.h>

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
    // Either an invalid result or one that lands on a different date falls through to noon.
    if (when.isValid() && when.date() == date) {
        return when;
    }
    // A fileDate that does not parse gives a null date, so this result is invalid as well.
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
    // The open only proves the file can be read; probe closes on leaving scope, and the bytes are
    // opened again by openSourceBytes.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        return Error{QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + probe.errorString()};
    }
    SourceFile file;
    file.path = info.absoluteFilePath();
    file.size = info.size();
    const QDateTime modified = modificationTimeOf(file.path);
    // Without a valid time there is no date text, so the load fails rather than returning an empty
    // fileDate.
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

SourceLoad describeOpenFile(int descriptor, const QString& path, const QString& defExt) {
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        return Error{QStringLiteral("Cannot read ") + path};
    }
    if (!S_ISREG(info.st_mode)) {
        return Error{QStringLiteral("Not a file: ") + path};
    }
    SourceFile file;
    file.path = QFileInfo(path).absoluteFilePath();
    file.size = info.st_size;
    file.fileDate = fileDateText(modificationTimeOf(info).date());
    const Recognition recognition = recogniseProtectedFile(file.path, defExt);
    file.extension = recognition.extension;
    file.hasDot = recognition.hasDot;
    file.isProtected = recognition.isProtected;
    // The descriptor is stored as an integer, not duplicated; the caller keeps and closes it.
    file.descriptor = descriptor;
    return file;
}

Status openSourceBytes(const SourceFile& source, QFile& in) {
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Unbuffered;
    bool opened = false;
    if (source.descriptor >= 0) {
        // DontCloseHandle leaves the caller's descriptor open when in closes, and the seek rewinds
        // it in case earlier reads moved its position.
        opened = in.open(source.descriptor, mode, QFileDevice::DontCloseHandle) && in.seek(0);
    } else {
        in.setFileName(source.path);
        opened = in.open(mode);
    }
    if (!opened) {
        return Error{QStringLiteral("Cannot read ") + source.path + QStringLiteral(": ") + in.errorString()};
    }
    return {};
}

QDateTime sourceModificationTime(const SourceFile& source) {
    struct stat info {};
    if (source.descriptor >= 0) {
        // A failed fstat yields an invalid QDateTime instead of falling back to the path.
        return ::fstat(source.descriptor, &info) == 0 ? modificationTimeOf(info) : QDateTime();
    }
    return modificationTimeOf(source.path);
}

} // namespace ombrel
