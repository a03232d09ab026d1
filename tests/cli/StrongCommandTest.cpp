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
    // The strong format writes .zsf, numbered from 0 in the Data folder.
    const QString sealed = data(QStringLiteral("0.zsf"));
    EXPECT_TRUE(protect.out.contains(QStringLiteral("File Saved as: ") + sealed));
    // No "Encoding Key" line is printed for a strong file.
    EXPECT_FALSE(protect.out.contains(QStringLiteral("Encoding Key")));

    // Restoring with --level Low still succeeds, and the output goes to UData as 0.txt.
    const CliRun restore =
        run({QStringLiteral("restore"), QStringLiteral("--level"), QStringLiteral("Low"), sealed});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_EQ(readFile(udata(QStringLiteral("0.txt"))), QByteArray("Dear reader"));

    // Known by its first bytes under any name.
    const QString renamed = home.work() + QStringLiteral("/copy.bin");
    // The copy has a .bin name, so only the file's content can tell the restore that it is strong.
    ASSERT_TRUE(QFile::copy(sealed, renamed));
    const QString target = home.work() + QStringLiteral("/again.txt");
    const CliRun byMagic = run({QStringLiteral("restore"), QStringLiteral("--output"), target, renamed});
    ASSERT_EQ(byMagic.status, 0) << byMagic.err.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("Dear reader"));

    // An empty file has nothing to transform, but the strong format keeps it.
    const QString empty = file(QStringLiteral("empty.txt"), "");
    // Protecting an empty file with --strong succeeds. The second strong output is 1.zsf, and it
    // restores to an empty 0-byte 1.txt.
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--strong"), empty}).status, 0);
    ASSERT_EQ(run({QStringLiteral("restore"), data(QStringLiteral("1.zsf"))}).status, 0);
    EXPECT_EQ(readFile(udata(QStringLiteral("1.txt"))), QByteArray());
}

TEST_F(CommandLine, StrongFilesThatDoNotProveThemselvesExitWithOne) {
    // 200000 bytes. Flipping bit 0x20 of byte 100000 changes a single bit in the middle of the
    // sealed file.
    const QString plain = file(QStringLiteral("scan.png"), QByteArray(200000, 's'));
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--strong"), plain}).status, 0);
    const QByteArray sealed = readFile(data(QStringLiteral("0.zsf")));
    QByteArray flipped = sealed;
    flipped[100000] = char(flipped[100000] ^ 0x20);
    const QString changed = file(QStringLiteral("changed.zsf"), flipped);
    // Keeps only the first 65642 bytes of the sealed file.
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
        // The message must hold the reason, ": " and the file's path.
        EXPECT_TRUE(r.err.contains(c.error + QStringLiteral(": ") + c.path)) << r.err.toStdString();
    }
    // No failed restore may leave anything in UData.
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/UData")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(CommandLine, TheStoredOptionMakesStrongFilesAndShareStaysClassic) {
    const QString plain = file(QStringLiteral("a.txt"), "a");
    // --strong and --share together are a usage error with status 2.
    EXPECT_EQ(
        run({QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--share"), plain}).status,
        2);
    {
        // The store lives only in this block, which ends before the next run starts.
        SettingsStore store;
        store.writeFirstRunDefaults();
        store.save(Setting::StrongProtection, true);
    }
    ASSERT_EQ(run({QStringLiteral("protect"), plain}).status, 0);
    // With the stored option and no --strong flag, protect still writes a .zsf file.
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("0.zsf"))));
    // --share stays classic even with the stored option on, and with empty input its output is
    // 1.isf.
    ASSERT_EQ(run({QStringLiteral("protect"), QStringLiteral("--share"), plain}, "").status, 0);
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("1.isf"))));
}

namespace {

// OMBREL_TEST_DATA is a string literal, so the path is joined at compile time.
QString katFixture(const char* name) {
    return QStringLiteral(OMBREL_TEST_DATA "/strong/") + QLatin1String(name);
}

} // namespace

