// The Standard Process through the real window: the log of a whole run, the data-type
// questions, the endings and the state the window is left in.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "ProcessTestSupport.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/StatusLight.h"

namespace ombrel::test {
namespace {

const QString kPassword = QStringLiteral("secret");
const QString kHighQuestion =
    QStringLiteral("This type of data must be encripted with High Security Level \r\n"
                   "- Click Yes to Automatically Switch to High Security Level -");

bool buttonEnabled(MainWindow& w, int index) {
    // Enabled state of the toolbar widget at this index.
    return toolbarOf(w)->widgetAt(index)->isEnabled();
}

// Toolbar buttons 5 to 19 after a run: all on but those listed. Delete (15) is off with them
// whenever the run has left nothing selected.
void expectToolbarAfterRun(MainWindow& w, std::initializer_list<int> off) {
    for (int index = 5; index <= 19; ++index) {
        // Indexes with no key are skipped, so only keyed buttons are checked.
        if (toolbarOf(w)->keyAt(index).isEmpty()) {
            continue;
        }
        const bool expectOff = std::find(off.begin(), off.end(), index) != off.end();
        EXPECT_EQ(buttonEnabled(w, index), !expectOff) << index;
    }
}

TEST(StandardProcess, MixedRunProtectsPlainFilesAndRestoresProtectedOnes) {
    ProcessHarness h;
    h.file(QStringLiteral("a.jpg"), "first plain file");
    const QString b = h.protectedFile(QStringLiteral("b.zor"), "restored content", kPassword,
                                      QStringLiteral("High"), QStringLiteral("b.doc"));
    h.file(QStringLiteral("c.bin"), "third file");
    MainWindow& w = h.startWith(kPassword);
    h.select({"a.jpg", "b.zor", "c.bin"});
    const QStringList before = h.dataFiles();
    ASSERT_EQ(before, QStringList());

    // The run starts from the toolbar's protect button.
    h.clickToolbar(QStringLiteral("protect"));

    const QStringList data = h.dataFiles();
    ASSERT_EQ(data.size(), 2);
    const QString first = h.folders.data() + QLatin1Char('/') + data.at(0);
    const QString third = h.folders.data() + QLatin1Char('/') + data.at(1);
    // The log shows a three-line header, then "Processing" and "Encoding Key" for each file. Only
    // the two plain files get a save line; the protected file gets none because Restore is off.
    EXPECT_EQ(h.steadyLog(),
              QStringList({QStringLiteral("Selected: 3 file(s)"), QStringLiteral("-------------------"),
                           QStringLiteral(" "), QStringLiteral("Processing: ") + h.work("a.jpg"),
                           QStringLiteral("Encoding Key"), QStringLiteral("File Saved as: ") + first,
                           QStringLiteral("Processing: ") + b, QStringLiteral("Encoding Key"),
                           QStringLiteral("Processing: ") + h.work("c.bin"), QStringLiteral("Encoding Key"),
                           QStringLiteral("File Saved as: ") + third, QStringLiteral("----- Done -----")}));
    EXPECT_EQ(h.restoredBytes(first, kPassword, QStringLiteral("High")), QByteArray("first plain file"));
    EXPECT_EQ(h.restoredBytes(third, kPassword, QStringLiteral("High")), QByteArray("third file"));
    // The protected file is only opened: its content waits in the view copy for Save As.
    EXPECT_EQ(readFile(h.folders.viewCopy()), QByteArray("restored content"));
    EXPECT_EQ(h.tempFiles(), QStringList({QStringLiteral("zor.swp")}));
    EXPECT_TRUE(h.action("mnuSaveAs")->isEnabled());
    EXPECT_TRUE(QFile::exists(b)); // a restore never touches the protected file

    QComboBox* processed = processedListOf(w);
    // Three entries: the plain files are at 1 and 2.
    ASSERT_EQ(processed->count(), 3);
    EXPECT_EQ(processed->itemText(1), h.work("a.jpg"));
    EXPECT_EQ(processed->itemText(2), h.work("c.bin"));
    // The output path is the last file saved.
    EXPECT_EQ(w.session().outputPath(), third);
    EXPECT_TRUE(w.session().selectedFiles().isEmpty());
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_FALSE(w.session().restoreEnabled());
    EXPECT_EQ(statusLightOf(w)->state(), StatusLight::State::Done);
    EXPECT_TRUE(percentLabelOf(w)->isHidden());
    // Buttons 9, 13 and 15 are off after a run that clears the selection.
    expectToolbarAfterRun(w, {9, 13, 15});
    EXPECT_TRUE(idleTimerOf(w).isActive());
    EXPECT_FALSE(h.action("mnuStop")->isChecked());
    ASSERT_FALSE(h.sounds.played.empty());
    EXPECT_EQ(h.sounds.played.back(), Sound::Done);
}

TEST(StandardProcess, PreconditionsStopBeforeAnythingIsLogged) {
    ProcessHarness h;
    h.file(QStringLiteral("a.bin"));
    MainWindow& w = h.startWith(QString());
    // Nothing selected: the entries that work on the selection are off from the start.
    for (const char* name :
         {"mnuEncrypth", "LmnuProcess", "mnuISF", "LmnuISF", "mnuCopy", "mnuMove", "mnuDelete", "mnuView"}) {
        EXPECT_FALSE(h.action(name)->isEnabled()) << name;
    }
    // No password and no key file.
    h.select({"a.bin"});
    h.ui.expectInformation(QStringLiteral("Please enter a password"));
    // Stopped by the missing password: nothing is logged, and the selection is kept for the retry.
    h.trigger("LmnuProcess");
    EXPECT_TRUE(h.logLines().isEmpty());
    EXPECT_EQ(w.session().selectedFiles(), QStringList({h.work("a.bin")}));
    EXPECT_TRUE(h.dataFiles().isEmpty());
    // A key file stands in for the password.
    h.action("mnuKeyFile")->setChecked(true);
    // A 16-byte key file, passed with 16.
    w.session().setKeyFile(writeFile(h.home.root() + QStringLiteral("/key.bin"), "0123456789abcdef"), 16);
    h.trigger("mnuEncrypth");
    EXPECT_EQ(h.dataFiles().size(), 1);
    EXPECT_EQ(h.logLines().last(), QStringLiteral("----- Done -----"));
}

// The questions each extension and level asks, and the level the file is then processed at.
TEST(StandardProcess, TypeQuestionsFollowTheExtensionAndTheLevel) {
    struct Question {
        const char* text;
        Answer answer;
    };
    // Each case gives a file's extension and starting level, the questions queued in order with
    // their answers, and the level the file is processed at and that the window keeps afterwards.
    const struct {
        const char* name;
        const char* level;
        std::vector<Question> questions;
        const char* levelAfter;
    } cases[] = {
        {"a.txt", "High", {}, "High"},
        {"a.txt", "High+", {{"High Security Level", Answer::Yes}}, "High"},
        {"a.txt", "Low", {{"High Security Level", Answer::Yes}}, "High"},
        {"a.jpg", "Low", {}, "Low"},
        {"a.pz3", "High", {}, "High"},
        {"a.pz3",
         "Med",
         {{"Is this a Poser data file?", Answer::Yes}, {"High Security Level", Answer::Yes}},
         "High"},
        {"a.pz3",
         "Med",
         {{"Is this a Poser data file?", Answer::No},
          {"Is this a text type data file?", Answer::Yes},
          {"High Security Level", Answer::Yes},
          {"High Security Level", Answer::Yes}},
         "High"},
        {"a.car",
         "Low",
         {{"Is this a Carrara data file?", Answer::No},
          {"Is this a text type data file?", Answer::No},
          {"High Security Level", Answer::Yes}},
         "High"},
        {"a.fla",
         "High+",
         {{"Is this a Macromedia Flash data file?", Answer::Yes}, {"High Security Level", Answer::Yes}},
         "High"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.level);
        ProcessHarness h;
        h.file(QLatin1String(c.name), "some data to protect");
        // Started at the case's level, with its password.
        MainWindow& w = h.startWith(kPassword, QLatin1String(c.level));
        h.select({c.name});
        for (const Question& q : c.questions) {
            h.ui.expectQuestion(QLatin1String(q.text), q.answer);
        }
        h.trigger("mnuEncrypth");
        EXPECT_EQ(w.session().currentLevel(), QLatin1String(c.levelAfter));
        EXPECT_EQ(levelChooserOf(w)->text(), QLatin1String(c.levelAfter));
        const QStringList data = h.dataFiles();
        ASSERT_EQ(data.size(), 1);
        // Restoring at levelAfter proves the file was protected at that level.
        EXPECT_EQ(h.restoredBytes(h.folders.data() + QLatin1Char('/') + data.first(), kPassword,
                                  QLatin1String(c.levelAfter)),
                  QByteArray("some data to protect"));
    }
}

TEST(StandardProcess, TheHighQuestionTextIsExact) {
    ProcessHarness h;
    h.file(QStringLiteral("a.txt"));
    h.startWith(kPassword, QStringLiteral("Med"));
    h.select({"a.txt"});
    h.ui.expectQuestion(kHighQuestion, Answer::Yes);
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(h.ui.shown().first().endsWith(QStringLiteral(" | ") + kHighQuestion));
    // The High question offers Yes, No and Cancel.
    EXPECT_EQ(h.ui.lastButtons(), Buttons::YesNoCancel);
}

TEST(StandardProcess, NoOrCancelAtTheHighQuestionEndsTheRunWhereItStands) {
    for (Answer refusal : {Answer::No, Answer::Cancel}) {
        ProcessHarness h;
        h.file(QStringLiteral("a.bin"), "first");
        h.file(QStringLiteral("b.txt"), "second");
        h.file(QStringLiteral("c.bin"), "third");
        MainWindow& w = h.startWith(kPassword, QStringLiteral("Low"));
        h.select({"a.bin", "b.txt", "c.bin"});
        // Refusing the question on b.txt ends the run there.
        h.ui.expectQuestion(QStringLiteral("High Security Level"), refusal);
        h.trigger("mnuEncrypth");

        // Only a.bin was protected, at Low.
        EXPECT_EQ(h.dataFiles().size(), 1); // the first file only
        EXPECT_EQ(h.steadyLog().last(), QStringLiteral("Processing: ") + h.work("b.txt"));
        // The level stays at Low after the refusal.
        EXPECT_EQ(w.session().currentLevel(), QStringLiteral("Low"));
        EXPECT_EQ(w.session().selectedFiles().size(), 3); // the selection stays
        EXPECT_EQ(h.selectedBatchNames().size(), 3);
        // An empty list means every button is on, Delete included, since the selection stays.
        expectToolbarAfterRun(w, {});
        EXPECT_TRUE(idleTimerOf(w).isActive());
        // A refused run plays no Done sound.
        EXPECT_EQ(std::count(h.sounds.played.begin(), h.sounds.played.end(), Sound::Done), 0);
    }
}

// An empty file ends the whole run, unlike the share run, which skips it and carries on.
TEST(StandardProcess, AnEmptyFileEndsTheRun) {
    ProcessHarness h;
    h.file(QStringLiteral("a.bin"), QByteArray());
    h.file(QStringLiteral("b.bin"), "never reached");
    MainWindow& w = h.startWith(kPassword);
    h.select({"a.bin", "b.bin"});
    h.trigger("mnuEncrypth");
    EXPECT_EQ(h.logLines(),
              QStringList({QStringLiteral("Selected: 2 file(s)"), QStringLiteral("-------------------"),
                           QStringLiteral(" "), QStringLiteral("Processing: ") + h.work("a.bin"),
                           QStringLiteral("Failed to open file"), QStringLiteral("----- Done -----")}));
    EXPECT_TRUE(h.dataFiles().isEmpty());
    // The selection is still cleared, as after a finished run.
    EXPECT_TRUE(w.session().selectedFiles().isEmpty());
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    expectToolbarAfterRun(w, {9, 13, 15});
    EXPECT_EQ(h.sounds.played.back(), Sound::Done);
}

TEST(StandardProcess, AVanishedFileIsReportedLikeAnEmptyOne) {
    ProcessHarness h;
    const QString a = h.file(QStringLiteral("a.bin"), "here at first");
    h.startWith(kPassword);
    h.select({"a.bin"});
    QFile::remove(a);
    h.trigger("mnuEncrypth");
    // mid(4) skips the three header lines and the "Processing:" line.
    EXPECT_EQ(h.logLines().mid(4),
              QStringList({QStringLiteral("Failed to open file"), QStringLiteral("----- Done -----")}));
}

// Raises the abort request the first time the progress bar moves past zero, as a user
// pressing the toolbar's Abort button during the file would.
void abortOnFirstProgress(ProcessHarness& h) {
    auto* bar = h.window->findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    // An ASSERT in a void helper only returns from the helper, so the test goes on to run without
    // abort.
    ASSERT_NE(bar, nullptr);
    // A shared flag, so that only the first positive value clicks Abort; later progress values are
    // ignored.
    auto done = std::make_shared<bool>(false);
    // h is captured by reference, so the harness must live at least as long as the connection.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&h, done](int value) {
        if (value > 0 && !*done) {
            *done = true;
            h.clickToolbar(QStringLiteral("Abort"));
        }
    });
}

