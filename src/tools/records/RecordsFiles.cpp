/*
 * Maps the two records file kinds to their paths in the program folder, reports which of them
 * exist together with their modification times, and builds the question shown when both are there.
 * It also checks whether a file ends with CR LF and removes one kind on request. findRecordsFiles
 * supplies the presence that callers test, and removeRecordsFile is how such a conflict is
 * settled.
 */
#include "tools/records/RecordsFiles.h"

#include <QFile>
#include <QFileInfo>

#include "files/FileTimes.h"
#include "settings/ProgramFolders.h"

namespace ombrel {

QString recordsExtension(RecordsFile file) {
    // Plain gives "txt"; every other value gives "pdb".
    return file == RecordsFile::Plain ? QStringLiteral("txt") : QStringLiteral("pdb");
}

QString recordsPath(const ProgramFolders& folders, RecordsFile file) {
    return folders.recordsFile(recordsExtension(file));
}

namespace {

// A missing path, a folder, or a file whose modification time comes back invalid all give nullopt,
// so findRecordsFiles reports that file as absent.
std::optional<QDateTime> modifiedIfPresent(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    const QDateTime modified = modificationTimeOf(path);
    if (!modified.isValid()) {
        return std::nullopt;
    }
    return modified;
}

} // namespace

RecordsPresence findRecordsFiles(const ProgramFolders& folders) {
    // The braces fill RecordsPresence in declaration order: plain (.txt) first, then sealed
    // (.pdb).
    return {modifiedIfPresent(recordsPath(folders, RecordsFile::Plain)),
            modifiedIfPresent(recordsPath(folders, RecordsFile::Protected))};
}

QString recordsConflictText(const QString& sealedDate, const QString& plainDate) {
    return QStringLiteral("A Protected Records file dated: ") + sealedDate + QStringLiteral(" was found\n") +
           QStringLiteral("and an Unprotected with date: ") + plainDate +
           QStringLiteral(" was also found on this folder\n") +
           QStringLiteral(
               "The requested operation can not be completed untill the invalid file is removed\n") +
           QStringLiteral(
               "Click Yes to remove the Unprotected file. Click No to remove the Protected file or "
               "click Cancel to abort this operation");
}

bool endsWithWholeLine(const QString& path) {
    QFile file(path);
    // A file that cannot be opened, is shorter than two bytes, or cannot seek counts as not ending
    // in a whole line. For "a\r\n" the size is 3, the seek goes to offset 1, and the read gives
    // "\r\n", so the result is true.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 2 || !file.seek(file.size() - 2)) {
        return false;
    }
    return file.read(2) == "\r\n";
}

Status removeRecordsFile(const ProgramFolders& folders, RecordsFile file) {
    QFile records(recordsPath(folders, file));
    // A failed remove still succeeds when the file is not there afterwards, so removing an absent
    // file returns an empty Status.
    if (records.remove() || !records.exists()) {
        return {};
    }
    return Error{QStringLiteral("Cannot remove ") + records.fileName() + QStringLiteral(": ") +
                 records.errorString()};
}

} // namespace ombrel
