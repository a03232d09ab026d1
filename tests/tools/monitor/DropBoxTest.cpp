// Which files of a watched folder are ready to be protected, the checks made through the
// descriptor the engine reads from, and the checks made before a source is given up.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "settings/ProgramFolders.h"
#include "support/TempHome.h"
#include "support/Unprivileged.h"
#include "tools/monitor/CheckedSource.h"
#include "tools/monitor/DropBox.h"
#include "tools/monitor/OwnFolders.h"
#include "tools/monitor/SourceRemoval.h"
#include "tools/monitor/WriterCheck.h"

namespace ombrel::test {
namespace {

// Gives the local 8-bit form of the name that the POSIX calls below take.
QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Puts source over target in one step, as "mv -f" does.
void renameOver(const QString& source, const QString& target) {
    // rename swaps the file in a single call, so the name never stands empty in between; a failed
    // ASSERT here ends only this helper, not the test.
    ASSERT_EQ(::rename(encoded(source).constData(), encoded(target).constData()), 0);
}

// The QFile closes, and so flushes, when it goes out of scope on return.
void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

class DropBoxTest : public ::testing::Test {
protected:
    QString drop() const { return home.work() + QStringLiteral("/drop"); }
    QString put(const char* name, const QByteArray& bytes = "data") {
        return writeFile(drop() + QLatin1Char('/') + QLatin1String(name), bytes);
    }
    QString elsewhere(const char* name, const QByteArray& bytes = "plaintext") {
        return writeFile(home.work() + QStringLiteral("/elsewhere/") + QLatin1String(name), bytes);
    }
    // The name of the file the box offers at nowMs, or nothing.
    QString ready(DropBox& box, qint64 nowMs, const DropRules& rules = {QStringLiteral("zor"), {}}) {
        box.look(nowMs);
        const auto next = box.next(rules, nowMs);
        if (next && next->refusal) {
            ADD_FAILURE() << next->file.name.toStdString()
                          << " refused: " << refusalText(*next->refusal).toStdString();
        }
        return next && next->source ? next->file.name : QString();
    }

    TempHome home;
};

// Dot files and subfolders are left out, A.doc comes before b.txt, and each entry records its path
// and its size, 4 bytes for "data".
TEST_F(DropBoxTest, ListsTheVisibleFilesInNameOrder) {
    put("b.txt");
    put("A.doc");
    put(".partial");
    QDir().mkpath(drop() + QStringLiteral("/sub"));
    DropBox box(drop());
    QStringList names;
    for (const DroppedFile& file : box.look(0)) {
        names << file.name;
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("A.doc"), QStringLiteral("b.txt")}));
    EXPECT_EQ(box.files().first().path, drop() + QStringLiteral("/A.doc"));
    EXPECT_EQ(box.files().first().look.stamp.size, 4);
}

// With kSettleMs as S, a file first seen at 0 is not ready at S-1. It grew before S, so the look
// at S restarts the wait, which ends at 2S and not at 2S-1.
TEST_F(DropBoxTest, AFileIsTakenOnlyOnceItHasStayedTheSameForATick) {
    const QString growing = put("a.txt", "part");
    DropBox box(drop());
    EXPECT_EQ(ready(box, 0), QString()); // just arrived
    EXPECT_EQ(ready(box, DropBox::kSettleMs - 1), QString());
    append(growing, " and the rest");
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString()); // it grew: the count starts again
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs - 1), QString());
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QStringLiteral("a.txt"));
}

// A file renamed over the name with the same length and times is still another file.
TEST_F(DropBoxTest, AFileReplacedUnderItsNameSettlesAgain) {
    // "old version" and "new version" are both 11 bytes, and the replacement gets the old access
    // and modification times, so only the file itself differs. The box still restarts at S and
    // takes it at 2S.
    const QString path = put("a.bin", "old version");
    DropBox box(drop());
    EXPECT_EQ(ready(box, 0), QString());
    const QString replacement = elsewhere("new.bin", "new version");
    struct stat old {};
    ASSERT_EQ(::stat(encoded(path).constData(), &old), 0);
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, encoded(replacement).constData(), times, 0), 0);
    renameOver(replacement, path);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QStringLiteral("a.bin"));
}

