#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/Result.h"

namespace ombrel {

// A file about to be processed: what the engine needs to know before it reads the bytes.
struct SourceFile {
    QString path;
    qint64 size = 0;
    QString fileDate;  // last-modified date as "mmddyyyy"
    QString extension; // lower case, after the first "." of the name
    bool hasDot = false;
    bool isProtected = false;
};

using SourceLoad = Result<SourceFile>;

// "mmddyyyy" for a date.
QString fileDateText(const QDate& date);
QDate dateFromFileDateText(const QString& fileDate);

// The modification time of a protected file: the source's calendar date at the time of day
// given. A time that does not exist on that date (the hour skipped when clocks go forward)
// moves to noon, so the date always holds.
QDateTime outputModificationTime(const QString& fileDate, const QTime& timeOfDay);

// Examines a file: its length, date and whether its name marks it as protected. A file that
// does not exist, is not a regular file or cannot be opened for reading is an error.
SourceLoad loadCurrentFile(const QString& path, const QString& defExt);

} // namespace ombrel
