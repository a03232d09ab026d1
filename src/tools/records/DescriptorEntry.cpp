/*
 * Builds and appends one records entry. It is made of a bracketed date and time line, seven
 * labelled field lines, a dashed rule and a blank line, written as character codes with CRLF
 * endings at the end of the records file. The file also holds small helpers for the names shown in
 * an entry.
 */
#include "tools/records/DescriptorEntry.h"

#include <QFile>
#include <QFileInfo>

#include "platform/CharacterCodes.h"

namespace ombrel {

QStringList dataTypeItems() {
    return {QStringLiteral("Audio"),      QStringLiteral("Code"),  QStringLiteral("Data"),
            QStringLiteral("Executable"), QStringLiteral("Image"), QStringLiteral("Picture"),
            QStringLiteral("Text"),       QStringLiteral("Video"), QStringLiteral("Other")};
}

namespace {

// CRLF is replaced first so that it becomes one space rather than two; every CR or LF left becomes
// a space, so a field cannot break the entry's layout.
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QStringList descriptorEntryLines(const DescriptorFields& fields, const QDateTime& now) {
    const std::pair<const char*, const QString*> labelled[] = {
        {"New Filename", &fields.newFilename}, {"File Type", &fields.fileType},
        {"Data Type", &fields.dataType},       {"Original Name", &fields.originalName},
        {"Description", &fields.description},  {"Disk Label", &fields.diskLabel},
        {"Key File", &fields.keyFile},
    };
    QStringList lines{QStringLiteral("[ ") + now.toString(QStringLiteral("MM-dd-yyyy")) +
                      QStringLiteral(" - ") + now.toString(QStringLiteral("HH:mm:ss")) +
                      QStringLiteral(" ]")};
    for (const auto& [caption, text] : labelled) {
        lines << QLatin1String(caption) + QStringLiteral(": ") + oneLine(*text);
    }
    // 43 dashes, then an empty line that ends as a bare CRLF between entries.
    lines << QString(43, QLatin1Char('-')) << QString();
    return lines;
}

Status appendDescriptorEntry(const QString& recordsFile, const DescriptorFields& fields,
                             const QDateTime& now) {
    QByteArray bytes;
    const QStringList lines = descriptorEntryLines(fields, now);
    for (const QString& line : lines) {
        bytes += toCharacterCodes(line) + "\r\n";
    }
    QFile out(recordsFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return Error{QStringLiteral("Cannot open ") + recordsFile + QStringLiteral(": ") + out.errorString()};
    }
    // A short write also fails; flush runs before the write result is checked.
    const bool written = out.write(bytes) == bytes.size();
    if (!out.flush() || !written) {
        return Error{QStringLiteral("Cannot write ") + recordsFile + QStringLiteral(": ") +
                     out.errorString()};
    }
    return {};
}

QString withFileType(const QString& originalName, const QString& fileType) {
    // A name that has a dot gets fileType appended as it is; a name without one gets a dot in
    // between, e.g. "notes" and "txt" give "notes.txt".
    if (originalName.contains(QLatin1Char('.'))) {
        return originalName + fileType;
    }
    return originalName + QLatin1Char('.') + fileType;
}

std::optional<BrowsedNames> browsedNames(const QString& chosenPath, const QString& fileType) {
    const QString name = QFileInfo(chosenPath).fileName();
    // The last three characters of the name are cut before the type is added, e.g. "report.xyz"
    // with "txt" gives "report." and then "report.txt"; shorter names give nothing.
    if (chosenPath.isEmpty() || name.size() < 3) {
        return std::nullopt;
    }
    return BrowsedNames{chosenPath, withFileType(name.chopped(3), fileType)};
}

QString withCapitalFirst(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    // Only the first character is upper-cased; the rest is kept as given.
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace ombrel
