// The safe copy and the placing of a restored copy: whole files with their dates, existing
// targets kept unless replacing is asked for, the source gone only once the target is whole.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/RestoredCopy.h"
#include "files/SafeCopy.h"
#include "support/FailDevice.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

// Each test gets a fresh TempHome. file() writes bytes into its work folder and returns the path,
// while path() only builds a path and creates nothing.
class SafeCopy : public ::testing::Test {
protected:
    QString file(const char* name, const QByteArray& bytes) const {
        return writeFile(home.work() + QLatin1Char('/') + QLatin1String(name), bytes);
    }
    QString path(const char* name) const { return home.work() + QLatin1Char('/') + QLatin1String(name); }

    TempHome home;
};

TEST_F(SafeCopy, CopyKeepsBytesAndDateAndLeavesNoTemporaryFile) {
    const QByteArray bytes(3 * 1024 * 1024 + 17, 'q');
    const QString source = file("big.bin", bytes);
    const QDateTime dated(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(dated, QFileDevice::FileModificationTime));
    }
    int blocks = 0;
    // The between callback is counted once per block copied. The file is 3 * 1024 * 1024 + 17
    // bytes, and the expected count of 4 fits blocks of 1 MiB: three whole blocks and one of 17
    // bytes. The failure test below also places its "block two" offset just past 1 MiB.
    const Status copied = copyFileSafely(source, path("copy.bin"), {.between = [&] { ++blocks; }});
    ASSERT_TRUE(copied) << copied.error().toStdString();
    EXPECT_EQ(readFile(path("copy.bin")), bytes);
    EXPECT_EQ(QFileInfo(path("copy.bin")).lastModified(), dated);
    EXPECT_EQ(blocks, 4);
    // Hidden files are counted as well, so exactly two entries, the source and the copy, mean that
    // no temporary file was left behind.
    EXPECT_EQ(QDir(home.work()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// With default options an existing target makes the copy fail and keeps "old". Existing::Replace
// overwrites it, and the source still reads "new" afterwards because this is a copy, not a move.
TEST_F(SafeCopy, ExistingTargetIsKeptUnlessReplacing) {
    const QString source = file("a.txt", "new");
    const QString target = file("b.txt", "old");
    EXPECT_FALSE(copyFileSafely(source, target, {}));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(copyFileSafely(source, target, {.existing = Existing::Replace}));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(readFile(source), "new");
}

// Replace is passed in both calls so that only the missing source, or the missing target folder,
// can be the cause of the failure.
TEST_F(SafeCopy, MissingSourceOrFolderFailsWithoutWriting) {
    EXPECT_FALSE(copyFileSafely(path("none"), path("out"), {.existing = Existing::Replace}));
    EXPECT_FALSE(QFileInfo::exists(path("out")));
    const QString source = file("a.txt", "kept");
    EXPECT_FALSE(copyFileSafely(source, path("no/such/folder/out"), {.existing = Existing::Replace}));
    EXPECT_EQ(readFile(source), "kept");
}

// KeepCopy::Yes replaces an existing target and leaves the restored copy in place. KeepCopy::No
// moves the copy to a new name, so the copy no longer exists afterwards.
TEST_F(SafeCopy, PlacingARestoredCopyMovesItOrKeepsIt) {
    const QString copy = file("zor.swp", "plain");
    const QString target = file("target.txt", "old");
    ASSERT_TRUE(placeRestoredCopy(copy, target, KeepCopy::Yes));
    EXPECT_EQ(readFile(target), "plain");
    EXPECT_TRUE(QFileInfo::exists(copy));

    const QString moved = path("moved.txt");
    ASSERT_TRUE(placeRestoredCopy(copy, moved, KeepCopy::No));
    EXPECT_EQ(readFile(moved), "plain");
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(SafeCopy, SameFileIsRecognisedThroughDifferentSpellings) {
    const QString a = file("a.txt", "x");
    EXPECT_TRUE(isSameFile(a, home.work() + QStringLiteral("/./a.txt")));
    EXPECT_FALSE(isSameFile(a, file("b.txt", "x")));
    // A path that does not exist is not the same file even as itself.
    EXPECT_FALSE(isSameFile(path("none"), path("none")));
}

// Each case fails either at once or 1024 * 1024 + 99 bytes in, inside the second block. The target
// goes into its own out folder so that an empty listing proves neither a partial target nor a
// temporary file was left.
TEST_F(SafeCopy, ReadOrWriteFailurePartWayLeavesNoTargetAndTheSource) {
    const QByteArray bytes(2 * 1024 * 1024 + 5, 's');
    const QString source = file("src.bin", bytes);
    const QString target = path("out/copy.bin");
    QDir().mkpath(path("out"));
    const struct {
        const char* name;
        bool onSink;
        FailDevice::Failing failing;
        qint64 after;
    } cases[] = {
        {"read at once", false, FailDevice::Failing::Reads, 0},
        {"read in block two", false, FailDevice::Failing::Reads, 1024 * 1024 + 99},
        {"write at once", true, FailDevice::Failing::Writes, 0},
        {"write in block two", true, FailDevice::Failing::Writes, 1024 * 1024 + 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingTap tap(c.failing, c.after);
        CopyOptions options{.existing = Existing::Replace, .sync = SyncToDisk::Yes};
        (c.onSink ? options.taps.sink : options.taps.source) = tap.tap();
        const Status copied = copyFileSafely(source, target, options);
        // This checks that the planned failure actually happened, so the copy cannot have failed
        // for some other reason.
        EXPECT_TRUE(tap.used());
        EXPECT_FALSE(copied);
        EXPECT_FALSE(copied.error().isEmpty());
        EXPECT_TRUE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(readFile(source), bytes);
    }
}

} // namespace
} // namespace ombrel::test
