// The orderly end: the records question, the password wipe and the writes it leaves behind.
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "WindowHarness.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/controls/PasswordField.h"
#include "mainwindow/controls/Twips.h"
#include "mainwindow/infobox/InfoBoxPosition.h"

namespace ombrel::test {
namespace {

// Before Exit the test types a password, moves the info box and switches delete confirmation off,
// so that the end has each of these to write or wipe.
TEST(Shutdown, ExitLeavesTheCleanMarkersAndHidesData) {
    WindowHarness h;
    const QString root = h.home.root();
    // Two leftovers the end is expected to delete, next to a third file in the same folder that it
    // must leave.
    writeFile(root + QStringLiteral("/temp/zor.swp"), "restored");
    writeFile(root + QStringLiteral("/temp/TMP.txt"), "restored for another application");
    const QString unrelated = writeFile(root + QStringLiteral("/temp/notes.tmp"), "not ours to remove");
    MainWindow& w = h.start();
    QTest::keyClicks(passwordEditOf(w), QStringLiteral("pw"));
    // The box is placed by twips (left 300, top 1200) so the stored InfoBoxPos can be checked in
    // that same unit.
    infoBoxWindowOf(w)->move(twipsToPixels(300, &w), twipsToPixels(1200, &w));
    h.trigger("mnuConfirmDelete"); // off

    h.trigger("mnuExit");

    EXPECT_TRUE(w.hasEnded());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" is Closing. One moment please...")));
    EXPECT_TRUE(passwordFieldOf(w)->text().isEmpty());
    EXPECT_FALSE(findBoxOf(w)->text().contains(QStringLiteral("pw")));
    EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("1"));
    // The fallback "absent" would come back if the key were missing, so an empty result shows the
    // key was written with no text.
    EXPECT_EQ(h.store->read(QStringLiteral("DefaultExt"), QStringLiteral("absent")), QString());
    EXPECT_EQ(h.store->read(QStringLiteral("ConfirmDelete")), QStringLiteral("0"));
    const InfoBoxPosition at = parseInfoBoxPosition(h.store->read(QStringLiteral("InfoBoxPos")));
    // Fifteen twips of slack absorb the rounding of twips to pixels and back.
    EXPECT_NEAR(at.top, 1200, 15);
    EXPECT_NEAR(at.left, 300, 15);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/temp/zor.swp")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/temp/TMP.txt")));
    EXPECT_TRUE(QFile::exists(unrelated));
    EXPECT_TRUE(ProgramFolders(root).isDataHidden());
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("Ombrel is Closing. One moment please...")));
}

// Each case sets the two history settings and checks which file survives a close: HistoryClean "1"
// removes Recent.dat, RememberPaths "1" removes Paths.dat, and both at "0" keep both.
TEST(Shutdown, HistoryFilesGoOnlyWhenAsked) {
    const struct {
        const char* historyClean;
        const char* rememberPaths;
        bool recentKept;
        bool pathsKept;
    } cases[] = {{"1", "0", false, true}, {"0", "1", true, false}, {"0", "0", true, true}};
    for (const auto& c : cases) {
        WindowHarness h;
        const QString recent = writeFile(h.home.root() + QStringLiteral("/Config/Recent.dat"), "/r.txt\r\n");
        const QString paths = writeFile(h.home.root() + QStringLiteral("/Config/Paths.dat"), "/p\r\n");
        h.store->save(QStringLiteral("HistoryClean"), QLatin1String(c.historyClean));
        h.store->save(QStringLiteral("RememberPaths"), QLatin1String(c.rememberPaths));
        // Closing right after start is what runs the history cleanup being checked.
        h.start().close();
        EXPECT_EQ(QFile::exists(recent), c.recentKept) << c.historyClean << c.rememberPaths;
        EXPECT_EQ(QFile::exists(paths), c.pathsKept) << c.historyClean << c.rememberPaths;
    }
}

// A non-empty records.txt with no password typed: answering Yes to protecting it cannot be done,
// so the close is refused and the user is sent back to the password field.
TEST(Shutdown, UnprotectedRecordsWithoutPasswordKeepTheWindowOpen) {
    WindowHarness h;
    writeFile(h.home.root() + QStringLiteral("/records.txt"), "entry");
    MainWindow& w = h.start();
    h.ui.expectQuestion(QStringLiteral(" has found an Unprotected Record file on your system."), Answer::Yes);
    h.ui.expectInformation(QStringLiteral("Please enter a password and try again"));
    w.close(); // the close box
    // The part of the first shown entry before " | " is the dialog's title.
    EXPECT_EQ(h.ui.shown().first().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Warning! - Ombrel"));
    EXPECT_FALSE(w.hasEnded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(passwordEditOf(w)->hasFocus());
    // SafeClose still at "0" and the idle timer still running show that the orderly end did not
    // begin.
    EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("0"));
    EXPECT_TRUE(idleTimerOf(w).isActive());

    // Answering No goes on to the end.
    h.ui.expectQuestion(QStringLiteral("Do you want to protect it before Quit?"), Answer::No);
    // The password is still empty, but answering No skips the protection, so this close ends the
    // window and writes SafeClose "1".
    w.close();
    EXPECT_TRUE(w.hasEnded());
    EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("1"));
}

// An empty records.txt counts as nothing to protect: the close ends at once without a single
// dialog.
TEST(Shutdown, EmptyRecordsFileAsksNothing) {
    WindowHarness h;
    writeFile(h.home.root() + QStringLiteral("/records.txt"), "");
    MainWindow& w = h.start();
    w.close();
    EXPECT_TRUE(w.hasEnded());
    EXPECT_TRUE(h.ui.shown().isEmpty());
}

} // namespace
} // namespace ombrel::test
