/*
 * Checks the command line through the fixture: protect and restore round trips and their log,
 * status 2 for usage errors and 1 for failed files, key files, share mode, output targets, stored
 * settings and the config file. The last two tests start the built executable as its own process.
 * One checks that the password is read from a pipe. The other checks that SIGINT stops a run part
 * way.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "cli/CliFixture.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

using namespace ombrel;
using namespace ombrel::test;

TEST_F(CommandLine, ProtectThenRestoreLogsLikeTheWindow) {
    const QString plain = file(QStringLiteral("letter.txt"), "Dear reader");
    // The first output gets number 0 in Data, and its log lines match the window's. The source
    // file keeps its content.
    const CliRun protect = run({QStringLiteral("protect"), plain});
    ASSERT_EQ(protect.status, 0) << protect.err.toStdString();
    const QString output = data(QStringLiteral("0.zor"));
    EXPECT_EQ(protect.out,
              (QStringList{QStringLiteral("Selected: 1 file(s)"), QStringLiteral("-------------------"),
                           QStringLiteral(" "), QStringLiteral("Processing: ") + plain,
                           QStringLiteral("Encoding Key"), QStringLiteral("File Saved as: ") + output,
                           QStringLiteral("----- Done -----")}));
    EXPECT_EQ(readFile(plain), QByteArray("Dear reader"));

    // Restoring writes to UData under the output's number with the source's extension, here 0.txt.
    const CliRun restore = run({QStringLiteral("restore"), output});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains(QStringLiteral("File Saved as: ") + udata(QStringLiteral("0.txt"))));
    EXPECT_EQ(readFile(udata(QStringLiteral("0.txt"))), QByteArray("Dear reader"));

    // The same target again is refused and left as it is.
    const CliRun again = run({QStringLiteral("restore"), output});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("not replaced")));
    EXPECT_EQ(readFile(udata(QStringLiteral("0.txt"))), QByteArray("Dear reader"));
}

TEST_F(CommandLine, UsageErrorsExitWithTwo) {
    const QString plain = file(QStringLiteral("a.txt"), "a");
    // Each case is refused before any file is touched: no command, an unknown command, no file, an
    // unknown option, a bad level or key length, --output with two files, and an option with no
    // value.
    const QStringList cases[] = {
        {},
        {QStringLiteral("encrypt"), plain},
        {QStringLiteral("protect")},
        {QStringLiteral("protect"), QStringLiteral("--bogus"), plain},
        {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Uigh"), plain},
        {QStringLiteral("protect"), QStringLiteral("--key-length"), QStringLiteral("8"), plain},
        {QStringLiteral("restore"), QStringLiteral("--output"), QStringLiteral("/tmp/x"), plain, plain},
        {QStringLiteral("protect"), QStringLiteral("--level")},
    };
    for (const QStringList& arguments : cases) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("ombrel: "))) << r.err.toStdString();
    }
    EXPECT_EQ(run({QStringLiteral("protect"), plain}, "\n").status, 2); // empty password
    // None of the refused runs, the empty password included, put anything in Data.
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/Data")).isEmpty());
}

TEST_F(CommandLine, FailuresExitWithOneAndLeaveFilesAlone) {
    const QString plain = file(QStringLiteral("a.txt"), "plain text");
    // The same two-byte .zor file serves two cases: protect refuses it as already protected, and
    // restore rejects it as invalid.
    const QString tooShort = file(QStringLiteral("broken.zor"), "ab");
    const QString empty = file(QStringLiteral("empty.txt"), "");
    struct Case {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{QStringLiteral("protect"), home.work() + QStringLiteral("/missing.txt")},
         QStringLiteral("not found")},
        {{QStringLiteral("protect"), tooShort}, QStringLiteral("already protected")},
        {{QStringLiteral("protect"), empty}, QStringLiteral("empty")},
        {{QStringLiteral("restore"), plain}, QStringLiteral("not a protected file")},
        {{QStringLiteral("restore"), tooShort}, QStringLiteral("Invalid File")},
        {{QStringLiteral("protect"), QStringLiteral("--key-file"), home.work() + QStringLiteral("/nokey"),
          plain},
         QStringLiteral("key file not found")},
    };
    // Each case fails with status 1 and its own message.
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    }
    // After all the failures the sources are unchanged, and neither Data nor UData holds a partial
    // output.
    EXPECT_EQ(readFile(plain), QByteArray("plain text"));
    EXPECT_EQ(readFile(tooShort), QByteArray("ab"));
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/Data")).isEmpty());
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/UData")).isEmpty());

    // One bad file among good ones: the good ones are done, the run reports failure.
    const CliRun mixed = run({QStringLiteral("protect"), plain, empty, file(QStringLiteral("b.txt"), "b")});
    EXPECT_EQ(mixed.status, 1);
    // Two outputs, for a.txt and b.txt; the empty file gets none.
    EXPECT_EQ(QDir(home.root() + QStringLiteral("/Data")).entryList(QDir::Files).size(), 2);
}

TEST_F(CommandLine, KeyFileShareAndOutput) {
    const QString plain = file(QStringLiteral("photo.jpeg"), QByteArray(5000, 'p'));
    const QString key = file(QStringLiteral("my.key"), QByteArray(300, 'k') + "tail");
    const QStringList keyArgs = {QStringLiteral("--key-file"), key, QStringLiteral("--level"),
                                 QStringLiteral("Vigh")};

    // The input is empty, so with a key file the run reads no password.
    const CliRun withKey = run(QStringList{QStringLiteral("protect")} + keyArgs + QStringList{plain}, "");
    ASSERT_EQ(withKey.status, 0) << withKey.err.toStdString();
    // --output restores to the given path, even though its extension differs from the source's
    // .jpeg.
    const QString target = home.work() + QStringLiteral("/back.jpg");
    const CliRun back =
        run(QStringList{QStringLiteral("restore")} + keyArgs +
                QStringList{QStringLiteral("--output"), target, data(QStringLiteral("0.zor"))},
            "");
    ASSERT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(readFile(target), readFile(plain));

    // Share mode also runs with empty input. It writes an .isf output under the next number, 1.
    const CliRun share = run({QStringLiteral("protect"), QStringLiteral("--share"), plain}, "");
    ASSERT_EQ(share.status, 0) << share.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("1.isf"))));
    const CliRun shareBack =
        run({QStringLiteral("restore"), QStringLiteral("--share"), data(QStringLiteral("1.isf"))}, "");
    ASSERT_EQ(shareBack.status, 0) << shareBack.err.toStdString();
    // The share restore names its file 1.jpe, not 1.jpeg.
    EXPECT_EQ(readFile(udata(QStringLiteral("1.jpe"))), readFile(plain));

    // The share key is a setting: another text does not open the file.
    SettingsStore().save(QStringLiteral("ShareKeyText"), QStringLiteral("another shared key text"));
    QFile::remove(udata(QStringLiteral("1.jpe")));
    const CliRun otherKey =
        run({QStringLiteral("restore"), QStringLiteral("--share"), data(QStringLiteral("1.isf"))}, "");
    // The restore may fail, or it may succeed with different bytes. Only getting the original
    // content back would fail this check.
    EXPECT_FALSE(otherKey.status == 0 && readFile(udata(QStringLiteral("1.jpe"))) == readFile(plain));
}

TEST_F(CommandLine, StoredSettingsAndConfigFileApply) {
    {
        // The store is filled in its own scope, so this object is gone before the run opens the
        // store itself.
        SettingsStore store;
        store.writeFirstRunDefaults();
        store.save(QStringLiteral("DefaultLevel"), QStringLiteral("Low"));
        store.save(QStringLiteral("PrsrvName"), QStringLiteral("1"));
        store.save(QStringLiteral("PrsrvChars"), QStringLiteral("0"));
    }
    // The config file sets the default extension to pxp. With PrsrvName on, the output below keeps
    // the source's base name.
    writeFile(home.root() + QStringLiteral("/Config/ombrel.cfg"),
              ";Ombrel Settings\r\n;Do Not Remove\r\n/\r\nDefExt=pxp\r\n");
    const QString plain = file(QStringLiteral("notes.md"), "# notes");
    ASSERT_EQ(run({QStringLiteral("protect"), plain}).status, 0);
    const QString output = data(QStringLiteral("notes.pxp"));
    ASSERT_TRUE(QFileInfo::exists(output));
    // Protected at the stored level "Low": restoring at "High" does not give the text back.
    const CliRun high =
        run({QStringLiteral("restore"), QStringLiteral("--level"), QStringLiteral("High"), output});
    EXPECT_FALSE(high.status == 0 && readFile(udata(QStringLiteral("notes.md"))) == QByteArray("# notes"));
    QFile::remove(udata(QStringLiteral("notes.md")));
    // Restoring with no --level uses the stored level and gives the text back under its original
    // name.
    ASSERT_EQ(run({QStringLiteral("restore"), output}).status, 0);
    EXPECT_EQ(readFile(udata(QStringLiteral("notes.md"))), QByteArray("# notes"));
}

TEST_F(CommandLine, ExecutableReadsThePasswordFromStandardInput) {
    const QString plain = file(QStringLiteral("doc.txt"), "content");
    QProcess process;
    // Uses the built executable, whose password comes from a pipe instead of the fixture's stream.
    process.start(QStringLiteral(OMBREL_BINARY_DIR "/src/app/ombrel"), {QStringLiteral("protect"), plain});
    ASSERT_TRUE(process.waitForStarted());
    process.write("pass word\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("File Saved as: ") + data(QStringLiteral("0.zor"))));
    // The password is never echoed to standard output.
    EXPECT_FALSE(out.contains(QStringLiteral("pass word")));
}

TEST_F(CommandLine, InterruptStopsTheFileAndLeavesNothingBehind) {
    // A large sparse file reads fast but takes long enough to be interrupted part way.
    const QString big = home.work() + QStringLiteral("/big.bin");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(5) << 29)); // 2.5 GiB
    }
    QProcess process;
    process.start(QStringLiteral(OMBREL_BINARY_DIR "/src/app/ombrel"), {QStringLiteral("protect"), big});
    ASSERT_TRUE(process.waitForStarted());
    process.write("pw\n");
    process.closeWriteChannel();
    QByteArray out;
    // Reads output until the big file's line appears, so the signal lands while that file is being
    // worked on. It stops if no output comes for ten seconds.
    while (!out.contains("Processing: ") && process.waitForReadyRead(10000)) {
        out += process.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("Processing: "));
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(30000));
    out += process.readAllStandardOutput();
    // An interrupted run exits with status 1 and logs the abort.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(out.contains("Aborted by user")) << out.toStdString();
    // Hidden entries are listed too, so no temporary or partial file may remain in Data.
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
