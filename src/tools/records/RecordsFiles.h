#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/Result.h"

namespace ombrel {

class ProgramFolders;

// The records log in the program folder: readable as records.txt, protected as records.pdb.
enum class RecordsFile { Plain, Protected };

QString recordsExtension(RecordsFile file);
QString recordsPath(const ProgramFolders& folders, RecordsFile file);

// Which of the two files are there, with their last-modified times. A file whose date cannot
// be read counts as absent.
struct RecordsPresence {
    std::optional<QDateTime> plain;
    std::optional<QDateTime> sealed;

    bool none() const { return !plain && !sealed; }
    bool both() const { return plain && sealed; }
};

RecordsPresence findRecordsFiles(const ProgramFolders& folders);

// The question shown while both files exist, dates as the general date-time text.
QString recordsConflictText(const QString& sealedDate, const QString& plainDate);

// Every writer appends whole lines, so a records file ends with CR LF; noise from a wrong
// password almost never does.
bool endsWithWholeLine(const QString& path);

// Removes one of the two files. Fails with the reason when it is there and stays.
Status removeRecordsFile(const ProgramFolders& folders, RecordsFile file);

} // namespace ombrel
