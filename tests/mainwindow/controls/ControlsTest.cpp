// The level chooser, the password field, option toggles and the info box.
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include "WindowHarness.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/PasswordField.h"
#include "mainwindow/infobox/InfoBox.h"

namespace ombrel::test {
namespace {

// Without the key file mark, the left button steps Low, Med, High, High+ and back to Low, and the
// right button steps the same cycle backwards; Vigh falls back to High. With the mark, High goes
// left to Vigh and right to Uigh, Vigh and Uigh step into each other, and Low steps right to High.
TEST(LevelChooser, StepsThroughBothTablesWithEitherButton) {
    const struct {
        const char* from;
        Qt::MouseButton button;
        bool keyFile;
        const char* to;
    } cases[] = {
        {"Low", Qt::LeftButton, false, "Med"},    {"Low", Qt::RightButton, false, "High+"},
        {"Med", Qt::LeftButton, false, "High"},   {"Med", Qt::RightButton, false, "Low"},
        {"High", Qt::LeftButton, false, "High+"}, {"High", Qt::RightButton, false, "Med"},
        {"High+", Qt::LeftButton, false, "Low"},  {"High+", Qt::RightButton, false, "High"},
        {"Vigh", Qt::LeftButton, false, "High"},  {"High", Qt::LeftButton, true, "Vigh"},
        {"High", Qt::RightButton, true, "Uigh"},  {"Vigh", Qt::LeftButton, true, "Uigh"},
        {"Uigh", Qt::RightButton, true, "Vigh"},  {"Low", Qt::RightButton, true, "High"},
    };
    WindowHarness h;
    MainWindow& w = h.start();
    for (const auto& c : cases) {
        // Each case sets the starting level and the key file mark directly, then clicks once. Both
        // the session and the chooser's text must show the new level.
        w.session().setCurrentLevel(QLatin1String(c.from));
        h.action("mnuKeyFile")->setChecked(c.keyFile);
        QTest::mouseClick(levelChooserOf(w), c.button);
        EXPECT_EQ(w.session().currentLevel(), QLatin1String(c.to))
            << c.from << " " << c.button << " " << c.keyFile;
        EXPECT_EQ(levelChooserOf(w)->text(), QLatin1String(c.to));
    }
    // The table holds 14 cases and each click plays one sound, so 14 sounds are expected.
    EXPECT_EQ(h.sounds.played.size(), std::size(cases));
}

TEST(PasswordField, NeverShowsThePasswordInItsToolTipAndMasksOnRequest) {
    WindowHarness h;
    MainWindow& w = h.start();
    QLineEdit* edit = passwordEditOf(w);
    const QString hint = edit->toolTip();
    QTest::keyClicks(edit, QStringLiteral("s3cret"));
    EXPECT_EQ(passwordFieldOf(w)->text(), QStringLiteral("s3cret"));
    // The tooltip is compared with its text from before the typing, so it cannot have picked up
    // the password.
    EXPECT_EQ(edit->toolTip(), hint);
    EXPECT_FALSE(edit->toolTip().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    QCheckBox* mask = h.widget<QCheckBox>("chkMask");
    // The mask box switches the field to plain echo, and a second click switches it back to
    // Password.
    QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

// An empty toolbarKey makes the test trigger the action itself. An empty onLine means the option
// writes nothing to the log.
struct OptionCase {
    const char* action;
    const char* toolbarKey; // empty: no toolbar twin
    Indicator indicator;
    const char* onLine; // empty: the option logs nothing
    const char* offLine;
};

// Googletest finds this through the argument type and prints the action name for a failing
// parameter, instead of the struct's raw bytes.
void PrintTo(const OptionCase& option, std::ostream* os) {
    *os << option.action;
}

class OptionToggle : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionToggle, FlipsMarkButtonIndicatorAndLogsEachSwitch) {
    const OptionCase c = GetParam();
    WindowHarness h;
    MainWindow& w = h.start();
    QAction* option = h.action(c.action);
    // The starting mark is read, not assumed, because options start in different states; Remember
    // Paths, for one, starts on. The first click must give the opposite of this value and the
    // second must give it back.
    const bool first = option->isChecked();
    const QString key = QLatin1String(c.toolbarKey);
    const qsizetype linesBefore = h.logLines().size();
    for (int click = 1; click <= 2; ++click) {
        if (key.isEmpty()) {
            option->trigger();
        } else {
            h.clickToolbar(key);
        }
        const bool on = option->isChecked();
        EXPECT_EQ(on, click == 1 ? !first : first);
        EXPECT_EQ(infoBoxOf(w)->indicator(c.indicator), on);
        if (!key.isEmpty()) {
            EXPECT_EQ(qobject_cast<QToolButton*>(toolbarOf(w)->widgetFor(key))->isChecked(), on);
        }
        // Testing the first character for zero checks whether onLine is empty. For a logging
        // option, the last log line must match the new state.
        if (*c.onLine != '\0') {
            EXPECT_EQ(h.logLines().last(), QLatin1String(on ? c.onLine : c.offLine));
        }
    }
    // Over the two clicks, a logging option adds exactly two lines and mnuAlert adds none.
    EXPECT_EQ(h.logLines().size() - linesBefore, *c.onLine != '\0' ? 2 : 0);
}

// The name generator uses the action name, so each instance shows up as, for example, OptionToggle
// mnuClockIt.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionToggle,
    ::testing::Values(OptionCase{"mnuAutoShow", "AutoShow", Indicator::AutoShow, "Auto Show set to ON",
                                 "Auto Show set to OFF"},
                      OptionCase{"mnuContainer", "outbox", Indicator::Container,
                                 "Image Display set to Container", "Image Display set to Normal"},
                      OptionCase{"mnuConfirmDelete", "", Indicator::ConfirmDelete,
                                 "Confirm Deletion set to ON", "Confirm Deletion set to OFF"},
                      OptionCase{"mnuClockIt", "Clockit", Indicator::ClockIt, "Clock it set to ON",
                                 "Clock it set to OFF"},
                      OptionCase{"mnuAlert", "", Indicator::AlertWhenFinished, "", ""},
                      OptionCase{"mnuRememberPaths", "", Indicator::RememberPaths,
                                 "Remember Paths set to ON - Path History Saved to Disk ",
                                 "Remember Paths set to OFF - Killed Path History from Disk"}),
    [](const ::testing::TestParamInfo<OptionCase>& option) { return std::string(option.param.action); });

// Paths.dat holds two entries with CRLF endings, and they load at start. Turning the option off
// deletes the file and leaves the menu with the single entry Empty.
TEST(RememberPaths, OffDeletesTheHistoryOnSavesItWithEmpty) {
    WindowHarness h;
    const QString pathsFile = h.home.root() + QStringLiteral("/Config/Paths.dat");
    writeFile(pathsFile, "/x\r\n/y\r\n");
    MainWindow& w = h.start();
    EXPECT_EQ(pathHistoryOf(w).entries(), names({"/x", "/y"})); // loaded: the mark is on by default
    h.trigger("mnuRememberPaths");
    EXPECT_FALSE(QFile::exists(pathsFile));
    EXPECT_EQ(pathHistoryOf(w).entries(), names({"Empty"}));

    // Not remembered: a folder visited now stays in the menu for this run, not on disk.
    h.file(QStringLiteral("a.txt"));
    // The list is refreshed so that a.txt, made after the window started, can be clicked.
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("a.txt"));
    // With the option off, clicking a file puts its folder in the in-memory history, but Paths.dat
    // is still not written.
    EXPECT_EQ(pathHistoryOf(w).entries(), QStringList({h.work()}));
    EXPECT_FALSE(QFile::exists(pathsFile));

