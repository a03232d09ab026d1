/*
 * Lists a folder's files for a chosen file type, joins folder and name into paths, and builds the
 * file-type chooser's entries, where "*.*" is the all-files entry.
 */
#include "files/FolderListing.h"

#include <QDir>

#include "settings/TextItems.h"

namespace ombrel {
namespace {

const QString kAllFiles = QStringLiteral("*.*");

} // namespace

QStringList folderFileNames(const QString& folder, const QString& pattern) {
    if (folder.isEmpty()) {
        return {};
    }
    // As a QDir filter "*.*" only matches names containing a dot, so it becomes "*" so that a name
    // like "README" is listed too.
    const QString filter = pattern == kAllFiles ? QStringLiteral("*") : pattern;
    return QDir(folder).entryList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString pathInFolder(const QString& folder, const QString& name) {
    // "/" and "a.txt" give "/a.txt"; "/home" and "a.txt" give "/home/a.txt".
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

QStringList fileTypeEntries(const QString& fileTypesFile) {
    QStringList entries{kAllFiles};
    const QStringList items = readTextItems(fileTypesFile);
    for (const QString& item : items) {
        entries << item;
    }
    return entries;
}

QString patternForFileType(const QString& entry) {
    // An entry "txt" becomes "*.txt".
    return entry == kAllFiles ? kAllFiles : QStringLiteral("*.") + entry;
}

} // namespace ombrel
