/*
 * Tests FolderWalk, which walks one or more root folders, reports each name that matches a
 * NameMatcher through fileMatched and each folder it goes into through folderEntered, and keeps
 * its pending folder lists as files in a pending folder. The Walk fixture builds a tree in a
 * TempHome, connects both callbacks to lists and runs a walk to its end, keeping the error text.
 * Tests replace deviceId to fake mounts and hangs, and clock to count time in steps. After a
 * finished walk the pending lists are gone; a stopped one leaves them, owner-only, until a later
 * walk finishes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "support/QtPrint.h"
#include "support/TempHome.h"
#include "support/Unprivileged.h"
#include "tools/search/FolderWalk.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Read and execute for everyone and write for the owner, so an unprivileged user can go through
// these folders.
constexpr auto kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                       QFileDevice::ExeOther;

class Walk : public ::testing::Test {
protected:
    Walk() {
        // The tree is built under the work folder, while the pending lists go in the home root.
        tree = home.work() + QStringLiteral("/tree");
        pending = home.root() + QStringLiteral("/temp");
    }

    QString file(const QString& relative, const QByteArray& bytes = "x") {
        return writeFile(tree + QLatin1Char('/') + relative, bytes);
    }
    QString folder(const QString& relative) {
        const QString path = tree + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        return path;
    }
    // A tree with matches at several depths, some names that do not match and hidden ones.
    void buildTree() {
        file(QStringLiteral("report.txt"));
        file(QStringLiteral("notes.txt"));
        file(QStringLiteral("a/report-2020.doc"));
        file(QStringLiteral("a/b/c/deep report.pdf"));
        file(QStringLiteral("a/b/other.pdf"));
        file(QStringLiteral("d/Report.txt"));
        file(QStringLiteral("d/e/report"));
        file(QStringLiteral(".hidden-report.txt"));
        file(QStringLiteral(".cache/report.txt"));
        folder(QStringLiteral("empty"));
        folder(QStringLiteral("d/e/f/g/h"));
    }
    // Only these four names count: "d/Report.txt" is left out because matching is case-sensitive
    // here, and the hidden file and the one under ".cache" are skipped with their hidden entries.
    QSet<QString> expectedMatches() const {
        QSet<QString> all;
        for (const char* relative :
             {"report.txt", "a/report-2020.doc", "a/b/c/deep report.pdf", "d/e/report"}) {
            all.insert(tree + QLatin1Char('/') + QString::fromUtf8(relative));
        }
        return all;
    }

    FolderWalkSetup setup(const QStringList& roots) {
        FolderWalkSetup s;
        s.roots = roots;
        s.pendingFolder = pending;
        // Matches are kept in order and with duplicates, so tests can compare sizes and order as
        // well as sets.
        s.fileMatched = [this](const QString& path) { matches << path; };
        s.folderEntered = [this](const QString& path) { entered << path; };
        return s;
    }
    // The error text is copied before the walk is destroyed, so failing tests can print it.
    WalkState walk(FolderWalkSetup s, const QString& search = QStringLiteral("report"),
                   MatchMode mode = MatchMode::NameContains) {
        FolderWalk w(std::move(s), NameMatcher(search, mode));
        const WalkState state = w.runToEnd();
        error = w.errorString();
        return state;
    }
    // A set of the matches; comparing its size with matches.size() shows whether any path was
    // reported twice.
    QSet<QString> matchSet() const { return QSet<QString>(matches.begin(), matches.end()); }
    QStringList pendingLists() const {
        return QDir(pending).entryList({QStringLiteral("SKI01245BI*")}, QDir::Files);
    }

    TempHome home;
    QString tree;
    QString pending;
    QStringList matches;
    QStringList entered;
    QString error;
};

} // namespace

TEST_F(Walk, FindsEveryMatchOnceWithSingleSeparatorsAndCleansUp) {
    buildTree();
    file(QStringLiteral("d/e/f/g/h/report.odt"));
    writeFile(pending + QStringLiteral("/TMP.tmp"), "another operation's scratch file");
    // The root is given with a trailing slash to check that no "//" appears in the joined paths.
    ASSERT_EQ(walk(setup({tree + QStringLiteral("/")})), WalkState::Finished);
    QSet<QString> expected = expectedMatches();
    expected.insert(tree + QStringLiteral("/d/e/f/g/h/report.odt"));
    EXPECT_EQ(matchSet(), expected);
    EXPECT_EQ(matches.size(), expected.size());
    for (const QString& path : matches + entered) {
        EXPECT_FALSE(path.contains(QStringLiteral("//"))) << path.toStdString();
    }
    // The root is reported without its trailing slash.
    EXPECT_EQ(entered.first(), tree);
    EXPECT_FALSE(entered.contains(tree + QStringLiteral("/.cache")));
    EXPECT_TRUE(pendingLists().isEmpty());
    // The scratch file of another operation must survive, so only this walk's own list files are
    // removed.
    EXPECT_TRUE(QFileInfo::exists(pending + QStringLiteral("/TMP.tmp")));
    // 0x0077 masks the group and other bits of the QFileDevice permissions, so the pending folder
    // must be owner-only.
    EXPECT_EQ(QFileInfo(pending).permissions() & 0x0077, QFileDevice::Permissions());
}

TEST_F(Walk, RootOfTheFileSystemJoinsWithOneSeparator) {
    file(QStringLiteral("report.txt"));
    // Everything but the way down to the tree counts as another volume, so the walk from "/"
    // stays small.
    FolderWalkSetup s = setup({QStringLiteral("/")});
    const QString treePath = tree;
    // Gives 1 for "/", for every folder on the path down to the tree and for the tree and below,
    // and 2 for anything else; for example "/usr" gives 2 unless the tree lies under it, so the
    // walk enters nothing else.
    s.deviceId = [treePath](const QString& folder, quint64) -> quint64 {
        const bool onTheWay = folder == QStringLiteral("/") ||
                              treePath.startsWith(folder + QLatin1Char('/')) || folder == treePath ||
                              folder.startsWith(treePath + QLatin1Char('/'));
        return onTheWay ? 1 : 2;
    };
    ASSERT_EQ(walk(s), WalkState::Finished);
    EXPECT_EQ(matches, QStringList({tree + QStringLiteral("/report.txt")}));
    // The tree must be absolute, or the prefix tests in the lambda above would never match.
    EXPECT_TRUE(tree.startsWith(QLatin1Char('/')));
}

TEST_F(Walk, SymbolicLinksAreNeverFollowed) {
    buildTree();
    // A link to ".." would loop forever if it were followed, and the link to "d" would report d's
    // matches a second time.
    ASSERT_EQ(::symlink("..", QFile::encodeName(tree + QStringLiteral("/a/b/loop")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(tree + QStringLiteral("/d")).constData(),
                        QFile::encodeName(tree + QStringLiteral("/a/to-d")).constData()),
              0);
    ASSERT_EQ(
        ::symlink("report.txt", QFile::encodeName(tree + QStringLiteral("/link-report.txt")).constData()), 0);
    ASSERT_EQ(walk(setup({tree})), WalkState::Finished);
    QSet<QString> expected = expectedMatches();
    // The link is a file whose own name contains "report", so it is reported, but it is not
    // followed.
    expected.insert(tree + QStringLiteral("/link-report.txt")); // a link is listed by its own name
    EXPECT_EQ(matchSet(), expected);
    EXPECT_EQ(matches.size(), expected.size());
    EXPECT_FALSE(entered.contains(tree + QStringLiteral("/a/b/loop")));
    EXPECT_FALSE(entered.contains(tree + QStringLiteral("/a/to-d")));
}

TEST_F(Walk, UnreadableFolderIsSkippedAndTheWalkGoesOn) {
    buildTree();
    file(QStringLiteral("locked/report-secret.txt"));
    file(QStringLiteral("zzz/report-after.txt"));
    QDir().mkpath(pending);
    // Open to others, so that the walk below also works as "nobody" when the test runs as root.
    QFile::setPermissions(QFileInfo(home.root()).path(), kOpen);
    for (const char* sub :
         {"", "/a", "/a/b", "/a/b/c", "/d", "/d/e", "/d/e/f", "/d/e/f/g", "/d/e/f/g/h", "/empty", "/zzz"}) {
        QFile::setPermissions(tree + QString::fromUtf8(sub), kOpen);
    }
    QFile::setPermissions(home.work(), kOpen);
    // No permissions at all, so the walk cannot read "locked" and must go on to "zzz".
    QFile::setPermissions(tree + QStringLiteral("/locked"), QFileDevice::Permissions());
    if (::geteuid() == 0) {
        // Under root the pending folder is given to "nobody", so the walk can still write its
        // lists.
        ASSERT_EQ(
            ::chown(QFile::encodeName(pending).constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
    }
    // Starts at Failed so that a walk that never ran cannot pass.
    WalkState state = WalkState::Failed;
    {
        // Privileges are dropped only inside this block.
        Unprivileged nobody;
        if (!nobody.active()) {
            GTEST_SKIP() << "cannot drop privileges";
        }
        state = walk(setup({tree}));
    }
    // Opened again before any assertion can return early, so the folder is open afterwards.
    QFile::setPermissions(tree + QStringLiteral("/locked"), kOpen);
    ASSERT_EQ(state, WalkState::Finished) << error.toStdString();
    QSet<QString> expected = expectedMatches();
    expected.insert(tree + QStringLiteral("/zzz/report-after.txt"));
    EXPECT_EQ(matchSet(), expected);
}

TEST_F(Walk, FolderOnAnotherDeviceIsNotEntered) {
    buildTree();
    file(QStringLiteral("mnt/report-on-usb.txt"));
    file(QStringLiteral("mnt/inner/report-deeper.txt"));
    file(QStringLiteral("zzz/report-after.txt"));
    FolderWalkSetup s = setup({tree});
    const QString mount = tree + QStringLiteral("/mnt");
    // Folders at and under "mnt" report a device one higher than their parent, so the walk treats
    // them as another volume and does not enter them.
    s.deviceId = [mount](const QString& folder, quint64 reported) -> quint64 {
        return folder == mount || folder.startsWith(mount + QLatin1Char('/')) ? reported + 1 : reported;
    };
    ASSERT_EQ(walk(s), WalkState::Finished);
    QSet<QString> expected = expectedMatches();
    expected.insert(tree + QStringLiteral("/zzz/report-after.txt"));
    EXPECT_EQ(matchSet(), expected);
    EXPECT_FALSE(entered.contains(mount));
}

TEST_F(Walk, OddFolderNamesSurviveThePendingLists) {
    // Names holding a line feed, a carriage return and a literal "%0A" must come back unchanged
    // after passing through the pending lists.
    file(QStringLiteral("line\nbreak/report-1.txt"));
    file(QStringLiteral("cr\rand%0A percent/report-2.txt"));
    file(QStringLiteral("plain/report-3.txt"));
    ASSERT_EQ(walk(setup({tree})), WalkState::Finished);
    EXPECT_EQ(matchSet(), QSet<QString>({tree + QStringLiteral("/line\nbreak/report-1.txt"),
                                         tree + QStringLiteral("/cr\rand%0A percent/report-2.txt"),
                                         tree + QStringLiteral("/plain/report-3.txt")}));
}

TEST_F(Walk, StopKeepsTheMatchesSoFarAndPollsAtLeastEverySixteenMilliseconds) {
    // Wide and deep enough for many slices.
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 10; ++j) {
            file(QStringLiteral("f%1/g%2/report-%1-%2.txt").arg(i).arg(j));
        }
    }
    qint64 now = 0;
    QList<qint64> pollTimes;
    FolderWalkSetup s = setup({tree});
    // The clock counts calls, so each reading moves time forward by one step.
    s.clock = [&now] { return ++now; }; // every look at the clock is a millisecond of work
    FolderWalk w(s, NameMatcher(QStringLiteral("report"), MatchMode::NameContains));
    // The poll records the time it ran and asks to stop on its 20th call.
    const WalkState state = w.runToEnd([&] {
        pollTimes << now;
        return pollTimes.size() == 20;
    });
    EXPECT_EQ(state, WalkState::Stopped);
    EXPECT_EQ(pollTimes.size(), 20);
    for (qsizetype i = 1; i < pollTimes.size(); ++i) {
        // No two polls are more than kPollIntervalMs plus one step apart.
        EXPECT_LE(pollTimes[i] - pollTimes[i - 1], FolderWalk::kPollIntervalMs + 1);
    }
    EXPECT_FALSE(matches.isEmpty());
    EXPECT_LT(matches.size(), 200);
    for (const QString& path : matches) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    // A stopped walk leaves its lists, owner-only, until a walk completes.
    const QStringList lists = pendingLists();
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(QFileInfo(pending + QLatin1Char('/') + lists.first()).permissions() & 0x0077,
              QFileDevice::Permissions());
    // A stopped walk stays stopped when run again.
    EXPECT_EQ(w.runSlice(100), WalkState::Stopped);

    matches.clear();
    // A new walk finds all 200 matches and removes the lists that the stopped walk left.
    ASSERT_EQ(walk(setup({tree})), WalkState::Finished);
    EXPECT_EQ(matches.size(), 200);
    EXPECT_TRUE(pendingLists().isEmpty());
}

TEST_F(Walk, SlicesGiveTheSameMatchesAsOneRun) {
    buildTree();
    // Both roots contain "a", so "deep report.pdf" is reported once for each root, in root order.
    ASSERT_EQ(walk(setup({tree, tree + QStringLiteral("/a")}), QStringLiteral("report.pdf"),
                   MatchMode::MatchExtension),
              WalkState::Finished);
    const QStringList oneRun = matches;
    EXPECT_EQ(oneRun, QStringList({tree + QStringLiteral("/a/b/c/deep report.pdf"),
                                   tree + QStringLiteral("/a/b/c/deep report.pdf")}));

    matches.clear();
    qint64 now = 0;
    FolderWalkSetup s = setup({tree, tree + QStringLiteral("/a")});
    s.clock = [&now] { return ++now; };
    FolderWalk w(s, NameMatcher(QStringLiteral("report.pdf"), MatchMode::MatchExtension));
    int slices = 0;
    WalkState state = WalkState::Running;
    // Slices of 3 clock steps each; more than five are needed, and they must give the same ordered
    // list as one run.
    while ((state = w.runSlice(3)) == WalkState::Running) {
        ++slices;
    }
    EXPECT_EQ(state, WalkState::Finished);
    EXPECT_GT(slices, 5);
    EXPECT_EQ(matches, oneRun);
}

TEST_F(Walk, PendingListsThatCannotBeWrittenFailTheWalk) {
    buildTree();
    // The pending folder would lie under a regular file, so it cannot be created and the walk
    // fails with an error text.
    pending = writeFile(home.work() + QStringLiteral("/not-a-folder"), "x") + QStringLiteral("/temp");
    EXPECT_EQ(walk(setup({tree})), WalkState::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Walk, MissingRootOrPseudoFileSystemFindsNothing) {
    // A missing root, an empty root and the pseudo file systems give no matches even for the
    // one-letter search "s".
    const QStringList roots = {tree + QStringLiteral("/absent"), QString(), QStringLiteral("/proc"),
                               QStringLiteral("/proc/self"), QStringLiteral("/sys")};
    EXPECT_EQ(walk(setup(roots), QStringLiteral("s")), WalkState::Finished);
    EXPECT_TRUE(matches.isEmpty()) << matches.first().toStdString();
    EXPECT_FALSE(entered.contains(QStringLiteral("/proc")));
}

// A walk stopped while a look at a folder hung (a dead mount) is abandoned; a newer walk may
// own the pending lists by the time the look returns, so the old one writes nothing more.
TEST_F(Walk, AWalkStoppedWhileALookHungLeavesTheListsAlone) {
    file(QStringLiteral("report.txt"));
    file(QStringLiteral("a/report.txt")); // the one subfolder
    const QString newer = pending + QStringLiteral("/SKI01245BI0.tmp");
    const QByteArray newerList = "/the/newer/walk\r\n";
    FolderWalkSetup s = setup({tree});
    FolderWalk* running = nullptr;
    const QString hanging = tree + QStringLiteral("/a");
    // When the walk looks at "a", the hook stops the walk and writes a newer walk's list in the
    // place a list of this walk would take.
    s.deviceId = [&](const QString& folder, quint64 reported) -> quint64 {
        if (folder == hanging) {
            running->requestStop(); // the user's Stop, and a new search, while this hung
            QFile::remove(newer);
            writeFile(newer, newerList);
        }
        return reported;
    };
    FolderWalk w(s, NameMatcher(QStringLiteral("report"), MatchMode::NameContains));
    running = &w;
    EXPECT_EQ(w.runToEnd(), WalkState::Stopped);
    // The newer list must be untouched after the stopped walk returns.
    EXPECT_EQ(readFile(newer), newerList);
}

// The final message gives the count of matches.
TEST(SearchDone, CountText) {
    EXPECT_EQ(searchDoneText(3), QStringLiteral("Done. Found: 3 matches."));
}
