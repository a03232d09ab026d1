/*
 * Tests FileSplitter on real files in a temporary home. A data file is split into a .chl piece and
 * a .src piece. The .chl holds the first third, the split marker, the last third and a zero byte;
 * the .src holds the middle. Rebuilding from the .src must give back every byte. The fixture makes
 * each piece's PieceOutput through a factory that wraps the disk outputs in FaultyOutput, so a
 * test can fail one output's writes or its commit, or delay the first write. Each run calls
 * prepareSplit or prepareRebuild first, then split or rebuild with the filled plan.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QtPrint.h"
#include "support/RecordingSink.h"
#include "support/TempHome.h"
#include "support/Unprivileged.h"
#include "tools/splitter/FileSplitter.h"
#include "tools/splitter/SplitMarker.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The split marker as a QByteArray, for building expected piece contents.
const QByteArray kMarker(kSplitMarker.data(), kSplitMarkerSize);

// A fixed byte pattern, the same for a given size and seed, so pieces and rebuilt files can be
// compared byte for byte.
QByteArray sample(qint64 size, int seed = 1) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = char((i * 31 + i / 251 + seed) & 0xFF);
    }
    return bytes;
}

// Wraps the real outputs and lets one of them fail: a write after some bytes, or the commit.
struct OutputFaults {
    int failingOutput = -1;     // 0: the first output made, 1: the second
    qint64 failAfterBytes = -1; // -1: writes never fail
    bool failCommit = false;
    int delayFirstWriteMs = 0; // lets the caller's poll come due
    // Outputs made so far. Each new output takes the current count as its number, and that number
    // is compared with failingOutput.
    int made = 0;
};

// Forwards every call to a real disk output, but lets the shared OutputFaults make this one fail
// or slow down.
class FaultyOutput : public PieceOutput {
public:
    FaultyOutput(std::unique_ptr<PieceOutput> real, OutputFaults& faults, bool failing)
        : real_(std::move(real)), faults_(faults), failing_(failing) {}
    bool open() override { return real_->open(); }
    bool write(const char* data, qint64 size) override {
        // The delay lives in the shared faults and is reset after one sleep, so only the first
        // write of the whole run waits.
        if (faults_.delayFirstWriteMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(faults_.delayFirstWriteMs));
            faults_.delayFirstWriteMs = 0;
        }
        // The size is counted before the check, so failAfterBytes 0 fails the first non-empty
        // write.
        written_ += size;
        if (failing_ && faults_.failAfterBytes >= 0 && written_ > faults_.failAfterBytes) {
            error_ = QStringLiteral("No space left on device");
            return false;
        }
        return real_->write(data, size);
    }
    // The failing output takes every byte through write(), where the fault is counted.
    RangeCopy copyRange(int input, qint64 offset, qint64 count) override {
        // While the delay is pending, every output refuses range copies, so the first bytes go
        // through write() and meet the delay.
        if (failing_ || faults_.delayFirstWriteMs > 0) {
            return RangeCopy::Unsupported;
        }
        return real_->copyRange(input, offset, count);
    }
    bool commit(const QString& target, bool replace) override {
        if (failing_ && faults_.failCommit) {
            error_ = QStringLiteral("Cannot save ") + target;
            // A failed commit discards the real output before reporting the failure.
            real_->discard();
            return false;
        }
        return real_->commit(target, replace);
    }
    void discard() override { real_->discard(); }
    // The fault's own message wins over the real output's.
    QString errorString() const override { return error_.isEmpty() ? real_->errorString() : error_; }

private:
    std::unique_ptr<PieceOutput> real_;
    OutputFaults& faults_;
    bool failing_;
    qint64 written_ = 0;
    QString error_;
};

class Splitter : public ::testing::Test {
protected:
    QString dir() const { return home.work(); }
    QString path(const QString& name) const { return dir() + QLatin1Char('/') + name; }

    PieceOutputFactory faultyOutputs() {
        return [this](const QString& folder) {
            // The post-increment numbers outputs from 0 in the order the splitter makes them, so
            // failingOutput 0 picks the first output.
            const bool failing = faults.made++ == faults.failingOutput;
            return std::make_unique<FaultyOutput>(diskOutputs()(folder), faults, failing);
        };
    }

    FileSplitter splitter() {
        // The policy is called through this, so a test that reassigns policy changes the next run.
        return FileSplitter(
            sink, [this](const QString& p) { return policy(p); }, faultyOutputs());
    }

    SplitResult split(const QString& dataFile, const QString& typedName) {
        FileSplitter s = splitter();
        SplitPlan plan;
        // A failed preparation is returned as it is, and split is never called.
        const SplitResult prepared = s.prepareSplit(dataFile, plan);
        if (!prepared.done()) {
            return prepared;
        }
        // The typed name must give pieces, since the optional is dereferenced unchecked.
        return s.split(plan, *pieceNamesFor(typedName));
    }

    SplitResult rebuild(const QString& srcPiece, const QString& target) {
        FileSplitter s = splitter();
        RebuildPlan plan;
        // The .src name must give pieces, since the optional is dereferenced unchecked.
        const SplitResult prepared = s.prepareRebuild(*piecesForSource(srcPiece), plan);
        if (!prepared.done()) {
            return prepared;
        }
        return s.rebuild(plan, target);
    }

    QStringList filesInDir() const {
        // Hidden entries are listed too, so a leftover temporary file would show in the
        // comparison.
        return QDir(dir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    TempHome home;
    RecordingSink sink;
    OutputFaults faults;
    // The default policy records each taken target it is asked about and keeps it.
    std::function<ExistingTarget(const QString&)> policy = [this](const QString& p) {
        asked << p;
        return ExistingTarget::Keep;
    };
    QStringList asked;
};

} // namespace

TEST_F(Splitter, PiecesHoldTheThirdsAroundTheMarkerAndRebuildGivesBackEveryByte) {
    // Around the thirds' remainders, tiny sizes, and sizes whose thirds cross the 1 MiB blocks.
    const QList<qint64> sizes = {1, 2, 3, 4, 5, 10, 11, 1000, 3 * 1024 * 1024 + 2, 5 * 1024 * 1024 + 1};
    for (const qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray data = sample(size);
        const QString dataFile = writeFile(path(QStringLiteral("data.bin")), data);
        ASSERT_TRUE(split(dataFile, path(QStringLiteral("pieces"))).done());

        // Example: size 10 gives third 3, so the .chl holds bytes 0-2, the marker, bytes 7-9 and a
        // zero byte, and the .src holds bytes 3-6. Size 1 gives third 0, so the .chl is just the
        // marker and the zero byte.
        const qint64 third = size / 3;
        const QByteArray chl = readFile(path(QStringLiteral("pieces.chl")));
        const QByteArray src = readFile(path(QStringLiteral("pieces.src")));
        EXPECT_EQ(chl, data.left(third) + kMarker + data.right(third) + QByteArray(1, '\0'));
        EXPECT_EQ(src, data.mid(third, size - 2 * third));
        EXPECT_EQ(readFile(dataFile), data);

        ASSERT_TRUE(rebuild(path(QStringLiteral("pieces.src")), path(QStringLiteral("joined.dat"))).done());
        EXPECT_EQ(readFile(path(QStringLiteral("joined.dat"))), data);
        // Exactly these four files, so no temporary output was left behind.
        EXPECT_EQ(filesInDir(), QStringList({QStringLiteral("data.bin"), QStringLiteral("joined.dat"),
                                             QStringLiteral("pieces.chl"), QStringLiteral("pieces.src")}));
        for (const QString& name : filesInDir()) {
            QFile::remove(path(name));
        }
    }
}

TEST_F(Splitter, TenByteFileGivesTheDocumentedPieces) {
    const QString dataFile = writeFile(path(QStringLiteral("ten.txt")), "0123456789");
    // Typing "p.src" names both pieces, p.chl and p.src.
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("p.src"))).done());
    EXPECT_EQ(readFile(path(QStringLiteral("p.chl"))),
              QByteArray("012") + kMarker + "789" + QByteArray(1, '\0'));
    EXPECT_EQ(readFile(path(QStringLiteral("p.src"))), QByteArray("3456"));
    EXPECT_EQ(sink.log, QStringList({QStringLiteral("Data file loaded"),
                                     QStringLiteral("File saved as: ") + path(QStringLiteral("p.src")) +
                                         QStringLiteral("  and ") + path(QStringLiteral("p.chl")),
                                     QStringLiteral("Done processing Zsplit")}));

    sink.log.clear();
    ASSERT_TRUE(rebuild(path(QStringLiteral("p.src")), path(QStringLiteral("back.txt"))).done());
    EXPECT_EQ(readFile(path(QStringLiteral("back.txt"))), QByteArray("0123456789"));
    EXPECT_EQ(sink.log, QStringList({QStringLiteral("Source file loaded"),
                                     QStringLiteral("Finished rebuilding data file")}));
}

TEST_F(Splitter, EmptyOrMissingDataFileIsInvalidAndWritesNothing) {
    const QString empty = writeFile(path(QStringLiteral("empty.txt")), {});
    // A missing path and a folder are both treated like an empty file.
    for (const QString& dataFile : {empty, path(QStringLiteral("absent.txt")), dir()}) {
        SCOPED_TRACE(dataFile.toStdString());
        const SplitResult result = split(dataFile, path(QStringLiteral("pieces")));
        EXPECT_EQ(result.status, SplitStatus::InvalidFile);
        EXPECT_EQ(result.error, QStringLiteral("Invalid File. Process Aborted"));
    }
    // Only the empty file remains, and the sink got no message.
    EXPECT_EQ(filesInDir(), QStringList({QStringLiteral("empty.txt")}));
    EXPECT_TRUE(sink.log.isEmpty());
}

TEST_F(Splitter, MarkerInsideTheLastThirdDoesNotMisleadTheRebuild) {
    QByteArray data = sample(3000);
    // With 3000 bytes the third is 1000, so the real marker follows byte 999 in the .chl. The copy
    // at 100 lies before the point where the search starts, and the one from 2500 comes after the
    // real marker. Rebuilding only works if the search starts at the right place.
    data.replace(2500, kSplitMarkerSize, kMarker); // in the last third
    data.replace(100, kSplitMarkerSize, kMarker);  // and in the first, before the search starts
    const QString dataFile = writeFile(path(QStringLiteral("tricky.bin")), data);
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("t"))).done());
    ASSERT_TRUE(rebuild(path(QStringLiteral("t.src")), path(QStringLiteral("t.out"))).done());
    EXPECT_EQ(readFile(path(QStringLiteral("t.out"))), data);
}

TEST_F(Splitter, MissingOrEmptyPieceIsNamedAndNothingIsWritten) {
    struct Case {
        QByteArray chl; // empty: no file at all when `absent`
        bool chlAbsent;
        QByteArray src;
        bool srcAbsent;
        const char* message;
    };
    // A .chl that exists but is empty counts as missing. When both pieces are absent, the .chl is
    // reported first.
    const Case cases[] = {
        {{}, true, "abc", false, "'CHL' file is missing. Process Aborted"},
        {{}, false, "abc", false, "'CHL' file is missing. Process Aborted"},
        {kMarker + QByteArray(1, '\0'), false, {}, true, "'SRC' file is missing. Process Aborted"},
        {kMarker + QByteArray(1, '\0'), false, {}, false, "'SRC' file is missing. Process Aborted"},
        {{}, true, {}, true, "'CHL' file is missing. Process Aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(path(QStringLiteral("p.chl")));
        QFile::remove(path(QStringLiteral("p.src")));
        if (!c.chlAbsent) {
            writeFile(path(QStringLiteral("p.chl")), c.chl);
        }
        if (!c.srcAbsent) {
            writeFile(path(QStringLiteral("p.src")), c.src);
        }
        const QStringList before = filesInDir();
        const SplitResult result = rebuild(path(QStringLiteral("p.src")), path(QStringLiteral("out.dat")));
        EXPECT_EQ(result.status, SplitStatus::MissingPiece);
        EXPECT_EQ(result.error, QString::fromUtf8(c.message));
        // The folder is unchanged, so a failed rebuild creates no file.
        EXPECT_EQ(filesInDir(), before);
    }
}

TEST_F(Splitter, ChlPieceWithoutMarkerIsReportedAndNothingIsWritten) {
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), sample(900));
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("p"))).done());
    QByteArray chl = readFile(path(QStringLiteral("p.chl")));
    // 900 bytes give a third of 300, so the marker starts at offset 300 in the .chl, and this byte
    // is changed.
    chl[300 + 7] = 'X'; // spoil the marker
    writeFile(path(QStringLiteral("p.chl")), chl);
    const QStringList before = filesInDir();

    const SplitResult result = rebuild(path(QStringLiteral("p.src")), path(QStringLiteral("out.dat")));
    EXPECT_EQ(result.status, SplitStatus::MissingMarker);
    EXPECT_EQ(result.error, QStringLiteral("No split marker in ") + path(QStringLiteral("p.chl")) +
                                QStringLiteral(". Process Aborted"));
    EXPECT_EQ(filesInDir(), before);
}

TEST_F(Splitter, FailedWriteLeavesNothingBehindAndTheDataFileUntouched) {
    const QByteArray data = sample(3 * 1024 * 1024 + 7);
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), data);
    struct Case {
        const char* what;
        int failingOutput;
        qint64 failAfterBytes;
        bool failCommit;
    };
    // With 3 MiB + 7 bytes the third is 1 MiB + 2. So 1 MiB + 100 bytes into the .chl goes past
    // the first third and the marker into the last third. The .src holds 1 MiB + 3 bytes, so 512
    // KiB is about halfway.
    const Case cases[] = {
        {"CHL piece: disk full at once", 0, 0, false},
        {"CHL piece: disk full in its last third", 0, 1024 * 1024 + 100, false},
        {"SRC piece: disk full halfway", 1, 512 * 1024, false},
        {"CHL piece cannot be moved into place", 0, -1, true},
        {"SRC piece cannot be moved into place after the CHL piece was", 1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Output 0 is the .chl piece and output 1 the .src, as the case names show. The last case
        // needs the already committed .chl removed again.
        faults = OutputFaults{c.failingOutput, c.failAfterBytes, c.failCommit, 0, 0};
        const SplitResult result = split(dataFile, path(QStringLiteral("p")));
        EXPECT_EQ(result.status, SplitStatus::Failed);
        EXPECT_FALSE(result.error.isEmpty());
        // Only the data file remains, unchanged, after every kind of failure.
        EXPECT_EQ(filesInDir(), QStringList({QStringLiteral("d.bin")}));
        EXPECT_EQ(readFile(dataFile), data);
    }

    // With faults cleared the split succeeds and gives real pieces for the failing rebuild below.
    faults = OutputFaults{};
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("p"))).done());
    // In a rebuild, output 0 is the rebuilt file; its writes fail after 2 MiB.
    faults = OutputFaults{0, 2 * 1024 * 1024, false, 0, 0};
    const SplitResult rebuilt = rebuild(path(QStringLiteral("p.src")), path(QStringLiteral("out.dat")));
    EXPECT_EQ(rebuilt.status, SplitStatus::Failed);
    // The output's error text reaches the result, and both pieces stay.
    EXPECT_EQ(rebuilt.error, QStringLiteral("No space left on device"));
    EXPECT_EQ(filesInDir(),
              QStringList({QStringLiteral("d.bin"), QStringLiteral("p.chl"), QStringLiteral("p.src")}));
}

TEST_F(Splitter, ReadOnlyTargetFolderIsReportedWithItsReason) {
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), sample(5000));
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // Open to others, so that the part below also works as "nobody" when the test runs as root.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The home's parent, the work folder and the data file get read and search rights for others,
    // and the work folder write rights too.
    QFile::setPermissions(QFileInfo(home.root()).path(), open);
    QFile::setPermissions(dir(), open | QFileDevice::WriteOther);
    QFile::setPermissions(dataFile, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // locked can be searched but not written, even by its owner.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    SplitResult result;
    {
        // Privileges are dropped only inside this block, and the test is skipped when that is not
        // possible.
        Unprivileged nobody;
        if (!nobody.active()) {
            GTEST_SKIP() << "cannot drop privileges";
        }
        result = split(dataFile, locked + QStringLiteral("/p"));
    }
    EXPECT_EQ(result.status, SplitStatus::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot create a file in ") + locked))
        << result.error.toStdString();
    // Nothing was created in locked, not even a temporary file.
    EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(Splitter, ExistingTargetFollowsThePolicy) {
    const QByteArray data = sample(600);
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), data);
    writeFile(path(QStringLiteral("p.src")), "keep me");

    // Kept: the caller learns which name is taken; nothing is written.
    SplitResult result = split(dataFile, path(QStringLiteral("p")));
    EXPECT_EQ(result.status, SplitStatus::TargetTaken);
    EXPECT_EQ(result.target, path(QStringLiteral("p.src")));
    EXPECT_EQ(asked, QStringList({path(QStringLiteral("p.src"))}));
    EXPECT_EQ(filesInDir(), QStringList({QStringLiteral("d.bin"), QStringLiteral("p.src")}));
    EXPECT_EQ(readFile(path(QStringLiteral("p.src"))), QByteArray("keep me"));

    // Replaced once both pieces are complete.
    policy = [](const QString&) { return ExistingTarget::Replace; };
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("p"))).done());
    // With 600 bytes the .src is the middle 200 bytes, from offset 200.
    EXPECT_EQ(readFile(path(QStringLiteral("p.src"))), data.mid(200, 200));

    // The file being read is never a target, whatever the policy says.
    result = rebuild(path(QStringLiteral("p.src")), path(QStringLiteral("p.chl")));
    EXPECT_EQ(result.status, SplitStatus::Failed);
    const QString chlNamed = writeFile(path(QStringLiteral("q.chl")), data);
    // Splitting q.chl as "q" would write q.chl over itself, so the split fails. The data is
    // unchanged and no q.src is left.
    result = split(chlNamed, path(QStringLiteral("q")));
    EXPECT_EQ(result.status, SplitStatus::Failed);
    EXPECT_EQ(readFile(chlNamed), data);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("q.src"))));
}

TEST_F(Splitter, AbortStopsTheSplitAndWritesNothing) {
    const QByteArray data = sample(4 * 1024 * 1024);
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), data);
    // With stopAfterPolls 0, the first poll asks to stop.
    sink.stopAfterPolls = 0;
    faults.delayFirstWriteMs = 2 * 16 + 5; // the next block polls, and the poll asks to stop
    const SplitResult result = split(dataFile, path(QStringLiteral("p")));
    EXPECT_EQ(result.status, SplitStatus::Aborted);
    // Exactly one poll came before the split ended as Aborted, and no piece was left.
    EXPECT_EQ(sink.polls, 1);
    EXPECT_EQ(filesInDir(), QStringList({QStringLiteral("d.bin")}));
}

TEST_F(Splitter, ProgressGoesUpInWholePercentsToTheEnd) {
    const QString dataFile = writeFile(path(QStringLiteral("d.bin")), sample(8 * 1024 * 1024 + 3));
    ASSERT_TRUE(split(dataFile, path(QStringLiteral("p"))).done());
    ASSERT_FALSE(sink.percents.isEmpty());
    // The reported values never go down and end at 100. The bound of 101 is the count of whole
    // percents from 0 to 100.
    EXPECT_TRUE(std::is_sorted(sink.percents.begin(), sink.percents.end()));
    EXPECT_EQ(sink.percents.last(), 100);
    EXPECT_LE(sink.percents.size(), 101);
}

TEST(SplitLayout, MarkerSearchStartsWhereAWellFormedPieceHasItsMarker) {
    for (qint64 size = 0; size < 200; ++size) {
        const SplitLayout layout{size};
        // For each size from 0 to 199, the search start taken from the .chl size must be the
        // marker's offset, which is the third, or one byte before it.
        const qint64 start = markerSearchStart(layout.chlSize());
        const qint64 marker = layout.third();
        EXPECT_TRUE(start == marker || start + 1 == marker) << size;
    }
}
