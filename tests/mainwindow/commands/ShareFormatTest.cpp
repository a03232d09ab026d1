// The Internet Share Format run: share key, "High" for the run only, key-file mode off,
// timing per file and empty files skipped.
#include <QProgressBar>

#include "ProcessTestSupport.h"
#include "mainwindow/infobox/InfoBox.h"

namespace ombrel::test {
namespace {

// Each read adds stepMs and returns the new total. The shared_ptr lets every copy of the returned
// function share one counter: the first read gives 2000 and the next 4000, a difference of 2000
// ms, which prints as "0:0:2".
ProcessRun::Clock steppingClock(qint64 stepMs) {
    auto now = std::make_shared<qint64>(0);
    return [now, stepMs] { return *now += stepMs; };
}

TEST(ShareFormat, ProtectsAtHighWithTheShareKeyAndPutsTheLevelBack) {
    ProcessHarness h;
    const QString a = h.file(QStringLiteral("a.txt"), "first shared");
    // An empty file is logged as "Failed to open file" and skipped, and the run goes on to c.jpeg.
    const QString b = h.file(QStringLiteral("b.bin"), QByteArray());
    const QString c = h.file(QStringLiteral("c.jpeg"), "third shared");
    // The share run needs no password, and it starts at Low to show that High is used only for the
    // run.
    MainWindow& w = h.startWith(QString(), QStringLiteral("Low")); // no password needed
    // The menu entry and the info box indicator are both set, so the test can check that the run
    // switches both off.
    h.action("mnuKeyFile")->setChecked(true);
    infoBoxOf(w)->setIndicator(Indicator::KeyFile, true);
    h.action("mnuClockIt")->setChecked(true);
    // The clock is set before the trigger, since the run reads it per file.
    h.run()->setClock(steppingClock(2'000));
    h.select({"a.txt", "b.bin", "c.jpeg"});

    // What the run looks like while the engine works.
    QStringList levels;
    bool shareMarked = true;
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    // Every progress step records the level in force and whether the ISF entry is checked;
    // together they show the run's state while the engine works.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int) {
        levels << w.session().currentLevel();
        shareMarked = shareMarked && h.action("mnuISF")->isChecked();
    });
    h.trigger("mnuISF");

    const QStringList data = h.dataFiles();
    ASSERT_EQ(data.size(), 2);
    for (const QString& name : data) {
        // Outputs take the .isf extension.
        EXPECT_TRUE(name.endsWith(QStringLiteral(".isf"))) << name.toStdString();
    }
    const QString first = h.folders.data() + QLatin1Char('/') + data.at(0);
    const QString third = h.folders.data() + QLatin1Char('/') + data.at(1);
    EXPECT_EQ(h.steadyLog(),
              QStringList({QStringLiteral("Processing: ") + a, QStringLiteral("File Saved as: ") + first,
                           QStringLiteral("A share-format (.isf) file is not protected: any copy of "
                                          "Ombrel opens it, whatever the password."),
                           a + QStringLiteral(" Processed in: 0:0:2. SL: High"),
                           QStringLiteral("Processing: ") + b, QStringLiteral("Failed to open file"),
                           QStringLiteral("Processing: ") + c, QStringLiteral("File Saved as: ") + third,
                           c + QStringLiteral(" Processed in: 0:0:2. SL: High"),
                           QStringLiteral("----- Done -----")}));
    // Restored with an empty password at High; the last argument marks the file as share format.
    EXPECT_EQ(h.restoredBytes(first, QString(), QStringLiteral("High"), true), QByteArray("first shared"));
    EXPECT_EQ(h.restoredBytes(third, QString(), QStringLiteral("High"), true), QByteArray("third shared"));

    ASSERT_FALSE(levels.isEmpty());
    // Every recorded level was High.
    EXPECT_EQ(levels.filter(QStringLiteral("High")).size(), levels.size());
    EXPECT_TRUE(shareMarked);
    // The level and the level chooser go back to Low after the run.
    EXPECT_EQ(w.session().currentLevel(), QStringLiteral("Low"));
    EXPECT_EQ(levelChooserOf(w)->text(), QStringLiteral("Low"));
    EXPECT_FALSE(h.action("mnuISF")->isChecked());
    // Key-file mode and its indicator end the run switched off, not put back as they were.
    EXPECT_FALSE(h.action("mnuKeyFile")->isChecked());
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::KeyFile));
    // The default extension returns to "zor" after the run.
    EXPECT_EQ(w.session().live().effectiveDefExt(), QStringLiteral("zor"));
    EXPECT_TRUE(w.session().selectedFiles().isEmpty());
    EXPECT_EQ(h.sounds.played.back(), Sound::Done);
}

