// The descriptor's entries in the records file and the rules of its File Type and Browse.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/TempHome.h"
#include "tools/records/DescriptorEntry.h"

namespace ombrel::test {
namespace {

// descriptorEntryLines lays an entry out as ten lines: a bracketed stamp in month-day-year order
// with 24-hour time, eight "Label: value" lines with unset fields left empty, the rule and a final
// empty string; the description's line break becomes a space so that field stays on one line.
TEST(DescriptorEntry, TenLinesWithTimeStampFieldsAndRule) {
    DescriptorFields fields;
    fields.newFilename = QStringLiteral("/prog/Data/0001.zor");
    fields.fileType = QStringLiteral("doc");
    fields.originalName = QStringLiteral("report.doc");
    fields.description = QStringLiteral("Sales\nfigures");
    // Every part of 5 March 2024, 7:04:09 has one digit or is zero-led, so this stamp checks the
    // zero padding of each part.
    const QStringList lines = descriptorEntryLines(fields, QDateTime(QDate(2024, 3, 5), QTime(7, 4, 9)));
    EXPECT_EQ(lines, QStringList({QStringLiteral("[ 03-05-2024 - 07:04:09 ]"),
                                  QStringLiteral("New Filename: /prog/Data/0001.zor"),
                                  QStringLiteral("File Type: doc"), QStringLiteral("Data Type: "),
                                  QStringLiteral("Original Name: report.doc"),
                                  QStringLiteral("Description: Sales figures"),
                                  QStringLiteral("Disk Label: "), QStringLiteral("Key File: "),
                                  QStringLiteral("-------------------------------------------"), QString()}));
    // The rule is exactly 43 dashes long.
    EXPECT_EQ(lines.at(8).size(), 43);
}

// Appending keeps the records line already in the file at the start, ends every line with CR LF
// and writes text in a single-byte code, so the ü of the disk label becomes the one byte 0xFC.
TEST(DescriptorEntry, AppendsWholeEntriesInWindowsCodes) {
    TempHome home;
    const QString records = home.root() + QStringLiteral("/records.txt");
    writeFile(records, "File: a, To: b, SqLv: Low\r\n");
    DescriptorFields fields;
    fields.diskLabel = QStringLiteral("Büro");
    const QDateTime when(QDate(2024, 12, 31), QTime(23, 59, 59));
    ASSERT_TRUE(appendDescriptorEntry(records, fields, when));
    // One second after 23:59:59 on 31 December rolls the whole stamp into the next year.
    ASSERT_TRUE(appendDescriptorEntry(records, fields, when.addSecs(1)));
    const QByteArray bytes = readFile(records);
    EXPECT_TRUE(bytes.startsWith("File: a, To: b, SqLv: Low\r\n[ 12-31-2024 - 23:59:59 ]\r\n"));
    EXPECT_TRUE(bytes.contains("Disk Label: B\xFCro\r\n"));
    EXPECT_TRUE(bytes.contains("[ 01-01-2025 - 00:00:00 ]\r\n"));
    // 21 line ends: one for the line already there, plus ten for each of the two entries, the
    // empty tenth line included.
    EXPECT_EQ(bytes.count("\r\n"), 21);
    // The last entry's empty line is what leaves a blank line after its rule.
    EXPECT_TRUE(bytes.endsWith("-------------------------------------------\r\n\r\n"));

    // A records "file" that cannot be written says why.
    const QString folder = home.root() + QStringLiteral("/folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A directory cannot be opened as a file, so the append returns a false Status whose error
    // names the path.
    const Status failed = appendDescriptorEntry(folder, fields, when);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(folder));
}

// withFileType puts a dot before the type only when the name has no dot anywhere: "report" gains
// ".doc", while "report." and "a.b" take "doc" straight on. An empty name gives ".txt" and an
// empty type leaves "x.".
TEST(DescriptorEntry, FileTypeIsAddedDirectlyAfterADotElseAfterOne) {
    const struct {
        const char* original;
        const char* type;
        const char* result;
    } cases[] = {{"report", "doc", "report.doc"},
                 {"report.", "doc", "report.doc"},
                 {"a.b", "doc", "a.bdoc"},
                 {"", "txt", ".txt"},
                 {"x", "", "x."}};
    for (const auto& c : cases) {
        EXPECT_EQ(withFileType(QString::fromUtf8(c.original), QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.result))
            << c.original << " + " << c.type;
    }
}

// browsedNames keeps the chosen path as the new filename and cuts three characters off its file
// name before adding the type by the withFileType rule: "0001.zor" becomes "0001." and then
// "0001.txt", and "abc" becomes "" and then ".doc".
TEST(DescriptorEntry, BrowseLosesTheLastThreeCharactersOrChangesNothing) {
    const struct {
        const char* chosen;
        const char* type;
        bool changes;
        const char* original;
    } cases[] = {{"/data/0001.zor", "txt", true, "0001.txt"},
                 {"/data/File_12.isf", "", true, "File_12."},
                 {"/data/abc", "doc", true, ".doc"},
                 {"/data/ab", "doc", false, ""},
                 {"", "doc", false, ""}};
    for (const auto& c : cases) {
        const auto names = browsedNames(QString::fromUtf8(c.chosen), QString::fromUtf8(c.type));
        // A file name under three characters, or an empty path, gives no value at all rather than
        // a partial one.
        ASSERT_EQ(names.has_value(), c.changes) << c.chosen;
        if (names) {
            EXPECT_EQ(names->newFilename, QString::fromUtf8(c.chosen));
            EXPECT_EQ(names->originalName, QString::fromUtf8(c.original)) << c.chosen;
        }
    }
}

// withCapitalFirst upper-cases only the first character, accented letters included, leaves the
// rest as typed and returns an empty string unchanged.
TEST(DescriptorEntry, OnlyTheFirstCharacterBecomesCapital) {
    EXPECT_EQ(withCapitalFirst(QStringLiteral("sales figures")), QStringLiteral("Sales figures"));
    EXPECT_EQ(withCapitalFirst(QStringLiteral("éte ABC")), QStringLiteral("Éte ABC"));
    EXPECT_EQ(withCapitalFirst(QString()), QString());
}

} // namespace
} // namespace ombrel::test