// With zor as the protected extension, a.zor is not counted and neither is b.isf, which leaves
// c.txt as the one takeable file. Once it is removed nothing is offered.
TEST_F(DropBoxTest, ProtectedFilesStayWhereTheyAre) {
    put("a.zor");
    put("b.isf");
    put("c.txt");
    DropBox box(drop());
    box.look(0);
    EXPECT_EQ(box.takeableCount({QStringLiteral("zor"), {}}), 1);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QStringLiteral("c.txt"));
    QFile::remove(drop() + QStringLiteral("/c.txt"));
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QString());
}

// skip sets a.txt aside, so b.txt is offered at that same moment. a.txt stays aside even at 10S,
// until its content changes; after that it must settle again, not ready at 11S and taken at 12S.
TEST_F(DropBoxTest, ASkippedFileWaitsUntilItChangesAndTheNextGoesOn) {
    const QString first = put("a.txt");
    put("b.txt");
    DropBox box(drop());
    const DropRules rules{QStringLiteral("zor"), {}};
    box.look(0);
    box.look(DropBox::kSettleMs);
    box.skip(box.next(rules, DropBox::kSettleMs)->file);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QStringLiteral("b.txt"));
    QFile::remove(drop() + QStringLiteral("/b.txt"));
    EXPECT_EQ(ready(box, 10 * DropBox::kSettleMs), QString());

    writeFile(first, "a new version");
    EXPECT_EQ(ready(box, 11 * DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 12 * DropBox::kSettleMs), QStringLiteral("a.txt"));
}

// Files that were in the folder when watching began are the user's, not drops.
TEST_F(DropBoxTest, FilesLeftAloneStayUntilTheirNameLeavesTheFolder) {
    // leaveCurrentFilesAlone marks what the last look saw, while files arriving later settle as
    // usual.
    const QString present = put("present.txt");
    DropBox box(drop());
    box.look(0);
    box.leaveCurrentFilesAlone();
    put("arrived.txt");
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QStringLiteral("arrived.txt"));
    QFile::remove(drop() + QStringLiteral("/arrived.txt"));

    // Changed or replaced in place, it is still the user's file.
    append(present, " edited");
    renameOver(elsewhere("saved.txt", "saved by an editor"), present);
    EXPECT_EQ(ready(box, 3 * DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 10 * DropBox::kSettleMs), QString());

    // Gone and dropped again, it has arrived.
    QFile::remove(present);
    EXPECT_EQ(ready(box, 11 * DropBox::kSettleMs), QString());
    put("present.txt", "dropped");
    EXPECT_EQ(ready(box, 12 * DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 13 * DropBox::kSettleMs), QStringLiteral("present.txt"));
}

