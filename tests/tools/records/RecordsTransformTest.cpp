// The records transform: protect and deprotect in place, the engine's own transform without the
// tail, and what is left on disk when a write fails or the program is killed part-way.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "support/EngineFixture.h"
#include "support/FailDevice.h"
#include "support/FakeClock.h"
#include "tools/records/RecordsFiles.h"
#include "tools/records/RecordsTransform.h"

namespace ombrel::test {
namespace {

// Every run() in the fixture uses this password; the wrong-password test builds its own request
// instead.
const QString kPassword = QStringLiteral("records pw");

// Each CRLF line names a distinct source and target, so no two lines repeat. A line is 61 bytes
// plus twice the digits of its number, so recordsText(3) is 3 × 63 = 189 bytes.
QByteArray recordsText(int lines) {
    QByteArray text;
    for (int i = 1; i <= lines; ++i) {
        text += "File: /home/u/doc" + QByteArray::number(i) + ".txt, To: /prog/Data/File_" +
                QByteArray::number(i) + ".zor, SqLv: High\r\n";
    }
    return text;
}

// The file is opened first because setFileTime works on an open file; tests set the date because
// the transform's key depends on it.
void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class RecordsTransform : public EngineFixture {
protected:
    QString plain() const { return recordsPath(*folders, RecordsFile::Plain); }
    QString sealed() const { return recordsPath(*folders, RecordsFile::Protected); }
    // Builds a request with the shared password and optional taps that wrap the source or sink
    // device. It passes the fixture's fake clock, so every transform sees the time the test last
    // set.
    RecordsResult run(RecordsDirection direction, StreamTaps streamTaps = {}) {
        RecordsRequest request;
        request.direction = direction;
        request.password = kPassword;
        request.taps = std::move(streamTaps);
        return transformRecords(request, *folders, sink, fakeClock);
    }
    // Files of the program folder itself, temporary ones included.
    QStringList rootFiles() const {
        return QDir(home->root()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The clock starts on 20 June 2024, later than every file date these tests set.
    FakeClock fakeClock{QDateTime(QDate(2024, 6, 20), QTime(9, 30))};
};

// Protect swaps the plain file for one of equal length with no readable text and keeps the plain
// file's date. Deprotect runs after the clock has moved on and still restores the exact bytes,
// because it takes the date from the file.
TEST_F(RecordsTransform, ProtectThenDeprotectOnALaterDayGivesTheSameBytes) {
    const QByteArray text = recordsText(40);
    writeFile(plain(), text);
    const QDateTime written(QDate(2024, 6, 17), QTime(22, 15, 4));
    setModified(plain(), written);

    ASSERT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Done);
    EXPECT_FALSE(QFile::exists(plain()));
    const QByteArray protectedBytes = readFile(sealed());
    EXPECT_EQ(protectedBytes.size(), text.size());
    EXPECT_NE(protectedBytes, text);
    EXPECT_FALSE(protectedBytes.contains("File: "));
    // The key depends on the date, which the protected file carries.
    EXPECT_EQ(QFileInfo(sealed()).lastModified().date(), written.date());

    // Nearly two weeks later, so a key built from the clock would differ from the one built from
    // the file date.
    fakeClock.setNow(QDateTime(QDate(2024, 7, 2), QTime(8, 0)));
    ASSERT_EQ(run(RecordsDirection::Deprotect).status, RecordsStatus::Done);
    EXPECT_FALSE(QFile::exists(sealed()));
    EXPECT_EQ(readFile(plain()), text);
    // Only the restored plain file remains; neither the protected file nor any temporary file is
    // left in the folder.
    EXPECT_EQ(rootFiles(), QStringList{QStringLiteral("records.txt")});
}

// A records file dated at the epoch, which Qt reads as no date at all, still goes both ways.
TEST_F(RecordsTransform, ARecordsFileDatedAtTheEpochGoesBothWays) {
    const QByteArray text = recordsText(3);
    writeFile(plain(), text);
    // Access and modification times are both set to zero seconds and zero nanoseconds after the
    // epoch.
    const timespec epoch[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(plain()).constData(), epoch, 0), 0);
    // The plain file is still found even though its date reads as null.
    ASSERT_TRUE(findRecordsFiles(*folders).plain.has_value());

    ASSERT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Done);
    ASSERT_EQ(run(RecordsDirection::Deprotect).status, RecordsStatus::Done);
    EXPECT_EQ(readFile(plain()), text);
}

// A wrong password still ends in Done and only yields noise. Protecting that noise again with the
// same wrong password and the same date gives back the sealed bytes exactly, so the transform is
// its own inverse for a given key and date.
TEST_F(RecordsTransform, AWrongPasswordCanBeUndoneWithTheSameWrongPassword) {
    const QByteArray text = recordsText(12);
    writeFile(plain(), text);
    setModified(plain(), QDateTime(QDate(2024, 1, 9), QTime(7, 0)));
    ASSERT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Done);
    const QByteArray sealedBytes = readFile(sealed());

