/*
 * Checks what protecting a file leaves behind. That covers the output name in Data (kept,
 * shortened or counter-based, with a -N suffix on a clash), the FileCount setting, the counter
 * file and the recorder line. Aborts, an unwritable or missing Data folder, and a name that would
 * leave Data must all write nothing and leave FileCount unset. The fixture's protect() drives the
 * engine. protectCurrentFile is called directly where a test needs to set request fields itself.
 * The last test opens a source by descriptor, puts another file under its name, and checks that
 * the descriptor's content is what gets protected, in both formats.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/OutputNaming.h"
#include "engine/Recognition.h"
#include "files/FileTimes.h"
#include "settings/SettingsTable.h"
#include "support/EngineFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class ProtectOutcome : public EngineFixture {
protected:
    KeyRequest key() const { return passwordKey(QStringLiteral("pw"), QStringLiteral("High")); }
    QString data(const QString& name) const { return folders->data() + QLatin1Char('/') + name; }
    // Hidden files are listed too, so a leftover temporary dot-file would count as something
    // written.
    QStringList dataFiles() const { return QDir(folders->data()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(ProtectOutcome, PreservedNameGetsSuffixWhenTaken) {
    live.prsrvName = true;
    // With prsrvChars 0 the whole base name is kept, as the NamingTable row giving report.zor also
    // shows.
    live.prsrvChars = 0;
    const QString path = source(QStringLiteral("report.doc"), "report");
    EXPECT_EQ(protect(path, key()).outputPath, data(QStringLiteral("report.zor")));
    // The second protect of the same source clashes with report.zor, so the engine appends -1 and
    // logs that it did.
    EXPECT_EQ(protect(path, key()).outputPath, data(QStringLiteral("report-1.zor")));
    EXPECT_TRUE(sink.log.contains(QStringLiteral("File exists. Adding -1")));
    EXPECT_EQ(store->read(QStringLiteral("FileCount")), QStringLiteral("1"));
}

// Preserved names take the first prsrvChars characters, the separator and the count, and leave the
// count alone: "repo_3.zor" keeps 3. Counter names use defFnm + separator + count and add one:
// File_7 gives 8, and empty parts give "0.zor" and 1.
TEST_F(ProtectOutcome, NamingTable) {
    struct Case {
        bool prsrvName;
        int prsrvChars;
        QString sep;
        QString defFnm;
        qint64 count;
        QString expected;
        qint64 countAfter;
    } cases[] = {
        {true, 4, QStringLiteral("_"), QString(), 3, QStringLiteral("repo_3.zor"), 3},
        {true, 0, QString(), QString(), 3, QStringLiteral("report.zor"), 3},
        {false, 4, QStringLiteral("_"), QStringLiteral("File"), 7, QStringLiteral("File_7.zor"), 8},
        {false, 4, QString(), QString(), 0, QStringLiteral("0.zor"), 1},
    };
    for (const Case& c : cases) {
        NamingSettings naming{c.prsrvName, c.prsrvChars, c.sep, c.defFnm, QStringLiteral("zor")};
        const NamingResult name = chooseOutputName(QStringLiteral("/d"), QStringLiteral("/src/report.doc"),
                                                   naming, c.count, [](const QString&) { return false; });
        EXPECT_EQ(name.outputPath, QStringLiteral("/d/") + c.expected);
        EXPECT_EQ(name.fileCount, c.countAfter);
    }
}

TEST_F(ProtectOutcome, CounterNamesAreSavedAndNeverOverwritten) {
    live.prsrvName = false;
    live.defFnm = QStringLiteral("File");
    live.prsrvSep = QStringLiteral("_");
    store->save(QStringLiteral("FileCount"), QStringLiteral("7"));
    writeFile(data(QStringLiteral("File_8.zor")), "someone else's");

    const QString path = source(QStringLiteral("a.txt"), "aaa");
    EXPECT_EQ(protect(path, key()).outputPath, data(QStringLiteral("File_7.zor")));
    EXPECT_EQ(store->read(QStringLiteral("FileCount")), QStringLiteral("8"));
    // The counter file mirrors the stored count as text ending in CRLF.
    EXPECT_EQ(readFile(folders->counterFile()), QByteArray("8\r\n"));
    // File_8 exists: the counter moves on twice (once for the name, once for the clash)
    // and the existing file stays untouched.
    EXPECT_EQ(protect(path, key()).outputPath, data(QStringLiteral("File_10.zor")));
    EXPECT_EQ(readFile(data(QStringLiteral("File_8.zor"))), QByteArray("someone else's"));
    EXPECT_EQ(store->read(QStringLiteral("FileCount")), QStringLiteral("11"));
}

TEST_F(ProtectOutcome, RecorderAddsOneLinePerFile) {
    const QString path = source(QStringLiteral("a.txt"), "aaa");
    const SourceLoad load = loadCurrentFile(path, QStringLiteral("zor"));
    ProtectRequest request{load.value(), key(), live, true};
    const OperationResult out = protectCurrentFile(request, *folders, *store, sink, clock);
    ASSERT_TRUE(out.done());
    // The recorder writes one CRLF-ended Latin-1 line per file into the records file for the
    // source's extension, holding the source path, the output path and the level name.
    EXPECT_EQ(readFile(folders->recordsFile(QStringLiteral("txt"))),
              (QStringLiteral("File: ") + path + QStringLiteral(", To: ") + out.outputPath +
               QStringLiteral(", SqLv: High\r\n"))
                  .toLatin1());
    EXPECT_EQ(sink.log.last(), QStringLiteral("WARNING Automatic Recorder is ON"));
}

TEST_F(ProtectOutcome, AbortWritesNothing) {
    for (const PollResult stop : {PollResult::Abort, PollResult::MonitorStop}) {
        // polls is reset and the sink is told to stop at its first poll check, once for each kind
        // of stop.
        sink.polls = 0;
        sink.stopAfterPolls = 0;
        sink.stopWith = stop;
        // Three MiB of data makes the protect long enough to poll before it finishes.
        const QString path = source(QStringLiteral("big.bin"), QByteArray(3 * 1024 * 1024, 'x'));
        const OperationResult out = protect(path, key());
        EXPECT_EQ(out.status,
                  stop == PollResult::Abort ? OperationStatus::Aborted : OperationStatus::MonitorStopped);
        EXPECT_TRUE(dataFiles().isEmpty()) << dataFiles().join(QLatin1Char(' ')).toStdString();
        // The "none" default comes back only if FileCount was never saved.
        EXPECT_EQ(store->read(QStringLiteral("FileCount"), QStringLiteral("none")), QStringLiteral("none"));
        EXPECT_FALSE(QFileInfo::exists(folders->counterFile()));
    }
}

TEST_F(ProtectOutcome, UnwritableDataFolderIsAFailure) {
    // Write permission is taken from Data; root ignores it, so the test is skipped then.
    QFile::setPermissions(folders->data(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(folders->data()).isWritable()) {
        GTEST_SKIP() << "running as a user that ignores permissions";
    }
    const OperationResult out = protect(source(QStringLiteral("a.txt"), "aaa"), key());
    // Permissions go back before any expectation, so the fixture can still clean up Data if a
    // check fails.
    QFile::setPermissions(folders->data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(out.status, OperationStatus::Failed);
    EXPECT_FALSE(out.error.isEmpty());
    for (const QString& line : sink.log) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("File Saved as: ")));
    }
    EXPECT_FALSE(store->contains(QStringLiteral("FileCount")));
}

// Whatever reaches the engine, a protected file lands directly in Data or not at all.
TEST_F(ProtectOutcome, ANameLeadingOutOfDataIsAFailure) {
    live.prsrvName = false;
    live.defFnm = QStringLiteral("x");
    // The separator climbs two folders up, so a counter name built from it would land outside
    // Data; the listing of that folder is compared before and after.
    live.prsrvSep = QStringLiteral("/../../escaped");
    // outside is the folder the crafted name would reach, taken as an absolute path so the two
    // listings compare the same place.
    const QString outside = QFileInfo(folders->data() + QStringLiteral("/../..")).absoluteFilePath();
    const QStringList before = QDir(outside).entryList(QDir::Files | QDir::Hidden);
    const OperationResult out = protect(source(QStringLiteral("a.txt"), "aaa"), key());
    EXPECT_EQ(out.status, OperationStatus::Failed);
    EXPECT_TRUE(out.error.contains(QStringLiteral("would leave the Data folder"))) << out.error.toStdString();
    EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_TRUE(dataFiles().isEmpty());
    EXPECT_FALSE(store->contains(QStringLiteral("FileCount")));
}

TEST_F(ProtectOutcome, MissingDataFolderIsAFailure) {
    // With Data gone the output cannot be created, and the count must not move.
    QDir(folders->data()).removeRecursively();
    const OperationResult out = protect(source(QStringLiteral("a.txt"), "aaa"), key());
    EXPECT_EQ(out.status, OperationStatus::Failed);
    EXPECT_FALSE(store->contains(QStringLiteral("FileCount")));
}

// A caller that checked an open file (the folder monitor) gets what it checked protected, in
// either format, even when the name stands for another file by the time the engine reads.
TEST_F(ProtectOutcome, AnOpenSourceIsReadThroughItsDescriptor) {
    for (const bool strong : {false, true}) {
        SCOPED_TRACE(strong ? "strong" : "classic");
        // The StrongProtection setting picks which format protectCurrentFile writes, so each pass
        // covers one format.
        store->save(Setting::StrongProtection, strong);
        const QString path = source(QStringLiteral("drop/a.txt"), "the checked content");
        {
            QFile dated(path);
            ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
            // The date is set before the descriptor is opened so the loaded source carries it.
            ASSERT_TRUE(dated.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(9, 30)),
                                          QFileDevice::FileModificationTime));
        }
        // The descriptor keeps the original file open; the rename below then replaces the name
        // with different content.
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        const QString other = source(QStringLiteral("other.txt"), "a replacement");
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

        const SourceLoad load = describeOpenFile(descriptor, path, live.effectiveDefExt());
        ASSERT_TRUE(load.ok()) << load.error().toStdString();
        // 19 is the length of "the checked content", read through the descriptor and not from the
        // renamed file's 13 bytes.
        EXPECT_EQ(load.value().size, 19);
        // fileDate is written month, day, year: 2 January 2020 becomes "01022020".
        EXPECT_EQ(load.value().fileDate, QStringLiteral("01022020"));
        ProtectRequest request;
        request.source = load.value();
        request.key = key();
        request.live = live;
        // A cheap derivation cost keeps the strong pass fast; the reader takes the cost from the
        // header.
        request.strongCost = {1, 64};
        const OperationResult protectedFile = protectCurrentFile(request, *folders, *store, sink, clock);
        ::close(descriptor);
        ASSERT_TRUE(protectedFile.done()) << protectedFile.error.toStdString();
        // Only the classic output carries the source's date as its modification time; the strong
        // output does not.
        EXPECT_EQ(modificationTimeOf(protectedFile.outputPath).date() == QDate(2020, 1, 2), !strong);

        const OperationResult restored = restore(protectedFile.outputPath, key());
        ASSERT_TRUE(restored.done()) << restored.error.toStdString();
        // The restored file is named after the protected file's base name, with the source
        // extension, inside UData.
        EXPECT_EQ(readFile(folders->udata() + QLatin1Char('/') + baseNameOfPath(protectedFile.outputPath) +
                           QStringLiteral(".txt")),
                  QByteArray("the checked content"));
        // The name still holds the replacement, so the engine read the checked bytes without
        // touching the file now under that name.
        EXPECT_EQ(readFile(path), QByteArray("a replacement"));
    }
}
