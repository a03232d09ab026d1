// The toolbar's buttons, Abort, Flush Memory, Close All, Help and the side panels.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "WindowHarness.h"
#include "mainwindow/browser/SidePanel.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/StatusLight.h"
#include "mainwindow/infobox/InfoBox.h"

namespace ombrel::test {
namespace {

// Each keyed position is checked three ways: its key, a widget whose object name is that key, and
// its action's tooltip.
TEST(Toolbar, KeysStandAtTheirPositionsWithTheirToolTips) {
    const struct {
        int index;
        const char* key;
        const char* tip;
    } keyed[] = {{4, "protect", "Start Protection/Deprotection"},
                 {5, "spliter", "Z Splitter"},
                 {6, "Disguise", "Disguise"},
                 {8, "AutoShow", "Auto Show"},
                 {9, "view", "View"},
                 {10, "outbox", "Use Container"},
                 {12, "mycomp", "My Computer"},
                 {13, "batch", "Batch Pannel"},
                 {15, "Delete", "Delete Files"},
                 {17, "Clockit", "Clock It"},
                 {18, "ShowLog", "Show/Hide Info Box"},
                 {19, "Recorder", "Memo Records"},
                 {20, "Abort", "Abort"}};
    WindowHarness h;
    MainWindow& w = h.start();
    MainToolbar* bar = toolbarOf(w);
    for (const auto& k : keyed) {
        EXPECT_EQ(bar->keyAt(k.index), QLatin1String(k.key)) << k.index;
        ASSERT_NE(bar->widgetAt(k.index), nullptr) << k.index;
        EXPECT_EQ(bar->widgetAt(k.index)->objectName(), QLatin1String(k.key));
        EXPECT_EQ(bar->actionAt(k.index)->toolTip(), QLatin1String(k.tip));
    }
    // The remaining positions from 1 to 21 carry no key.
    for (int plain : {1, 2, 3, 7, 11, 14, 16, 21}) {
        EXPECT_TRUE(bar->keyAt(plain).isEmpty()) << plain;
    }
    // Index 22 lies past the last position and gives no action.
    EXPECT_EQ(bar->actionAt(22), nullptr);
    // Nothing is selected yet: the selection's buttons wait.
    EXPECT_FALSE(bar->widgetFor(QStringLiteral("Delete"))->isEnabled());
    EXPECT_FALSE(bar->widgetFor(QStringLiteral("view"))->isEnabled());
}

// Only a mouse click on a toolbar button plays Sound::Toggle; the same command from its menu and
// an entry of a button's drop-down play nothing, so the count stays at one.
TEST(Toolbar, ClickPlaysTheToggleSoundButDropDownEntriesDoNot) {
    WindowHarness h;
    MainWindow& w = h.start();
    h.clickToolbar(QStringLiteral("Clockit"));
    ASSERT_EQ(h.sounds.played.size(), 1u);
    EXPECT_EQ(h.sounds.played.front(), Sound::Toggle);
    h.trigger("mnuClockIt"); // the same command from its menu is no toolbar click
    EXPECT_EQ(h.sounds.played.size(), 1u);
    auto* recorder = qobject_cast<QToolButton*>(toolbarOf(w)->widgetFor(QStringLiteral("Recorder")));
    ASSERT_NE(recorder->menu(), nullptr);
    // The text is checked after triggering to confirm the entry hit was the one meant.
    recorder->menu()->actions().at(1)->trigger(); // "Manual"
    EXPECT_EQ(recorder->menu()->actions().at(1)->text(), QStringLiteral("Manual"));
    EXPECT_EQ(h.sounds.played.size(), 1u);
}

// mnuStop's check mark is the abort flag: while idle it stays off, whether Abort comes from the
// toolbar or from the menu entry.
TEST(Abort, IsIgnoredWhenIdleAndRaisedWhileBusy) {
    WindowHarness h;
    h.start();
    QAction* stop = h.action("mnuStop");
    h.clickToolbar(QStringLiteral("Abort"));
    EXPECT_FALSE(stop->isChecked());
    stop->trigger(); // the menu entry itself neither
    EXPECT_FALSE(stop->isChecked());

    {
        // Holding an EngineWork on the session's run guard makes the window busy for this scope;
        // the Abort click inside it sets mnuStop, and the mark stays set after the guard is
        // released.
        RunGuard::EngineWork busy(h.window->session().runGuard());
        h.clickToolbar(QStringLiteral("Abort"));
    }
    EXPECT_TRUE(stop->isChecked());
}

// Each case switches on the key file, the restore mark or neither; Flush logs a line only for an
// option it actually turned off, between "File List Updated" and "Buffers Cleared".
TEST(FlushMemory, ForgetsTheWorkAndLogsOnlyWhatItSwitchedOff) {
    const struct {
        bool keyFile;
        bool restore;
        std::vector<const char*> lines;
    } cases[] = {
        {false, false, {"File List Updated", "Buffers Cleared"}},
        {false, true, {"File List Updated", "Restore function set to OFF", "Buffers Cleared"}},
        {true, false, {"File List Updated", "Key File set to OFF", "Buffers Cleared"}},
    };
    for (const auto& c : cases) {
        WindowHarness h;
        h.file(QStringLiteral("a.txt"));
        MainWindow& w = h.start();
        h.clickEntry(QStringLiteral("a.txt"));
        w.session().setKeyFile(QStringLiteral("/k"), 0);
        h.action("mnuKeyFile")->setChecked(c.keyFile);
        h.action("mnuRestore")->setChecked(c.restore);
        // LmnuRestore is set together with mnuRestore, but Flush clears only mnuRestore.
        h.action("LmnuRestore")->setChecked(c.restore);
        // An extra child window beside the info box, which Flush must close.
        auto* extra = childAreaOf(w)->addSubWindow(new QWidget);
        extra->show();
        // Clearing the info box just before Flush leaves only Flush's own lines in logLines.
        h.trigger("mnuClearInfoBox");

        h.trigger("mnuFlush");
        QStringList expected;
        for (const char* line : c.lines) {
            expected << QLatin1String(line);
        }
        EXPECT_EQ(h.logLines(), expected);
        EXPECT_TRUE(w.session().selectedFiles().isEmpty());
        EXPECT_TRUE(w.session().currentFile().isEmpty());
        EXPECT_TRUE(w.session().keyFilePath().isEmpty());
        // The Batch list is read again and still shows the file, but with nothing selected.
        EXPECT_EQ(h.batchNames(), names({"a.txt"})); // read afresh, nothing selected
        EXPECT_TRUE(h.selectedBatchNames().isEmpty());
        EXPECT_FALSE(h.action("mnuKeyFile")->isChecked());
        EXPECT_FALSE(h.action("mnuRestore")->isChecked());
        EXPECT_EQ(h.action("LmnuRestore")->isChecked(), c.restore); // only the File menu's mark goes
        EXPECT_FALSE(h.action("mnuDelete")->isEnabled());
        EXPECT_EQ(childAreaOf(w)->subWindowList(), QList<QMdiSubWindow*>({infoBoxWindowOf(w)}));
        EXPECT_EQ(statusLightOf(w)->state(), StatusLight::State::Cleared);
    }
}

// Close All removes every child window except the info box, which stays shown, then disables both
// close commands.
TEST(WindowCommands, CloseAllKeepsTheInfoBox) {
    WindowHarness h;
    MainWindow& w = h.start();
    childAreaOf(w)->addSubWindow(new QWidget)->show();
    h.trigger("mnuCloseAll");
    EXPECT_EQ(childAreaOf(w)->subWindowList(), QList<QMdiSubWindow*>({infoBoxWindowOf(w)}));
    EXPECT_FALSE(infoBoxWindowOf(w)->isHidden());
    EXPECT_FALSE(h.action("mnuCloseAll")->isEnabled());
    EXPECT_FALSE(h.action("LmnuCloseWindows")->isEnabled());
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Closed All Image Windows"));
}

// Help opens in a window of our own, so that it works on a desktop with no browser at all.
TEST(WindowCommands, HelpShowsThePageInItsOwnWindowAndFindsText) {
    WindowHarness h;
    // With the shell unable to open anything and the page copied into the program's Help folder,
    // the page can only be shown in the window's own help window.
    h.shell.canOpen = false;
    QDir().mkpath(h.home.root() + QStringLiteral("/Help"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_ASSETS_DIR "/Help/help.html"),
                            h.home.root() + QStringLiteral("/Help/help.html")));
    MainWindow& w = h.start();
    h.trigger("mnuHelp");
    // The second trigger shows the same help window again instead of making another.
    h.trigger("mnuHelp");
    auto* help = partOf<QWidget>(w, "frmHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(w.findChildren<QWidget*>(QStringLiteral("frmHelp")).size(), 1); // one window, shown again
    auto* page = help->findChild<QTextBrowser*>(QStringLiteral("txtHelpPage"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Protecting and restoring")));
    EXPECT_TRUE(h.shell.opened.isEmpty());
    EXPECT_EQ(h.store->read(QStringLiteral("HelpRead")), QStringLiteral("4"));

    auto* find = help->findChild<QLineEdit*>(QStringLiteral("txtHelpFind"));
    // The find box stays hidden until Ctrl+F.
    EXPECT_FALSE(find->isVisible());
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // The key goes to the window handle, so the shortcut must be caught at window level and not
    // only by a focused child.
    QTest::keyClick(help->windowHandle(), Qt::Key_F, Qt::ControlModifier); // as the window system delivers it
    EXPECT_TRUE(find->isVisible());
    QTest::keyClicks(find, QStringLiteral("restoring"));
    // Typing selects the first match in the page; toLower lets the match differ in case.
    EXPECT_EQ(page->textCursor().selectedText().toLower(), QStringLiteral("restoring"));
    // keyClicks appends, so the search text becomes "restoringzzqq", which matches nothing.
    QTest::keyClicks(find, QStringLiteral("zzqq"));
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblHelpFind"))->text(), QStringLiteral("Not found"));
}

TEST(WindowCommands, AMissingHelpPageIsSaid) {
    WindowHarness h;
    // With no help page in the program folder, mnuHelp shows a critical message and logs the
    // missing path.
    h.start(); // the test's program folder has no help page
    h.ui.expectCritical(QStringLiteral("The help page cannot be read"));
    h.trigger("mnuHelp");
    EXPECT_TRUE(h.logLines().last().startsWith(QStringLiteral("Help page not found: ")));
}

// The side panel has a My Computer and a Batch section, each tied to a toolbar button and a menu
// mark; hiding both hides the panel, and mnuSidePanels shows or hides the whole panel with both
// sections.
TEST(WindowCommands, PanelsHideAndShowWithTheirMarksAndButtons) {
    WindowHarness h;
    MainWindow& w = h.start();
    auto* side = partOf<SidePanel>(w);
    auto pressed = [&](const char* key) {
        return qobject_cast<QToolButton*>(toolbarOf(w)->widgetFor(QLatin1String(key)))->isChecked();
    };
    ASSERT_FALSE(side->isHidden());
    EXPECT_TRUE(pressed("mycomp"));
    EXPECT_TRUE(pressed("batch"));

    h.clickToolbar(QStringLiteral("batch"));
    EXPECT_FALSE(side->batchShown());
    EXPECT_TRUE(side->myComputerShown());
    EXPECT_FALSE(h.action("mnuBatchWindow")->isChecked());

    h.trigger("mnuMyComputer"); // neither section left: the panel goes
    EXPECT_TRUE(side->isHidden());
    EXPECT_FALSE(pressed("mycomp"));

    h.trigger("mnuSidePanels");
    EXPECT_TRUE(side->myComputerShown());
    EXPECT_TRUE(side->batchShown());
    // The second mnuSidePanels hides the panel again and clears both section marks.
    h.trigger("mnuSidePanels");
    EXPECT_TRUE(side->isHidden());
    EXPECT_FALSE(h.action("mnuMyComputer")->isChecked());
    EXPECT_FALSE(h.action("mnuBatchWindow")->isChecked());
}

} // namespace
} // namespace ombrel::test