    // Turning the option back on writes the current history, one CRLF-ended line per folder.
    h.trigger("mnuRememberPaths");
    EXPECT_EQ(readFile(pathsFile), (h.work() + QStringLiteral("\r\n")).toUtf8());
}

// The choice lasts: the next run starts with it, keeps the visited folders off the disk and out
// of the desktop's dialog history, and takes them in again once the option is back on.
TEST(RememberPaths, EitherChoiceLastsAcrossARestart) {
    WindowHarness h;
    const QString pathsFile = h.home.root() + QStringLiteral("/Config/Paths.dat");
    h.file(QStringLiteral("a.txt"));
    h.start();
    EXPECT_EQ(h.ui.dialogHistory(), DialogHistory::Kept);
    h.trigger("mnuRememberPaths");
    // The stored value under RememberPaths is "1" while the option is off and "0" while it is on,
    // as the two reads assert.
    EXPECT_EQ(h.store->read(QStringLiteral("RememberPaths")), QStringLiteral("1"));
    EXPECT_EQ(h.ui.dialogHistory(), DialogHistory::None);

    // Setting the history back to Kept before the restart means that finding None afterwards
    // proves the new run applied the stored choice itself.
    h.ui.setDialogHistory(DialogHistory::Kept); // as the dialogs of every new run start
    MainWindow& off = h.restart();
    EXPECT_FALSE(h.action("mnuRememberPaths")->isChecked());
    EXPECT_FALSE(infoBoxOf(off)->indicator(Indicator::RememberPaths));
    EXPECT_EQ(h.ui.dialogHistory(), DialogHistory::None);
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(pathHistoryOf(off).entries(), QStringList({h.work()}));
    EXPECT_FALSE(QFile::exists(pathsFile));

    h.trigger("mnuRememberPaths");
    EXPECT_EQ(h.store->read(QStringLiteral("RememberPaths")), QStringLiteral("0"));
    EXPECT_EQ(h.ui.dialogHistory(), DialogHistory::Kept);
    // When the option was turned on in the previous run, the history was written, so this run
    // loads the visited folder back from disk.
    MainWindow& on = h.restart();
    EXPECT_TRUE(h.action("mnuRememberPaths")->isChecked());
    EXPECT_TRUE(infoBoxOf(on)->indicator(Indicator::RememberPaths));
    EXPECT_EQ(pathHistoryOf(on).entries(), QStringList({h.work()}));
}

// Two recent entries load from Recent.dat. Clearing them logs a reset and leaves Empty, and after
// the restart the menu is still Empty and no current file is set.
TEST(RecentFiles, ClearingLastsAcrossARestart) {
    WindowHarness h;
    writeFile(h.home.root() + QStringLiteral("/Config/Recent.dat"), "/a/one.txt\r\n/a/two.txt\r\n");
    MainWindow& w = h.start();
    EXPECT_EQ(partOf<HistoryMenus>(w)->recent().entries(), names({"/a/one.txt", "/a/two.txt"}));
    h.trigger("mnuClearRecent");
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Local History Reset"));
    EXPECT_EQ(partOf<HistoryMenus>(w)->recent().entries(), names({"Empty"}));

    MainWindow& next = h.restart();
    EXPECT_EQ(partOf<HistoryMenus>(next)->recent().entries(), names({"Empty"}));
    EXPECT_TRUE(next.session().currentFile().isEmpty());
}

// Every logStatus call appends CRLF to its text. The save button is enabled exactly while the box
// holds text, and logging keeps the info box window visible.
TEST(InfoBox, LogAppendsWithLineEndsAndSaveButtonFollowsTheText) {
    WindowHarness h;
    MainWindow& w = h.start();
    QToolButton* save = h.widget<QToolButton>("save");
    h.trigger("mnuClearInfoBox");
    EXPECT_FALSE(save->isEnabled());
    progressOf(w).logStatus(QStringLiteral("A"));
    EXPECT_TRUE(save->isEnabled());
    progressOf(w).logStatus(QStringLiteral("B"));
    EXPECT_EQ(infoBoxOf(w)->text(), QStringLiteral("A\r\nB\r\n"));
    EXPECT_FALSE(infoBoxWindowOf(w)->isHidden());
    h.trigger("mnuClearInfoBox");
    EXPECT_TRUE(infoBoxOf(w)->text().isEmpty());
    EXPECT_FALSE(save->isEnabled());
}

// The saved file holds the log plus one more CRLF. Answering No keeps the text and adds "Log
// Saved", answering Yes clears it, and both paths end on the Delete sound.
TEST(InfoBox, SaveWritesTheLogThenClearsOrNotesIt) {
    const struct {
        Answer answer;
        const char* logAfter;
    } cases[] = {{Answer::No, "A\r\nLog Saved\r\n"}, {Answer::Yes, ""}};
    for (const auto& c : cases) {
        WindowHarness h;
        MainWindow& w = h.start();
        h.trigger("mnuClearInfoBox");
        progressOf(w).logStatus(QStringLiteral("A"));
        const QString target = h.work("log.txt");
        h.ui.expectSaveFile(target);
        h.ui.expectQuestion(QStringLiteral("Log Saved. Click Yes to clear log screen"), c.answer);
        QTest::mouseClick(h.widget<QToolButton>("save"), Qt::LeftButton);
        EXPECT_EQ(readFile(target), QByteArray("A\r\n\r\n"));
        EXPECT_EQ(infoBoxOf(w)->text(), QLatin1String(c.logAfter));
        EXPECT_EQ(h.sounds.played.back(), Sound::Delete);
    }
}

TEST(InfoBox, CancelledSaveChangesNothingAndIndicatorsCannotBeChanged) {
    WindowHarness h;
    MainWindow& w = h.start();
    progressOf(w).logStatus(QStringLiteral("A"));
    const QString before = infoBoxOf(w)->text();
    // An empty path from the save dialog counts as cancelled, so the log text stays as it was.
    h.ui.expectSaveFile(QString());
    QTest::mouseClick(h.widget<QToolButton>("save"), Qt::LeftButton);
    EXPECT_EQ(infoBoxOf(w)->text(), before);

    QCheckBox* keyFile = h.widget<QCheckBox>("chkIndicator6");
    h.ui.expectInformation(QStringLiteral("This is an informative screen. Settings can not be changed here"));
    // Clicking an indicator only raises the notice; neither the box nor mnuKeyFile becomes
    // checked.
    keyFile->click();
    EXPECT_FALSE(keyFile->isChecked());
    EXPECT_FALSE(h.action("mnuKeyFile")->isChecked());
}

TEST(InfoBox, ShowLogTwiceHidesItAndCloseButtonReleasesTheToolbar) {
    WindowHarness h;
    MainWindow& w = h.start();
    auto* showLog = qobject_cast<QToolButton*>(toolbarOf(w)->widgetFor(QStringLiteral("ShowLog")));
    // The info box is visible at start, so the first ShowLog click hides it and unchecks the
    // button, and the second shows it again.
    h.clickToolbar(QStringLiteral("ShowLog"));
    EXPECT_TRUE(infoBoxWindowOf(w)->isHidden());
    EXPECT_FALSE(showLog->isChecked());
    h.clickToolbar(QStringLiteral("ShowLog"));
    EXPECT_FALSE(infoBoxWindowOf(w)->isHidden());
    EXPECT_TRUE(showLog->isChecked());

    progressOf(w).logStatus(QStringLiteral("kept"));
    // The close button hides the window and unchecks mnuInfoBox but keeps the logged text.
    QTest::mouseClick(h.widget<QToolButton>("close"), Qt::LeftButton);
    EXPECT_TRUE(infoBoxWindowOf(w)->isHidden());
    EXPECT_FALSE(h.action("mnuInfoBox")->isChecked());
    EXPECT_TRUE(infoBoxOf(w)->text().endsWith(QStringLiteral("kept\r\n")));
}

} // namespace
} // namespace ombrel::test

namespace ombrel::test {
namespace {

// The idle count reads the platform's monotonic clock: the wall clock passing midnight or being
// set by hand changes nothing.
TEST(IdleSince, IsTheMonotonicMomentOfTheLastUserAction) {
    WindowHarness h;
    h.file(QStringLiteral("a.txt"));
    // The wall clock starts two seconds before midnight while the monotonic clock moves 5000 ms,
    // and starting the window counts as a user action at 5000.
    h.clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 58)));
    h.clock.advance(5000);
    MainWindow& w = h.start();
    EXPECT_EQ(w.session().idleSince(), std::optional<qint64>(5000));
    // The monotonic clock gains 9000 ms and the wall clock jumps past midnight. The click must
    // record 5000 + 9000 = 14000, untouched by the wall time.
    h.clock.advance(9000);
    h.clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 7)));
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(w.session().idleSince(), std::optional<qint64>(14000));
}

} // namespace
} // namespace ombrel::test
