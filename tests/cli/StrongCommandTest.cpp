// The strong format on the command line: --strong, the stored option, and exit status 1 with
// the reason for every file that does not prove itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/CliFixture.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

using namespace ombrel;
using namespace ombrel::test;

TEST_F(CommandLine, StrongProtectAndRestore) {
    const QString plain = file(QStringLiteral("letter.txt"), "Dear reader");
    const CliRun protect = run({QStringLiteral("protect"), QStringLiteral("--strong"), plain});
    ASSERT_EQ(protect.status, 0) << protect.err.toStdString();
    const QString sealed = data(QStringLiteral("0.zsf"));
    EXPECT_TRUE(protect.out.contains(QStringLiteral("File Saved as: ") + sealed));
    EXPECT_FALSE(protect.out.contains(QStringLiteral("Encoding Key")));

    const CliRun restore =
        run({QStringLiteral("restore"), QStringLiteral("--level"), QStringLiteral("Low"), sealed});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_EQ(readFile(udata(QStringLiteral("0.txt"))), QByteArray("Dear reader"));

    // Known by its first bytes under any name.
    const QString renamed = home.work() + QStringLiteral("/copy.bin");
    ASSERT_TRUE(QFile::copy(sealed, renamed));
    const QString target = home.work() + QStringLiteral("/again.txt");
    const CliRun byMagic = run({QStringLiteral("restore"), QStringLiteral("--output"), target, renamed});
    ASSERT_EQ(byMagic.status, 0) << byMagic.err.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("Dear reader"));

    // An empty file has nothing to transform, but the strong format keeps it.
    const QString empty = file(QStringLiteral("empty.txt"), "");
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--strong"), empty}).status, 0);
    ASSERT_EQ(run({QStringLiteral("restore"), data(QStringLiteral("1.zsf"))}).status, 0);
    EXPECT_EQ(readFile(udata(QStringLiteral("1.txt"))), QByteArray());
}

TEST_F(CommandLine, StrongFilesThatDoNotProveThemselvesExitWithOne) {
    const QString plain = file(QStringLiteral("scan.png"), QByteArray(200000, 's'));
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--strong"), plain}).status, 0);
    const QByteArray sealed = readFile(data(QStringLiteral("0.zsf")));
    QByteArray flipped = sealed;
    flipped[100000] = char(flipped[100000] ^ 0x20);
    const QString changed = file(QStringLiteral("changed.zsf"), flipped);
    const QString cut = file(QStringLiteral("cut.zsf"), sealed.left(65536 + 90 + 16));
    struct Case {
        QString path;
        std::string password;
        QString error;
    } cases[] = {
        {data(QStringLiteral("0.zsf")), "wrong\n",
         QStringLiteral("Wrong password or key file, or the file was changed")},
        {changed, "secret\n", QStringLiteral("Wrong password or key file, or the file was changed")},
        {cut, "secret\n", QStringLiteral("The file is incomplete")},
    };
    for (const Case& c : cases) {
        const CliRun r = run({QStringLiteral("restore"), c.path}, c.password);
        EXPECT_EQ(r.status, 1) << c.path.toStdString();
        EXPECT_TRUE(r.err.contains(c.error + QStringLiteral(": ") + c.path)) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/UData")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(CommandLine, TheStoredOptionMakesStrongFilesAndShareStaysClassic) {
    const QString plain = file(QStringLiteral("a.txt"), "a");
    EXPECT_EQ(
        run({QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--share"), plain}).status,
        2);
    {
        SettingsStore store;
        store.writeFirstRunDefaults();
        store.save(Setting::StrongProtection, true);
    }
    ASSERT_EQ(run({QStringLiteral("protect"), plain}).status, 0);
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("0.zsf"))));
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--share"), plain}, "").status, 0);
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("1.isf"))));
}
