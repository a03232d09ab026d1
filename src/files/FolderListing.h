#pragma once

#include <QString>
#include <QStringList>

namespace ombrel {

// The names of the files in a folder that match a wildcard pattern, sorted by name.
// "*.*" stands for every file, dotted or not.
QStringList folderFileNames(const QString& folder, const QString& pattern);

// The path of an entry of a folder: one slash between them, also in the root "/".
QString pathInFolder(const QString& folder, const QString& name);

// The file-type chooser's entries: "*.*" and then each item of the file-type list.
QStringList fileTypeEntries(const QString& fileTypesFile);
// The pattern a chosen entry stands for.
QString patternForFileType(const QString& entry);

} // namespace ombrel