    RecordsRequest wrong;
    wrong.password = QStringLiteral("not the password");
    wrong.direction = RecordsDirection::Deprotect;
    ASSERT_EQ(transformRecords(wrong, *folders, sink, fakeClock).status, RecordsStatus::Done);
    EXPECT_NE(readFile(plain()), text);
    // The noise keeps the date its key came from, so the same mistake undoes it.
    wrong.direction = RecordsDirection::Protect;
    ASSERT_EQ(transformRecords(wrong, *folders, sink, fakeClock).status, RecordsStatus::Done);
    EXPECT_EQ(readFile(sealed()), sealedBytes);
    ASSERT_EQ(run(RecordsDirection::Deprotect).status, RecordsStatus::Done);
    EXPECT_EQ(readFile(plain()), text);
}

TEST_F(RecordsTransform, IsTheProtectEnginesHighLevelWithoutTheTail) {
    const QByteArray text = recordsText(7);
    const QDateTime when(QDate(2023, 11, 3), QTime(12, 0));
    writeFile(plain(), text);
    setModified(plain(), when);
    const QString copy = source(QStringLiteral("records.txt"), text);
    setModified(copy, when);
    // The copy carries the same date as the records file, so the engine at level "High" derives
    // the key that the transform uses.
    const OperationResult engine = protect(copy, passwordKey(kPassword, QStringLiteral("High")));
    ASSERT_TRUE(engine.done()) << engine.error.toStdString();

    ASSERT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Done);
    // Cutting the engine's output to the text's length drops its tail; the rest must match the
    // sealed records byte for byte.
    EXPECT_EQ(readFile(sealed()), readFile(engine.outputPath).left(text.size()));
}

// An empty file reports Empty: nothing is renamed, no protected file appears and nothing reaches
// the sink's log.
TEST_F(RecordsTransform, AnEmptyRecordsFileIsLeftAlone) {
    writeFile(plain(), QByteArray());
    EXPECT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Empty);
    EXPECT_TRUE(QFile::exists(plain()));
    EXPECT_FALSE(QFile::exists(sealed()));
    EXPECT_TRUE(sink.log.isEmpty());
}

TEST_F(RecordsTransform, AFailingReadOrWriteKeepsTheSourceAndLeavesNoOtherFile) {
    const struct {
        FailDevice::Failing failing;
        RecordsDirection direction;
    } cases[] = {{FailDevice::Failing::Writes, RecordsDirection::Protect},
                 {FailDevice::Failing::Reads, RecordsDirection::Protect},
                 {FailDevice::Failing::Writes, RecordsDirection::Deprotect}};
    // Several blocks, so that the failure comes part-way through.
    const QByteArray text = recordsText(40000);
    for (const auto& c : cases) {
        const RecordsFile from = recordsSource(c.direction);
        const QString source = recordsPath(*folders, from);
        QFile::remove(plain());
        QFile::remove(sealed());
        writeFile(source, text);
        FailingTap tap(c.failing, 1536 * 1024);
        StreamTaps streamTaps;
        (c.failing == FailDevice::Failing::Writes ? streamTaps.sink : streamTaps.source) = tap.tap();

        const RecordsResult result = run(c.direction, streamTaps);

        // used() shows that the failure was actually reached, so the checks below concern a broken
        // transform and not one that never touched the tap.
        EXPECT_TRUE(tap.used());
        EXPECT_EQ(result.status, RecordsStatus::Failed);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(readFile(source), text);
        // Only the source file remains: the partly written target is removed on failure.
        EXPECT_EQ(rootFiles(), QStringList{QFileInfo(source).fileName()});
    }
}

// The plain file would become the target, but a protected file already exists there; the transform
// fails and leaves both files byte for byte.
TEST_F(RecordsTransform, ATargetThatAppearedMeanwhileIsNeverReplaced) {
    writeFile(plain(), recordsText(3));
    writeFile(sealed(), "someone else's");
    // The command settles a conflict before it starts; the transform still never overwrites.
    const RecordsResult result = run(RecordsDirection::Protect);
    EXPECT_EQ(result.status, RecordsStatus::Failed);
    EXPECT_EQ(readFile(sealed()), QByteArray("someone else's"));
    EXPECT_EQ(readFile(plain()), recordsText(3));
}