TEST(StandardProcess, AbortDuringAProtectStopsThatFileAndTheRunGoesOn) {
    ProcessHarness h;
    // 8 MiB, so the progress bar moves while this file is processed.
    h.file(QStringLiteral("big.bin"), QByteArray(8 << 20, 'x'));
    h.file(QStringLiteral("small.bin"), "small");
    MainWindow& w = h.startWith(kPassword);
    h.select({"big.bin", "small.bin"});
    abortOnFirstProgress(h);
    h.trigger("mnuEncrypth");

    const QStringList data = h.dataFiles();
    // Only small.bin's output remains.
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(h.restoredBytes(h.folders.data() + QLatin1Char('/') + data.first(), kPassword,
                              QStringLiteral("High")),
              QByteArray("small"));
    // An abort during a protect drops that file quietly, with no log line.
    EXPECT_FALSE(h.logLines().contains(QStringLiteral("Aborted by user")));
    EXPECT_FALSE(h.action("mnuStop")->isChecked()); // withdrawn by the finished protect
    EXPECT_EQ(processedListOf(w)->count(), 2);
    EXPECT_EQ(h.logLines().last(), QStringLiteral("----- Done -----"));
}

TEST(StandardProcess, AbortDuringARestoreStandsAndEndsTheRunAtTheNextFile) {
    ProcessHarness h;
    // 64 MiB, so the abort lands during the restore.
    const QString big = h.protectedFile(QStringLiteral("big.zor"), QByteArray(64 << 20, 'y'), kPassword);
    h.file(QStringLiteral("next.bin"), "never processed");
    MainWindow& w = h.startWith(kPassword);
    h.select({"big.zor", "next.bin"});
    abortOnFirstProgress(h);
    h.trigger("mnuEncrypth");

    EXPECT_TRUE(h.dataFiles().isEmpty());
    // No restored copy and no scratch file remain in Temp.
    EXPECT_TRUE(h.tempFiles().isEmpty()); // nothing restored, no scratch left
    const QStringList log = h.steadyLog();
    // The abort request stays standing after the restore; it is logged only when next.bin starts,
    // and that line ends the run.
    EXPECT_EQ(log.mid(log.size() - 3),
              QStringList({QStringLiteral("Processing: ") + h.work("next.bin"),
                           QStringLiteral("Aborted by user"), QStringLiteral("----- Done -----")}));
    EXPECT_TRUE(log.filter(QStringLiteral("File Saved as")).isEmpty());
    EXPECT_FALSE(h.action("mnuStop")->isChecked());
    EXPECT_TRUE(w.session().selectedFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(big));
}

