#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/SafeOutputFile.h"
#include "files/StaleTemporaries.h"
#include "settings/ProgramFolders.h"
#include "support/TempHome.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

int refuseUnsupported(const char*, const char*) {
    errno = EINVAL;
    return -1;
}
int refuseNotPermitted(const char*, const char*) {
    errno = EPERM;
    return -1;
}
int realRenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int realLink(const char* from, const char* to) {
    return ::link(from, to);
}

// Puts the real system calls back when a test ends.
class ScopedCommitCalls {
public:
    explicit ScopedCommitCalls(const CommitCalls& calls) : saved_(commitCalls()) { commitCalls() = calls; }
    ~ScopedCommitCalls() { commitCalls() = saved_; }

private:
    CommitCalls saved_;
};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Every way a commit can name the file: an existing target is never replaced (two runs must
// not overwrite each other's output while both report success), and a file system that can
// neither rename without replacing nor link is a failure, never a check followed by a rename.
TEST(SafeOutputFile, CommitNeverReplacesAnExistingFile) {
    const struct {
        const char* name;
        bool unnamed;
        int (*renameNoReplace)(const char*, const char*);
        int (*link)(const char*, const char*);
        bool targetExists;
        bool committed;
        bool reportsTaken; // the commit can tell that the name was taken
    } cases[] = {
        {"unnamed file", true, realRenameNoReplace, realLink, false, true, false},
        {"unnamed file, target exists", true, realRenameNoReplace, realLink, true, false, true},
        {"rename without replacing", false, realRenameNoReplace, realLink, false, true, false},
        {"rename without replacing, target exists", false, realRenameNoReplace, realLink, true, false, true},
        {"hard link only", false, refuseUnsupported, realLink, false, true, false},
        {"hard link only, target exists", false, refuseUnsupported, realLink, true, false, true},
        {"neither", false, refuseUnsupported, refuseNotPermitted, false, false, false},
        {"neither, target exists", false, refuseUnsupported, refuseNotPermitted, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const QString folder = home.work();
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/out.zor");
        if (c.targetExists) {
            writeFile(target, "theirs");
        }
        const ScopedCommitCalls calls({c.renameNoReplace, c.link, c.unnamed});
        {
            SafeOutputFile out(folder);
            ASSERT_TRUE(out.open());
            EXPECT_EQ(out.temporaryPath().isEmpty(), c.unnamed);
            ASSERT_TRUE(out.write("mine", 4));
            const Status committed = out.commit(target, Existing::Keep);
            EXPECT_EQ(bool(committed), c.committed);
            EXPECT_EQ(out.targetExisted(), c.reportsTaken);
        }
        const QByteArray expected = c.committed      ? QByteArray("mine")
                                    : c.targetExists ? QByteArray("theirs")
                                                     : QByteArray();
        EXPECT_EQ(readFile(target), expected);
        // Nothing else is left in the folder.
        EXPECT_EQ(entries(folder),
                  expected.isEmpty() ? QStringList() : QStringList{QStringLiteral("out.zor")});
    }
}

// A target taken at commit time leaves the output open, so it can go under another name.
TEST(SafeOutputFile, TakenTargetCanBeCommittedUnderAnotherName) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        TempHome home;
        QDir().mkpath(home.work());
        const ScopedCommitCalls calls({realRenameNoReplace, realLink, unnamed});
        const QString taken = writeFile(home.work() + QStringLiteral("/1.zor"), "theirs");
        SafeOutputFile out(home.work());
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("mine", 4));
        EXPECT_FALSE(out.commit(taken, Existing::Keep));
        ASSERT_TRUE(out.targetExisted());
        ASSERT_TRUE(out.commit(home.work() + QStringLiteral("/2.zor"), Existing::Keep));
        EXPECT_EQ(readFile(taken), QByteArray("theirs"));
        EXPECT_EQ(readFile(home.work() + QStringLiteral("/2.zor")), QByteArray("mine"));
        // Replacing is still possible when asked for.
        SafeOutputFile again(home.work());
        ASSERT_TRUE(again.open());
        ASSERT_TRUE(again.write("new", 3));
        ASSERT_TRUE(again.commit(taken, Existing::Replace));
        EXPECT_EQ(readFile(taken), QByteArray("new"));
        EXPECT_EQ(entries(home.work()).size(), 2);
    }
}

// Start-up removes what killed runs left (a named temporary file nobody holds) and leaves a
// file another live run is writing, other files and links alone.
TEST(StaleTemporaries, OnlyAbandonedOutputsAreRemoved) {
    TempHome home;
    const ProgramFolders folders(home.root());
    folders.createFolders();
    const QString abandoned[] = {folders.data() + QStringLiteral("/.ombrel-aB3dEf.part"),
                                 folders.udata() + QStringLiteral("/.ombrel-x1.part"),
                                 folders.temp() + QStringLiteral("/.ombrel-y2.part"),
                                 folders.root() + QStringLiteral("/.ombrel-r3.part"),
                                 folders.config() + QStringLiteral("/.ombrel-c4.part")};
    for (const QString& path : abandoned) {
        writeFile(path, "half a file");
    }
    const QString ours = writeFile(folders.data() + QStringLiteral("/1.zor"), "kept");
    const QString elsewhere = writeFile(home.work() + QStringLiteral("/.ombrel-z.part"), "not ours to clean");
    const QString link = folders.data() + QStringLiteral("/.ombrel-link.part");
    ASSERT_TRUE(QFile::link(elsewhere, link));

    const ScopedCommitCalls calls({realRenameNoReplace, realLink, false});
    SafeOutputFile live(folders.data());
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(live.write("running", 7));

    EXPECT_EQ(removeStaleTemporaries(folders), 5);
    for (const QString& path : abandoned) {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(live.temporaryPath()));
    EXPECT_TRUE(QFile::exists(ours));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(elsewhere), QByteArray("not ours to clean"));
    ASSERT_TRUE(live.commit(folders.data() + QStringLiteral("/2.zor"), Existing::Keep));
}
