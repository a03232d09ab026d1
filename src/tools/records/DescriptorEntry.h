#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/Result.h"

namespace ombrel {

// What the user typed about one protected file, field by field.
struct DescriptorFields {
    QString newFilename;
    QString fileType;
    QString dataType;
    QString originalName;
    QString description;
    QString diskLabel;
    QString keyFile;
};

// The fixed items of the Data Type list.
QStringList dataTypeItems();

// The ten lines of one entry: the time stamp, the seven labelled fields, a rule and an empty
// line. Line breaks typed into a field become blanks, so an entry keeps its ten lines.
QStringList descriptorEntryLines(const DescriptorFields& fields, const QDateTime& now);

// Appends one entry to the records file (created when missing) in one write.
Status appendDescriptorEntry(const QString& recordsFile, const DescriptorFields& fields,
                             const QDateTime& now);

// Adds a file type to an original name: directly when the name holds a "." already, else
// after one ("report" + "doc" gives "report.doc", "a.b" + "doc" gives "a.bdoc").
QString withFileType(const QString& originalName, const QString& fileType);

// What Browse puts into New Filename and Original Name for a chosen file: the full path, and
// the name less its last three characters with the file type added. Nothing for a cancelled
// dialog or a name too short to lose three characters.
struct BrowsedNames {
    QString newFilename;
    QString originalName;
};
std::optional<BrowsedNames> browsedNames(const QString& chosenPath, const QString& fileType);

// The text with its first character in upper case, the rest as typed.
QString withCapitalFirst(const QString& text);

} // namespace ombrel