// "File Saved as" must not pass for protection: every run that writes share files says so once,
// and the help page says it too.
TEST(ShareFormat, EachRunSaysOnceThatItsFilesAreNotProtected) {
    const QString warning = QStringLiteral(
        "A share-format (.isf) file is not protected: any copy of Ombrel opens it, whatever the password.");
    ProcessHarness h;
    h.file(QStringLiteral("a.txt"), "one");
    h.file(QStringLiteral("b.txt"), "two");
    h.startWith(QString());
    // Two runs of two files each: the warning count grows by one per run, not per file.
    for (int run = 1; run <= 2; ++run) {
        h.select({"a.txt", "b.txt"});
        h.trigger("mnuISF");
        EXPECT_EQ(h.logLines().filter(warning).size(), run);
    }
    EXPECT_EQ(h.dataFiles().size(), 4);
    // The help page must contain the same warning text, byte for byte.
    EXPECT_TRUE(readFile(QStringLiteral(OMBREL_ASSETS_DIR "/Help/help.html")).contains(warning.toUtf8()));
}

TEST(ShareFormat, AlertsOncePerFile) {
    ProcessHarness h;
    const QString a = h.file(QStringLiteral("a.bin"), "one");
    const QString b = h.file(QStringLiteral("b.bin"), "two");
    h.startWith(QString());
    h.action("mnuAlert")->setChecked(true);
    // A 65-second step prints as "00:01:05" in the alert.
    h.run()->setClock(steppingClock(65'000));
    h.select({"a.bin", "b.bin"});
    // One alert per file, queued in the order the files are processed.
    h.ui.expectInformation(QStringLiteral("Done in: 00:01:05\r\nFile: ") + a +
                           QStringLiteral(" has been saved to default folder"));
    h.ui.expectInformation(QStringLiteral("Done in: 00:01:05\r\nFile: ") + b +
                           QStringLiteral(" has been saved to default folder"));
    // Triggered from the list menu entry instead of the file menu.
    h.trigger("LmnuISF");
    EXPECT_EQ(h.dataFiles().size(), 2);
}

TEST(ShareFormat, EmptySelectionDoesNothing) {
    ProcessHarness h;
    h.startWith(QString());
    // Both entries are forced on, so the command's own empty-selection guard is what gets tested.
    h.action("mnuISF")->setEnabled(true);
    h.action("LmnuISF")->setEnabled(true);
    h.trigger("mnuISF");
    EXPECT_TRUE(h.logLines().isEmpty());
    EXPECT_FALSE(h.action("mnuISF")->isChecked());
    // LmnuISF is left enabled.
    EXPECT_TRUE(h.action("LmnuISF")->isEnabled());
}

TEST(ShareFormat, ASharedFileRestoresThroughTheSameCommand) {
    ProcessHarness h;
    h.file(QStringLiteral("a.doc"), "passed on");
    h.startWith(QString());
    h.select({"a.doc"});
    h.trigger("mnuISF");
    const QStringList data = h.dataFiles();
    ASSERT_EQ(data.size(), 1);
    // The output is moved into the work folder as received.isf, so it looks like a file received
    // from elsewhere.
    QFile::rename(h.folders.data() + QLatin1Char('/') + data.first(), h.work("received.isf"));
    h.window->browser().refreshFileList();
    h.select({"received.isf"});
    // The same command opens an .isf file into the view copy.
    h.trigger("mnuISF");
    EXPECT_EQ(readFile(h.folders.viewCopy()), QByteArray("passed on"));
}

} // namespace
} // namespace ombrel::test