// Removing a link removes only the link, and the key file protected with itself is lost:
// none of them is ever taken, and each is refused once, while it stays as it is.
TEST_F(DropBoxTest, LinksOtherUsersFilesAndTheKeyFileAreRefused) {
    const QString target = elsewhere("secret.txt");
    // The key file in use, named through a link from elsewhere: it is compared as a file.
    const QString keyAlias = home.work() + QStringLiteral("/elsewhere/alias.key");
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        Refusal expected;
        bool needsRoot;
    };
    // Each case rebuilds the drop folder with a single file. The box must not count it as
    // takeable, must refuse it once after S with the expected reason, and must leave the target's
    // contents alone.
    const Case cases[] = {
        {"symlink.txt",
         [&](const QString& path) {
             ASSERT_EQ(::symlink(encoded(target).constData(), encoded(path).constData()), 0);
         },
         Refusal::Link, false},
        {"hardlink.txt",
         [&](const QString& path) {
             ASSERT_EQ(::link(encoded(target).constData(), encoded(path).constData()), 0);
         },
         Refusal::HardLinks, false},
        {"theirs.txt",
         [&](const QString& path) {
             writeFile(path, "another user's");
             ASSERT_EQ(::chown(encoded(path).constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
         },
         Refusal::OtherOwner, true},
        {"my.key",
         [&](const QString& path) {
             // The alias links to the dropped key file and is passed as the key file in use, so
             // the match must follow the link.
             writeFile(path, QByteArray(64, 'k'));
             QFile::remove(keyAlias);
             ASSERT_EQ(::symlink(encoded(path).constData(), encoded(keyAlias).constData()), 0);
         },
         Refusal::KeyFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue; // only root can give a file away
        }
        QDir(drop()).removeRecursively();
        const QString path = drop() + QLatin1Char('/') + QLatin1String(c.name);
        QDir().mkpath(drop());
        c.make(path);
        // Only the key case names a key file; the other cases pass an empty one.
        const DropRules rules{QStringLiteral("zor"), c.expected == Refusal::KeyFile ? keyAlias : QString()};
        DropBox box(drop());
        box.look(0);
        EXPECT_EQ(box.takeableCount(rules), 0);
        box.look(DropBox::kSettleMs);
        const std::optional<Pick> pick = box.next(rules, DropBox::kSettleMs);
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(pick->file.path, path);
        EXPECT_FALSE(pick->source.has_value());
        ASSERT_TRUE(pick->refusal.has_value());
        EXPECT_EQ(*pick->refusal, c.expected);
        box.look(10 * DropBox::kSettleMs);
        EXPECT_FALSE(box.next(rules, 10 * DropBox::kSettleMs).has_value()); // refused once only
        EXPECT_EQ(readFile(target), QByteArray("plaintext"));
    }
}

// Staying unchanged for S is not enough while a writer holds the file open. It still waits at
// kUncertainSettleMs, and at that same time it is taken once the writer is closed.
TEST_F(DropBoxTest, AFileStillOpenForWritingWaits) {
    const QString path = put("download.bin", "first half");
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_EQ(writersOf(reader.handle()), Writers::Writing);
    DropBox box(drop());
    box.look(0);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString()); // unchanged, but not finished
    EXPECT_EQ(ready(box, DropBox::kUncertainSettleMs), QString());
    writer.close();
    EXPECT_EQ(writersOf(reader.handle()), Writers::None);
    EXPECT_EQ(ready(box, DropBox::kUncertainSettleMs), QStringLiteral("download.bin"));
}

// A lease is refused to anyone but the owner: that refusal says nothing about writers.
TEST_F(DropBoxTest, TheLeaseOfAnotherUsersFileCannotTell) {
    // As root, the test makes its own file and then runs as nobody; any other user asks about
    // /etc/passwd. It skips when the ids cannot change or the file turns out to be the caller's
    // own.
    QFile file(::geteuid() == 0 ? put("root's.bin") : QStringLiteral("/etc/passwd"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    struct stat info {};
    ASSERT_EQ(::fstat(file.handle(), &info), 0);
    Unprivileged nobody;
    if (!nobody.active() || info.st_uid == ::geteuid()) {
        GTEST_SKIP() << "no file of another user to ask about";
    }
    EXPECT_EQ(writersOf(file.handle()), Writers::CannotTell);
}

TEST_F(DropBoxTest, WhereNobodyCanTellOnlyTheLongerRestCounts) {
    put("copy.bin");
    // The writers check passed in always answers CannotTell, so the box waits kUncertainSettleMs
    // instead of kSettleMs.
    DropBox box(drop(), [](int) { return Writers::CannotTell; });
    box.look(0);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, DropBox::kUncertainSettleMs - 1), QString());
    EXPECT_EQ(ready(box, DropBox::kUncertainSettleMs), QStringLiteral("copy.bin"));
}

