// Start-up: preparation before the About screen and the five load steps under one trap.
#include <stdexcept>

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QToolButton>

#include "WindowHarness.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/Startup.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/Twips.h"
#include "mainwindow/infobox/InfoBox.h"

namespace ombrel::test {
namespace {

// Data is hidden beforehand as an orderly end leaves it; prepareStart must then make the four
// folders, write the first-run defaults, show the data again and leave existing config files as
// they are.
TEST(Startup, PrepareMakesFoldersWritesFirstRunDefaultsAndShowsDataAgain) {
    TempHome home;
    FakeUi ui;
    const ProgramFolders folders = ProgramFolders::fromEnvironment();
    writeFile(home.root() + QStringLiteral("/Config/keep.txt"), "kept");
    folders.hideData(); // as the last orderly end left it
    {
        SettingsStore store;
        ASSERT_TRUE(prepareStart(store, folders, ui));
        // SafeClose "0" marks a run in progress; the orderly end sets it to "1", as the shutdown
        // tests check.
        EXPECT_EQ(store.read(QStringLiteral("SafeClose")), QStringLiteral("0"));
        // First run: the defaults are there although the marker was written first.
        EXPECT_EQ(store.read(QStringLiteral("DisguiseMethod")), QStringLiteral("Note"));
        EXPECT_EQ(store.read(QStringLiteral("InfoBoxPos")), QStringLiteral("0,0"));
    }
    for (const char* folder : {"/Data", "/UData", "/temp", "/Config"}) {
        EXPECT_TRUE(QFileInfo(home.root() + QLatin1String(folder)).isDir()) << folder;
    }
    EXPECT_FALSE(folders.isDataHidden());
    EXPECT_EQ(readFile(home.root() + QStringLiteral("/Config/keep.txt")), QByteArray("kept"));

    // A later start keeps what the user stored.
    SettingsStore store;
    // A value saved before prepareStart survives it, so the defaults only fill keys that are
    // missing.
    store.save(QStringLiteral("DisguiseMethod"), QStringLiteral("Exit"));
    ASSERT_TRUE(prepareStart(store, folders, ui));
    EXPECT_EQ(store.read(QStringLiteral("DisguiseMethod")), QStringLiteral("Exit"));
}

// The window starts as the command line does: what killed runs left in the program's folders
// goes, an unreadable settings file is kept aside and said once.
TEST(Startup, PrepareClearsLeftoversAndKeepsUnreadableSettingsAside) {
    TempHome home;
    FakeUi ui;
    const ProgramFolders folders = ProgramFolders::fromEnvironment();
    // One half-written .part file in each of Data, UData and temp, while 0.zor in Data is a whole
    // file that must stay.
    const QString leftovers[] = {home.root() + QStringLiteral("/Data/.ombrel-k1.part"),
                                 home.root() + QStringLiteral("/UData/.ombrel-k2.part"),
                                 home.root() + QStringLiteral("/temp/.ombrel-k3.part")};
    for (const QString& path : leftovers) {
        writeFile(path, "half a file");
    }
    const QString kept = writeFile(home.root() + QStringLiteral("/Data/0.zor"), "whole");
    const QString storeFile = home.configHome() + QStringLiteral("/Harnwick /Ombrel.ini");
    // The section header is never closed, which makes this settings file unreadable.
    writeFile(storeFile, "[Ombrel\nDefaultLevel=Med\n");
    {
        SettingsStore store;
        // The notice is scripted for this start only; the later start below scripts none.
        ui.expectInformation(QStringLiteral("could not be read"));
        ASSERT_TRUE(prepareStart(store, folders, ui));
        // The defaults are written into a fresh store once the bad file has been moved aside.
        EXPECT_EQ(store.read(QStringLiteral("DisguiseMethod")), QStringLiteral("Note"));
    }
    for (const QString& path : leftovers) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_EQ(readFile(kept), QByteArray("whole"));
    // The unreadable file is kept byte for byte under its own name with ".bad" appended.
    EXPECT_EQ(readFile(storeFile + QStringLiteral(".bad")), QByteArray("[Ombrel\nDefaultLevel=Med\n"));
    // Said once: the next start finds a readable store.
    SettingsStore store;
    ASSERT_TRUE(prepareStart(store, folders, ui));
}

// load calls the callback with each step number and returns 0 when no step failed, so the recorded
// list shows the order 1 to 5.
TEST(Startup, LoadRunsFiveStepsInOrderAndEndsReady) {
    WindowHarness h;
    writeFile(h.home.root() + QStringLiteral("/Config/Recent.dat"), "/a/one.txt\r\n/a/two.txt\r\n");
    h.store->save(QStringLiteral("DefaultLevel"), QStringLiteral("Med"));
    // Built by hand instead of through start() so that load can be given the step callback.
    h.window = std::make_unique<MainWindow>(Platform{h.ui, h.shell, h.sounds, h.clock},
                                            ProgramFolders::fromEnvironment(), *h.store);
    std::vector<int> order;
    EXPECT_EQ(h.window->load([&](int step) { order.push_back(step); }), 0);

    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    // Recent.dat lists two paths, and the current file becomes the last of them, "/a/two.txt".
    EXPECT_EQ(h.window->session().currentFile(), QStringLiteral("/a/two.txt"));
    EXPECT_EQ(h.window->session().currentLevel(), QStringLiteral("Med"));
    EXPECT_EQ(levelChooserOf(*h.window)->text(), QStringLiteral("Med"));
    // The current folder is the StartupFolder that the harness constructor saved.
    EXPECT_EQ(h.window->session().currentFolder(), h.home.work());
    EXPECT_FALSE(infoBoxWindowOf(*h.window)->isHidden());
    EXPECT_TRUE(
        qobject_cast<QToolButton*>(toolbarOf(*h.window)->widgetFor(QStringLiteral("ShowLog")))->isChecked());
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    EXPECT_TRUE(h.window->session().idleSince().has_value());
    EXPECT_TRUE(infoBoxOf(*h.window)->indicator(Indicator::ConfirmDelete));
    EXPECT_TRUE(infoBoxOf(*h.window)->indicator(Indicator::RememberPaths));
}

// A stored level that is none of the four (typed into an older Preferences, or by hand) would
// show on the toolbar and protect at some level nobody chose.
TEST(Startup, AStoredLevelThatIsNoLevelStartsAsHighAndSaysSo) {
    // "abc" is none of the four levels, so the session and the chooser both fall back to "High"
    // and the refusal is logged.
    WindowHarness h;
    h.store->save(QStringLiteral("DefaultLevel"), QStringLiteral("abc"));
    MainWindow& w = h.start();
    EXPECT_EQ(w.session().currentLevel(), QStringLiteral("High"));
    EXPECT_EQ(levelChooserOf(w)->text(), QStringLiteral("High"));
    EXPECT_TRUE(
        h.logLines().contains(QStringLiteral("DefaultLevel refused (not a security level): using \"High\"")));
}

// Parameterised over the step numbers 1 to 5, so each load step is made to fail once.
class FailingStep : public ::testing::TestWithParam<int> {};

TEST_P(FailingStep, ShowsItsNumberStopsTheRestAndEndsWithoutShutdown) {
    const int failing = GetParam();
    WindowHarness h;
    h.window = std::make_unique<MainWindow>(Platform{h.ui, h.shell, h.sounds, h.clock},
                                            ProgramFolders::fromEnvironment(), *h.store);
    // The critical message carries the number of the failing step.
    h.ui.expectCritical(QStringLiteral("Startup Error in line: ") + QString::number(failing));
    int last = 0;
    // The callback throws at the chosen step; load returns that step's number and reaches no later
    // step, so the last step seen is the failing one.
    const int result = h.window->load([&](int step) {
        last = step;
        if (step == failing) {
            throw std::runtime_error("step failed");
        }
    });
    EXPECT_EQ(result, failing);
    EXPECT_EQ(last, failing);
    EXPECT_TRUE(h.window->hasEnded());
    // A failed load leaves the window ended with its idle timer stopped.
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());
    // Ending after a failed start skips the orderly shutdown.
    h.window->close();
    // SafeClose stays "0" because a close after a failed start skips the orderly end that writes
    // "1".
    EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStep, ::testing::Values(1, 2, 3, 4, 5));

TEST(Startup, InfoBoxOpensAtStoredTwipsAndMissingHistoryFilesAreNoError) {
    WindowHarness h;
    // InfoBoxPos is read as "top,left" in twips, so "1200,300" puts the box at x 300 and y 1200
    // twips, converted to pixels.
    h.store->save(QStringLiteral("InfoBoxPos"), QStringLiteral("1200,300"));
    MainWindow& w = h.start();
    EXPECT_EQ(infoBoxWindowOf(w)->pos(), QPoint(twipsToPixels(300, &w), twipsToPixels(1200, &w)));
    // No Recent.dat or Paths.dat exists here, and still no dialog is shown.
    EXPECT_TRUE(h.ui.shown().isEmpty());
}

} // namespace
} // namespace ombrel::test
