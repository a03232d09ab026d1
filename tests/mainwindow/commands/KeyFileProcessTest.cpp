// A key file chosen in its dialog protects and restores through the Standard Process, with
// no password typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ProcessTestSupport.h"
#include "mainwindow/dialogs/KeyFileDialog.h"

namespace ombrel::test {
namespace {

// Sets the key file and a length of 64 in the dialog and presses Use before setting the level, so
// the level Use chooses is replaced by the one under test.
void useKeyFile(ProcessHarness& h, const QString& path, const QString& level) {
    h.trigger("mnuKeyFile");
    auto* dialog = h.window->findChild<KeyFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    keyFileField(dialog)->setText(path);
    keyLengthField(dialog)->setText(QStringLiteral("64"));
    QTest::mouseClick(dialogButton(dialog, "cmdUse"), Qt::LeftButton);
    ASSERT_TRUE(h.action("mnuKeyFile")->isChecked());
    h.setLevel(level);
}

// For each of three levels, a fresh window protects letter.txt with the key file alone, producing
// one data file and leaving the plain file unchanged, then restores that data file, which gives
// back the original bytes and keeps the protected file.
TEST(KeyFileProcess, ProtectsAndRestoresWithTheKeyFileAlone) {
    const QByteArray content = "written with a key file";
    for (const QString& level : {QStringLiteral("High"), QStringLiteral("Uigh"), QStringLiteral("Vigh")}) {
        ProcessHarness h;
        // A 303-byte key: 300 'q' bytes followed by "end".
        const QString key = h.file(QStringLiteral("my.key"), QByteArray(300, 'q') + "end");
        h.file(QStringLiteral("letter.txt"), content);
        MainWindow& w = h.startWith(QString(), QStringLiteral("High"));
        useKeyFile(h, key, level);

        h.select({"letter.txt"});
        h.trigger("mnuEncrypth");
        // On failure the whole log is printed to show where the run stopped.
        ASSERT_EQ(h.dataFiles().size(), 1) << h.logLines().join(QLatin1Char('\n')).toStdString();
        const QString protectedPath = h.folders.data() + QLatin1Char('/') + h.dataFiles().first();
        EXPECT_TRUE(h.logLines().contains(QStringLiteral("Text Key test passed")));
        EXPECT_EQ(readFile(h.work("letter.txt")), content);

        // The protected file goes back through the window, still without a password.
        ASSERT_TRUE(w.browser().openFolder(h.folders.data()));
        // The same command applied to the selected protected file restores it.
        h.clickEntry(h.dataFiles().first());
        h.trigger("mnuEncrypth");
        EXPECT_EQ(readFile(h.folders.viewCopy()), content) << level.toStdString();
        EXPECT_TRUE(QFile::exists(protectedPath));
    }
}

} // namespace
} // namespace ombrel::test
