#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/Result.h"

class QFile;

namespace ombrel {

// A file about to be processed: what the engine needs to know before it reads the bytes.
struct SourceFile {
    QString path;
    qint64 size = 0;
    QString fileDate;  // last-modified date as "mmddyyyy"
    QString extension; // lower case, after the first "." of the name
    bool hasDot = false;
    bool isProtected = false;
    // An open descriptor of this very file, when the caller opened and checked it itself (the
    // folder monitor): the engine reads from it and never opens path again, so what it protects
    // is what was checked, whatever the name stands for meanwhile. The caller keeps and closes it.
    int descriptor = -1;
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

// Describes a file the caller holds open as descriptor: its length and date as that descriptor
// sees them, its extension from path. Anything but a regular file is an error.
SourceLoad describeOpenFile(int descriptor, const QString& path, const QString& defExt);

// Opens the source's bytes for reading from their start: through its descriptor when it has
// one, otherwise by its path.
Status openSourceBytes(const SourceFile& source, QFile& in);

// The source's modification time, from its descriptor when it has one.
QDateTime sourceModificationTime(const SourceFile& source);

} // namespace ombrel
