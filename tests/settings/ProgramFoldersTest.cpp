// Where the program keeps its folders: portable beside the executable, chosen by OMBREL_HOME,
// or per user when installed, with the shipped assets found relative to the executable.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/ProgramFolders.h"
#include "support/TempHome.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class Folders : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return dir.path() + relative; }
    // A folder laid out like an install prefix: bin/ombrel and share/ombrel/<assets>.
    void installLayout() {
        QDir().mkpath(at(QStringLiteral("/usr/bin")));
        writeFile(at(QStringLiteral("/usr/share/ombrel/filetypes.dat")), "Text|txt\n");
        writeFile(at(QStringLiteral("/usr/share/ombrel/Help/help.html")), "<p>help</p>");
    }
    // A build tree or portable copy: the assets stand beside the executable.
    void portableLayout() { writeFile(at(QStringLiteral("/portable/filetypes.dat")), "Text|txt\n"); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Folders, ChoiceFollowsHomeAndWhatTheExecutablesFolderHolds) {
    installLayout();
    portableLayout();
    const QString userData = at(QStringLiteral("/home/.local/share/ombrel"));
    struct Case {
        const char* what;
        QString home;
        QString executableFolder;
        QString root;
        QString assets;
        bool perUser;
    } cases[] = {
        {"portable copy",
         {},
         at(QStringLiteral("/portable")),
         at(QStringLiteral("/portable")),
         at(QStringLiteral("/portable")),
         false},
        {"installed",
         {},
         at(QStringLiteral("/usr/bin")),
         userData,
         at(QStringLiteral("/usr/share/ombrel")),
         true},
        {"home over an install", at(QStringLiteral("/chosen")), at(QStringLiteral("/usr/bin")),
         at(QStringLiteral("/chosen")), at(QStringLiteral("/usr/share/ombrel")), false},
        {"home over a portable copy", at(QStringLiteral("/chosen")), at(QStringLiteral("/portable")),
         at(QStringLiteral("/chosen")), at(QStringLiteral("/portable")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolders folders = ProgramFolders::choose(c.home, c.executableFolder, userData);
        EXPECT_EQ(folders.root(), c.root);
        EXPECT_EQ(folders.assetFolder(), c.assets);
        EXPECT_EQ(folders.isPerUser(), c.perUser);
        EXPECT_EQ(folders.data(), c.root + QStringLiteral("/Data"));
    }
}

TEST_F(Folders, AssetsComeFromTheProgramFolderFirstThenFromTheInstall) {
    installLayout();
    const ProgramFolders folders =
        ProgramFolders::choose({}, at(QStringLiteral("/usr/bin")), at(QStringLiteral("/user")));
    const QString help = QStringLiteral("/Help/help.html");
    EXPECT_EQ(folders.asset(help), at(QStringLiteral("/usr/share/ombrel/Help/help.html")));
    // A file the program folder has of its own wins over the shipped one.
    writeFile(folders.path(QStringLiteral("/filetypes.dat")), "Mine|abc\n");
    EXPECT_EQ(folders.asset(QStringLiteral("/filetypes.dat")),
              folders.path(QStringLiteral("/filetypes.dat")));
    // Missing everywhere: the program folder's path, so that the caller reports that name.
    EXPECT_EQ(folders.asset(QStringLiteral("/sounds/s1.wav")),
              folders.path(QStringLiteral("/sounds/s1.wav")));
}

TEST_F(Folders, PerUserFoldersAreMadeOnFirstStartForTheOwnerOnly) {
    installLayout();
    const ProgramFolders folders = ProgramFolders::choose({}, at(QStringLiteral("/usr/bin")),
                                                          at(QStringLiteral("/home/.local/share/ombrel")));
    ASSERT_FALSE(QFileInfo::exists(folders.root()));
    folders.createFolders();
    EXPECT_EQ(QFileInfo(folders.root()).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::WriteOther |
                   QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(folders.root()).permissions().testFlag(QFile::WriteOwner));
    for (const QString& folder : {folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
}