// With --key-file the password line is read too and a strong file keeps it: the key file and
// the password as they were open it, an empty line (or none) meaning no password.
TEST_F(CommandLine, AStrongFileWithAKeyFileNeedsThePasswordLineAsItWas) {
    const QString key = file(QStringLiteral("my.key"), QByteArray(34, 'k'));
    const QString plain = file(QStringLiteral("letter.txt"), "Dear reader");
    const QString wrongKey = QStringLiteral("Wrong password or key file, or the file was changed");
    // The target is removed first, so a file left by an earlier call can't pass as a result. The
    // lambda returns the restored bytes on success and standard error otherwise, so a single
    // comparison covers both outcomes.
    const auto restoreWith = [&](const QStringList& keyArguments, const QString& sealed,
                                 const std::string& line) {
        const QString target = home.work() + QStringLiteral("/back.txt");
        QFile::remove(target);
        const CliRun r = run(QStringList{QStringLiteral("restore")} + keyArguments +
                                 QStringList{QStringLiteral("--output"), target, sealed},
                             line);
        return r.status == 0 ? readFile(target) : r.err.toUtf8();
    };
    const QStringList keyFile{QStringLiteral("--key-file"), key};
    const QStringList protectArguments =
        QStringList{QStringLiteral("protect"), QStringLiteral("--strong")} + keyFile + QStringList{plain};

    // Sealed with the key file and "pin" as the password, it becomes 0.zsf.
    ASSERT_EQ(run(protectArguments, "pin\n").status, 0);
    const QString withPin = data(QStringLiteral("0.zsf"));
    EXPECT_TRUE(restoreWith(keyFile, withPin, "\n").contains(wrongKey.toUtf8()));
    // "pIn" fails, so the password line is compared with its letter case.
    EXPECT_TRUE(restoreWith(keyFile, withPin, "pIn\n").contains(wrongKey.toUtf8()));
    EXPECT_EQ(restoreWith(keyFile, withPin, "pin\n"), QByteArray("Dear reader"));

    // An empty line and no input at all both mean no password.
    ASSERT_EQ(run(protectArguments, "\n").status, 0);
    // Sealed with the key file and an empty line, it becomes 1.zsf.
    const QString withoutPin = data(QStringLiteral("1.zsf"));
    EXPECT_TRUE(restoreWith(keyFile, withoutPin, "pin\n").contains(wrongKey.toUtf8()));
    EXPECT_EQ(restoreWith(keyFile, withoutPin, "\n"), QByteArray("Dear reader"));
    // No input at all opens the file just as an empty line does.
    EXPECT_EQ(restoreWith(keyFile, withoutPin, ""), QByteArray("Dear reader"));

    // Files sealed before with a key file and a password, or a key file alone, open as they did.
    const QStringList katKey{QStringLiteral("--key-file"), katFixture("kat.key")};
    // Fixture files sealed beforehand must still open with their key file and password line.
    EXPECT_EQ(restoreWith(katKey, katFixture("key-and-password.zsf"), "pin 4711\n"),
              QByteArray("known answer with a key file and a password\n"));
    // --key-length 40 makes the restore use only the first 40 bytes of the key file, as the
    // expected text says.
    EXPECT_EQ(restoreWith(katKey + QStringList{QStringLiteral("--key-length"), QStringLiteral("40")},
                          katFixture("key-only.zsf"), "\n"),
              QByteArray("known answer with the first 40 bytes of a key file and no password\n"));
}

// A key file of fewer than 3 counted bytes would seal under a secret anyone can make.
TEST_F(CommandLine, AStrongFileIsNotSealedWithFewerThanThreeKeyFileBytes) {
    const QString plain = file(QStringLiteral("letter.txt"), "Dear reader");
    const QString empty = file(QStringLiteral("empty.key"), "");
    const QString key = file(QStringLiteral("my.key"), QByteArray(34, 'k'));
    const QString tooShort = QStringLiteral("The key length must be at least 3 bytes.");
    struct Case {
        QStringList keyArguments;
        std::string line;
    } cases[] = {
        {{QStringLiteral("--key-file"), empty}, ""},
        {{QStringLiteral("--key-file"), empty}, "pin\n"},
        {{QStringLiteral("--key-file"), key, QStringLiteral("--key-length"), QStringLiteral("2")}, ""},
        {{QStringLiteral("--key-file"), key, QStringLiteral("--key-length"), QStringLiteral("1")}, "pin\n"},
    };
    // Every row must fail with status 1 and the length message, and the Data folder must stay
    // empty. The rows use an empty key file, with or without a password, and a 34-byte key cut to
    // 2 or 1 bytes by --key-length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyArguments.join(QLatin1Char(' ')).toStdString() + " / " + c.line);
        const CliRun r = run(QStringList{QStringLiteral("protect"), QStringLiteral("--strong")} +
                                 c.keyArguments + QStringList{plain},
                             c.line);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(tooShort)) << r.err.toStdString();
        // No save line may be printed for the file that would have been sealed.
        EXPECT_FALSE(r.out.contains(QStringLiteral("File Saved as: ") + data(QStringLiteral("0.zsf"))));
        EXPECT_TRUE(
            QDir(home.root() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// The password line is read with a key file for strong files; a classic file does not take it,
// and a user who typed one is told so, once.
TEST_F(CommandLine, AClassicFileWithAKeyFileSaysOnceThatThePasswordIsNotUsed) {
    const QString key = file(QStringLiteral("my.key"), QByteArray(34, 'k'));
    const QStringList files{file(QStringLiteral("a.txt"), "a text"), file(QStringLiteral("b.txt"), "b text")};
    const QString warning = QStringLiteral("takes the key file alone, not the password");
    const QStringList arguments =
        QStringList{QStringLiteral("protect"), QStringLiteral("--key-file"), key} + files;

    const CliRun typed = run(arguments, "pin\n");
    ASSERT_EQ(typed.status, 0) << typed.err.toStdString();
    // Two files are protected, yet the warning appears exactly once.
    EXPECT_EQ(typed.err.count(warning), 1) << typed.err.toStdString();
    const CliRun none = run(arguments, "\n");
    ASSERT_EQ(none.status, 0) << none.err.toStdString();
    // An empty password line gives no warning.
    EXPECT_FALSE(none.err.contains(warning));
    // Whatever the password line, the key file alone opens a classic file.
    const CliRun back =
        run({QStringLiteral("restore"), QStringLiteral("--key-file"), key, data(QStringLiteral("0.zor"))},
            "anything\n");
    // A classic file made with the key file alone opens whatever password line is given.
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    // The first protected file, a.txt, comes back as 0.txt in UData.
    EXPECT_EQ(readFile(udata(QStringLiteral("0.txt"))), QByteArray("a text"));
}