// findRecordsFiles counts only regular files: a directory under the protected name is not counted,
// but an empty file is.
TEST_F(RecordsTransform, FindsTheFilesAndTheirDates) {
    EXPECT_TRUE(findRecordsFiles(*folders).none());
    writeFile(plain(), "x");
    const RecordsPresence one = findRecordsFiles(*folders);
    EXPECT_TRUE(one.plain && !one.sealed);
    QDir().mkpath(sealed()); // a folder under the name is no records file
    EXPECT_FALSE(findRecordsFiles(*folders).both());
    QDir().rmdir(sealed());
    writeFile(sealed(), "");
    EXPECT_TRUE(findRecordsFiles(*folders).both());

    // The protected date comes first and the unprotected one second; the text is four lines joined
    // by \n.
    const QStringList lines =
        recordsConflictText(QStringLiteral("D1"), QStringLiteral("D2")).split(QLatin1Char('\n'));
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("A Protected Records file dated: D1 was found"),
                           QStringLiteral("and an Unprotected with date: D2 was also found on this folder"),
                           QStringLiteral("The requested operation can not be completed untill the invalid "
                                          "file is removed"),
                           QStringLiteral("Click Yes to remove the Unprotected file. Click No to remove the "
                                          "Protected file or click Cancel to abort this operation")}));
}

// Writes its first block, says so on standard output and then hangs, as a slow disk would.
class StallingDevice : public QIODevice {
public:
    // The device opens itself write-only in its constructor, so the transform can write to it
    // straight away; every write goes on to the wrapped file.
    explicit StallingDevice(QIODevice& inner) : inner_(inner) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // On the second write call the first block has already gone through; the marker is printed
        // and flushed before a 60-second sleep, which leaves the parent time to kill the process.
        if (++writes_ == 2) {
            std::fputs("mid-write\n", stdout);
            std::fflush(stdout);
            QThread::sleep(60);
        }
        return inner_.write(data, size);
    }

private:
    QIODevice& inner_;
    int writes_ = 0;
};

// Run by KilledMidWriteLeavesAReadableRecordsFile in a child process, never on its own.
TEST(RecordsChild, DISABLED_ProtectsUntilKilled) {
    const QString root = qEnvironmentVariable("OMBREL_RECORDS_CHILD_ROOT");
    ASSERT_FALSE(root.isEmpty());
    const ProgramFolders folders(root);
    std::unique_ptr<StallingDevice> stalling;
    RecordsRequest request;
    request.password = kPassword;
    // The sink tap wraps the real file in a StallingDevice held in the outer unique_ptr, so the
    // wrapper lives until transformRecords returns.
    request.taps.sink = [&stalling](QIODevice& file) -> QIODevice& {
        stalling = std::make_unique<StallingDevice>(file);
        return *stalling;
    };
    SilentProgress silent;
    FakeClock clock;
    transformRecords(request, folders, silent, clock);
}

TEST_F(RecordsTransform, KilledMidWriteLeavesAReadableRecordsFile) {
    // About 4.2 MB of text, so the transform has to make more than one write to the sink.
    const QByteArray text = recordsText(60000);
    writeFile(plain(), text);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMBREL_RECORDS_CHILD_ROOT"), home->root());
    child.setProcessEnvironment(env);
    // The child runs this same test binary, found through /proc/self/exe, limited to the disabled
    // child test.
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RecordsChild.DISABLED_ProtectsUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    // Output is read until the marker appears or 20 seconds pass with nothing new.
    while (!said.contains("mid-write") && child.waitForReadyRead(20000)) {
        said += child.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("mid-write")) << said.toStdString();
    // The child is killed while it sleeps inside its second write, so the transform never gets to
    // finish or tidy up.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    // The plain file is untouched and no protected file exists.
    EXPECT_EQ(readFile(plain()), text);
    EXPECT_FALSE(QFile::exists(sealed()));
    // The half-written temporary file is no records file and does not stand in the way.
    ASSERT_EQ(run(RecordsDirection::Protect).status, RecordsStatus::Done);
    ASSERT_EQ(run(RecordsDirection::Deprotect).status, RecordsStatus::Done);
    EXPECT_EQ(readFile(plain()), text);
}

} // namespace
} // namespace ombrel::test