TEST(StandardProcess, AnAbortLeftStandingEndsTheNextRunAtItsFirstFile) {
    ProcessHarness h;
    h.file(QStringLiteral("a.bin"), "content");
    h.startWith(kPassword);
    h.select({"a.bin"});
    // Set by hand before the run, as a stop left standing would be.
    h.action("mnuStop")->setChecked(true); // left over from a restore that ended the run
    h.trigger("mnuEncrypth");
    EXPECT_EQ(h.logLines().mid(3),
              QStringList({QStringLiteral("Processing: ") + h.work("a.bin"),
                           QStringLiteral("Aborted by user"), QStringLiteral("----- Done -----")}));
    EXPECT_TRUE(h.dataFiles().isEmpty());
    // The run clears the stop when it ends.
    EXPECT_FALSE(h.action("mnuStop")->isChecked());
}

// A clock that moves on by step milliseconds each time it is read: the run reads it once
// when a file starts and once when the timing is reported.
ProcessRun::Clock steppingClock(qint64 stepMs) {
    // The shared counter starts at 0, so the first read returns stepMs. For example, with 75000
    // the reads give 75000 and then 150000, a 75-second difference.
    auto now = std::make_shared<qint64>(0);
    return [now, stepMs] { return *now += stepMs; };
}

TEST(StandardProcess, ClockItLogsTheLastFilesTimeAndAlertShowsItOtherwise) {
    const struct {
        // The ms values cover the time formats: 75,000 ms gives 0:1:15, 3,700,000 ms gives 1:1:40,
        // and 7,400 ms gives 0:0:7, the part below a second being dropped. With the key file the
        // level shows as High+.
        bool clockIt;
        bool alert;
        qint64 ms;
        bool keyFile;
        const char* line;   // the line after the last file's, or nullptr
        const char* alert_; // the alert's text part, or nullptr
    } cases[] = {
        {true, false, 75'000, false, " Processed in: 0:1:15. SL: High", nullptr},
        {true, true, 3'700'000, false, " Processed in: 1:1:40. SL: High", nullptr},
        {true, false, 7'400, true, " Processed in: 0:0:7. SL: High+", nullptr},
        {false, true, 75'000, false, nullptr, "Done in: 00:01:15\r\nFile: "},
        {false, false, 75'000, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        ProcessHarness h;
        h.file(QStringLiteral("a.bin"), "one");
        const QString b = h.file(QStringLiteral("b.bin"), "two");
        MainWindow& w = h.startWith(kPassword);
        if (c.keyFile) {
            h.action("mnuKeyFile")->setChecked(true);
            w.session().setKeyFile(writeFile(h.home.root() + QStringLiteral("/key.bin"), "0123456789abcdef"),
                                   16);
        }
        h.action("mnuClockIt")->setChecked(c.clockIt);
        h.action("mnuAlert")->setChecked(c.alert);
        // Cleared after the options are set, so only the run's own lines are counted.
        h.h_clearLog();
        h.run()->setClock(steppingClock(c.ms));
        h.select({"a.bin", "b.bin"});
        if (c.alert_ != nullptr) {
            h.ui.expectInformation(QLatin1String(c.alert_) + b +
                                   QStringLiteral(" has been saved to default folder"));
        }
        h.trigger("mnuEncrypth");
        const QStringList log = h.steadyLog();
        ASSERT_GE(log.size(), 2);
        if (c.line != nullptr) {
            // The second-last line, just before "----- Done -----", holds b's timing.
            EXPECT_EQ(log.at(log.size() - 2), b + QLatin1String(c.line));
        } else {
            EXPECT_TRUE(log.at(log.size() - 2).startsWith(QStringLiteral("File Saved as: ")));
        }
        // Only one timing line: the first file's time is not logged.
        EXPECT_EQ(log.filter(QStringLiteral("Processed in")).size(), c.line != nullptr ? 1 : 0);
    }
}

TEST(StandardProcess, AFailedWriteIsReportedAndNeverAsSaved) {
    ProcessHarness h;
    h.file(QStringLiteral("a.bin"), "content");
    h.file(QStringLiteral("b.bin"), "more");
    h.startWith(kPassword);
    h.select({"a.bin", "b.bin"});
    // Data cannot take a file: a plain file stands where the folder should be.
    QDir(h.folders.data()).removeRecursively();
    writeFile(h.folders.data(), "not a folder");
    // One critical message per file, both queued before the run.
    h.ui.expectCritical(QStringLiteral("Failed: "));
    h.ui.expectCritical(QStringLiteral("Failed: "));
    h.trigger("mnuEncrypth");
    const QStringList log = h.logLines();
    EXPECT_TRUE(log.filter(QStringLiteral("File Saved as")).isEmpty());
    // Each "Failed: " line carries a reason after its prefix.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Failed: .+"))).size(), 2);
    // The run still reaches its Done line.
    EXPECT_EQ(log.last(), QStringLiteral("----- Done -----"));
}

TEST(StandardProcess, ContextMenuEntryRunsTheSameProcess) {
    ProcessHarness h;
    h.file(QStringLiteral("a.bin"), "content");
    h.startWith(kPassword);
    h.select({"a.bin"});
    // The list's context menu entry starts the same run as the file menu.
    h.trigger("LmnuProcess");
    EXPECT_EQ(h.dataFiles().size(), 1);
    EXPECT_EQ(h.logLines().first(), QStringLiteral("Selected: 1 file(s)"));
}

} // namespace
} // namespace ombrel::test
