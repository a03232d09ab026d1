// A strong file with a key file follows one rule in the window and on the command line: the key
// file and the password as they were, an empty password included. Sealed on one side, it opens
// on the other; the command line here is the real executable in the same program folder.
#include <QFile>
#include <QProcess>
#include <QTest>

#include "ProcessTestSupport.h"
#include "mainwindow/dialogs/KeyFileDialog.h"
#include "settings/SettingsTable.h"

namespace ombrel::test {
namespace {

const QString kWrongKey = QStringLiteral("Wrong password or key file, or the file was changed");

struct Executable {
    int status;
    QString err;
};

// `ombrel` with these arguments and this standard input, in the harness's program folder.
Executable runOmbrel(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(OMBREL_BINARY_DIR "/src/app/ombrel"), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// Chooses the key file in its dialog with its whole length, as Open fills it in.
void useKeyFile(ProcessHarness& h, const QString& path) {
    h.trigger("mnuKeyFile");
    auto* dialog = h.window->findChild<KeyFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    keyFileField(dialog)->setText(path);
    keyLengthField(dialog)->setText(QString::number(QFile(path).size()));
    QTest::mouseClick(dialogButton(dialog, "cmdUse"), Qt::LeftButton);
    ASSERT_TRUE(h.action("mnuKeyFile")->isChecked());
}

struct Secret {
    QString password; // in the window's field
    QByteArray line;  // on the command line's standard input
    QByteArray otherLine;
};
const Secret kSecrets[] = {
    {QStringLiteral("pin 4711"), "pin 4711\n", "\n"},
    {QString(), "\n", "pin 4711\n"},
};

TEST(StrongKeyFile, TheCommandLineOpensWhatTheWindowSealed) {
    for (const Secret& secret : kSecrets) {
        SCOPED_TRACE(secret.line.toStdString());
        ProcessHarness h;
        h.store->save(Setting::StrongProtection, true);
        const QString key = h.file(QStringLiteral("my.key"), QByteArray(34, 'k') + "!");
        h.file(QStringLiteral("tax.txt"), "tax papers");
        h.startWith(secret.password);
        useKeyFile(h, key);
        h.select({"tax.txt"});
        h.trigger("mnuEncrypth");
        ASSERT_EQ(h.dataFiles(), QStringList{QStringLiteral("0.zsf")})
            << h.logLines().join(QLatin1Char('\n')).toStdString();

        const QString target = h.work("back.txt");
        const QStringList restore{QStringLiteral("restore"),
                                  QStringLiteral("--key-file"),
                                  key,
                                  QStringLiteral("--output"),
                                  target,
                                  h.folders.data() + QStringLiteral("/0.zsf")};
        const Executable other = runOmbrel(restore, secret.otherLine);
        EXPECT_EQ(other.status, 1);
        EXPECT_TRUE(other.err.contains(kWrongKey)) << other.err.toStdString();
        const Executable same = runOmbrel(restore, secret.line);
        ASSERT_EQ(same.status, 0) << same.err.toStdString();
        EXPECT_EQ(readFile(target), QByteArray("tax papers"));
    }
}

TEST(StrongKeyFile, TheWindowOpensWhatTheCommandLineSealed) {
    for (const Secret& secret : kSecrets) {
        SCOPED_TRACE(secret.line.toStdString());
        ProcessHarness h;
        const QString key = h.file(QStringLiteral("my.key"), QByteArray(34, 'k') + "!");
        const QString plain = h.file(QStringLiteral("letter.txt"), "Dear reader");
        const Executable sealed = runOmbrel(
            {QStringLiteral("protect"), QStringLiteral("--strong"), QStringLiteral("--key-file"), key, plain},
            secret.line);
        ASSERT_EQ(sealed.status, 0) << sealed.err.toStdString();

        MainWindow& w = h.startWith(secret.password.isEmpty() ? QStringLiteral("pin 4711") : QString());
        useKeyFile(h, key);
        ASSERT_TRUE(w.browser().openFolder(h.folders.data()));
        h.clickEntry(QStringLiteral("0.zsf"));
        h.ui.expectInformation(kWrongKey);
        h.trigger("mnuEncrypth");
        EXPECT_FALSE(QFile::exists(h.folders.viewCopy()));

        passwordEditOf(w)->setText(secret.password);
        h.clickEntry(QStringLiteral("0.zsf"));
        h.trigger("mnuEncrypth");
        EXPECT_EQ(readFile(h.folders.viewCopy()), QByteArray("Dear reader"));
    }
}

// A key file that holds fewer than 3 bytes when the run comes (here emptied after Use) is a
// secret anyone can make: nothing is sealed, and the box says why.
TEST(StrongKeyFile, AKeyFileOfFewerThanThreeBytesSealsNothing) {
    ProcessHarness h;
    h.store->save(Setting::StrongProtection, true);
    const QString key = h.file(QStringLiteral("my.key"), QByteArray(34, 'k'));
    h.file(QStringLiteral("tax.txt"), "tax papers");
    h.startWith(QString());
    useKeyFile(h, key);
    writeFile(key, QByteArray());
    h.select({"tax.txt"});
    h.ui.expectCritical(QStringLiteral("The key file ") + key + QStringLiteral(" holds fewer than 3 bytes."));
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(h.dataFiles().isEmpty());
    EXPECT_TRUE(h.tempFiles().isEmpty());
}

} // namespace
} // namespace ombrel::test