TEST(CheckedSource, RemovesOnlyWhileTheNameStandsForTheSameFileUnchanged) {
    TempHome home;
    const QString path = home.work() + QStringLiteral("/drop/big.bin");
    const QString newer = home.work() + QStringLiteral("/new.bin");
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        CheckedSource::Removal outcome;
        QByteArray left; // what the name holds afterwards; empty: nothing
    };
    const Case cases[] = {
        {"unchanged", [] {}, CheckedSource::Removal::Removed, {}},
        {"grown", [&] { append(path, " and more"); }, CheckedSource::Removal::Changed, "original and more"},
        {"replaced",
         [&] {
             writeFile(newer, "new version");
             renameOver(newer, path);
         },
         CheckedSource::Removal::Changed, "new version"},
        {"gone", [&] { QFile::remove(path); }, CheckedSource::Removal::Changed, {}},
    };
    // Each case writes the original, opens it checked, changes it as the case says, then removes.
    // Only the unchanged case removes the file, and exactly then the reason is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, "original");
        std::optional<CheckedSource> source = CheckedSource::open(path);
        ASSERT_TRUE(source.has_value());
        c.meanwhile();
        const CheckedSource::RemovalResult removal = source->removeIfUnchanged();
        EXPECT_EQ(removal.outcome, c.outcome);
        EXPECT_EQ(removal.reason.isEmpty(), c.outcome == CheckedSource::Removal::Removed);
        EXPECT_EQ(QFile::exists(path), !c.left.isEmpty());
        if (!c.left.isEmpty()) {
            EXPECT_EQ(readFile(path), c.left);
        }
    }
}

// Both a symlink and a missing name give no source.
TEST(CheckedSource, NeverOpensThroughALink) {
    TempHome home;
    const QString target = writeFile(home.work() + QStringLiteral("/secret.txt"), "plaintext");
    const QString link = home.work() + QStringLiteral("/link.txt");
    ASSERT_EQ(::symlink(encoded(target).constData(), encoded(link).constData()), 0);
    EXPECT_FALSE(CheckedSource::open(link).has_value());
    EXPECT_FALSE(CheckedSource::open(home.work() + QStringLiteral("/missing")).has_value());
}

// The root, with or without a trailing slash, each program folder, and a link to the config folder
// count as the program's own; a subfolder of data and an unrelated folder do not.
TEST(OwnFolders, TheProgramsFoldersCannotBeWatched) {
    TempHome home;
    const ProgramFolders folders(home.root());
    folders.createFolders();
    const QString link = home.work() + QStringLiteral("/config-link");
    QDir().mkpath(home.work());
    ASSERT_EQ(::symlink(encoded(folders.config()).constData(), encoded(link).constData()), 0);
    QDir().mkpath(folders.data() + QStringLiteral("/sub"));
    const struct {
        QString folder;
        bool own;
    } cases[] = {
        {folders.root(), true}, {folders.root() + QStringLiteral("/"), true},
        {folders.data(), true}, {folders.udata(), true},
        {folders.temp(), true}, {folders.config(), true},
        {link, true},           {folders.data() + QStringLiteral("/sub"), false},
        {home.work(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isProgramsOwnFolder(c.folder, folders), c.own) << c.folder.toStdString();
    }
}

// File1.zor holds 7 bytes and only the exact size 7 confirms it; 8, a negative size, a missing
// file and an empty path all fail.
TEST(SourceRemoval, TheOutputMustStandCompleteBeforeTheSourceGoes) {
    TempHome home;
    const QString output = writeFile(home.work() + QStringLiteral("/Data/File1.zor"), "1234567");
    EXPECT_TRUE(confirmOutputOnDisk(output, 7));
    EXPECT_FALSE(confirmOutputOnDisk(output, 8));
    EXPECT_FALSE(confirmOutputOnDisk(output, -1));
    EXPECT_FALSE(confirmOutputOnDisk(home.work() + QStringLiteral("/Data/File2.zor"), 7));
    EXPECT_FALSE(confirmOutputOnDisk(QString(), 0));
}

} // namespace
} // namespace ombrel::test
