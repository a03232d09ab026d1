// The folder monitor inside the real main window: the chooser, the lock, the tick that empties
// the drop box, Abort, the ways the window closes and the disguise time it holds.
#include <cstdio>
#include <memory>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "WindowHarness.h"
#include "engine/RestoreEngine.h"
#include "engine/SourceFile.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/dialogs/KeyFileDialog.h"
#include "platform/SystemClock.h"
#include "settings/SettingsTable.h"
#include "support/Unprivileged.h"
#include "tools/monitor/DropBox.h"
#include "tools/monitor/gui/FolderMonitorTool.h"
#include "tools/monitor/gui/MonitorWindow.h"

namespace ombrel::test {
namespace {

// The fixture starts the real main window through WindowHarness h with a 30-second disguise time
// and the "Note" method stored, and with "pw" typed as the password. It finds the
// FolderMonitorTool, and its helpers drop files, run the monitor's ticks on the fake clock and
// read the outcome back from Data, the log, the store and the window's widgets. window stays null
// until startMonitor has opened the monitor window.
class FolderMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        // The 30 seconds let the tests see the disguise time drop to 0 while the monitor runs and
        // come back as 30 once it stops.
        h.store->save(QStringLiteral("DisguiseTimer"), QStringLiteral("30"));
        h.store->save(QStringLiteral("DisguiseMethod"), QStringLiteral("Note"));
        // The drop folder has to exist before the scripted chooser hands it back, and before put()
        // writes into it.
        QDir().mkpath(drop());
        h.start();
        // Without a password, starting is refused with "Please Enter a Password". restored() also
        // decrypts with this same "pw".
        QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
        tool = h.window->findChild<FolderMonitorTool*>();
        // A failed ASSERT here ends SetUp, so the test body never runs against a null tool.
        ASSERT_NE(tool, nullptr);
    }

    // An empty name gives the drop folder itself. Otherwise the path is inside it, so
    // drop("a.txt") is work("drop/a.txt").
    QString drop(const QString& name = {}) const {
        return name.isEmpty() ? h.work(QStringLiteral("drop")) : h.work(QStringLiteral("drop/") + name);
    }
    // Returns the full path, which the tests compare against exact log lines. Without bytes the
    // file holds "some data".
    QString put(const char* name, const QByteArray& bytes = "some data") {
        return writeFile(drop(QLatin1String(name)), bytes);
    }
    // With question, the files already in the folder are asked about and answered.
    void startMonitor(const QString& question = {}, Answer answer = Answer::No) {
        // The folder answer and the optional question are queued before the trigger, because the
        // chooser and the question both come up inside it.
        h.ui.expectFolder(drop());
        if (!question.isEmpty()) {
            h.ui.expectQuestion(question, answer);
        }
        h.trigger("mnuFolderMonitoring");
        // A failed ASSERT in this void helper only returns from the helper, so the calling test
        // goes on with whatever window holds.
        window = h.window->findChild<MonitorWindow*>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
    }
    // One tick to see the files arrive, and the next, a tick later, to take them.
    void settleAndTick() {
        // The first tick only records the files and their sizes. Moving the fake clock by
        // kSettleMs makes them settled, so the second tick protects the files that have not
        // changed since.
        tool->tick();
        h.clock.advance(DropBox::kSettleMs);
        tool->tick();
    }
    QStringList dataFiles() const {
        // Hidden files are listed too, so a hidden temporary output would also make a test that
        // expects an empty Data fail.
        return QDir(h.home.root() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden);
    }
    QString dataPath(const QString& name) const { return h.home.root() + QStringLiteral("/Data/") + name; }
    // The content of a protected file in Data, restored with the window's password.
    QByteArray restored(const QString& name) const {
        // EXPECT rather than ASSERT, because this helper returns a value. On failure it returns an
        // empty array, so the caller's comparison fails as well.
        const SourceLoad load = loadCurrentFile(dataPath(name), QStringLiteral("zor"));
        EXPECT_TRUE(load.ok());
        if (!load.ok()) {
            return {};
        }
        RestoreRequest request;
        request.source = load.value();
        request.key.password = QStringLiteral("pw");
        const QString target = h.work(QStringLiteral("check.out"));
        // Removed first, so bytes left from an earlier call in the same test are never read as
        // this restore's result.
        QFile::remove(target);
        // The lambda holds target by reference, and target lives until the restore below has
        // returned.
        request.chooseTarget = [&](const QString&) { return target; };
        SilentProgress quiet;
        // The restore uses a real SystemClock rather than the harness's fake clock.
        EXPECT_TRUE(restoreCurrentFile(request, quiet, SystemClock()).done());
        return readFile(target);
    }
    // Runs once, inside the next protect, as soon as the engine has begun the file.
    void duringTheNextProtect(const std::function<void()>& meanwhile) {
        // The progress bar is the hook: its value goes above zero only after the engine has begun
        // reading the file.
        auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgMonitor"));
        // The flag lives on the heap because the connection outlives this call. After the first
        // positive value, the connection stays but does nothing.
        auto fired = std::make_shared<bool>(false);
        QObject::connect(bar, &QProgressBar::valueChanged, window, [fired, meanwhile](int percent) {
            // Values of 0, such as a reset at the start of a file, are ignored, so meanwhile runs
            // only inside the protect.
            if (percent > 0 && !*fired) {
                *fired = true;
                meanwhile();
            }
        });
    }
    QString upperLabel() const { return window->findChild<QLabel*>(QStringLiteral("lblMonitoring"))->text(); }
    QString status() const { return window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }
    // The button's name is streamed into the failure message, so a missing button is named in the
    // output.
    void click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    MonitorState state() const { return h.window->session().monitorState(); }
    // The check covers every top-level menu except mnuScreens. The window counts as locked when
    // all of them, the toolbar, the batch list, Exit and Split are off, and as unlocked when all
    // are on. Any mix fails as "half locked", and the info box's FolderMonitor indicator has to
    // agree with the result.
    bool locked() const {
        const MainWindow& w = *h.window;
        bool anyMenuOn = false;
        for (QAction* entry : w.menuBar()->actions()) {
            if (entry->menu() != nullptr && entry->menu()->objectName() != QLatin1String("mnuScreens")) {
                // One enabled menu is enough for anyMenuOn, so "locked" needs every checked menu
                // off, while "unlocked" above needs all the other parts on.
                anyMenuOn = anyMenuOn || entry->isEnabled();
            }
        }
        const bool locked = !anyMenuOn && !toolbarOf(w)->isEnabled() && !batchListOf(w)->isEnabled() &&
                            !h.action("mnuExit")->isEnabled() && !h.action("mnuSplit")->isEnabled();
        const bool unlocked = anyMenuOn && toolbarOf(w)->isEnabled() && batchListOf(w)->isEnabled() &&
                              h.action("mnuExit")->isEnabled() && h.action("mnuSplit")->isEnabled();
        EXPECT_TRUE(locked || unlocked) << "half locked";
        EXPECT_EQ(infoBoxOf(w)->indicator(Indicator::FolderMonitor), locked);
        return locked;
    }
    // QStringList::count matches whole lines, so this counts lines equal to the given text, not
    // lines that merely contain it.
    int logCount(const QString& line) const { return static_cast<int>(h.logLines().count(line)); }

    // h owns the main window, the settings store, the scripted dialogs (ui), the fake clock and
    // the work folder. It is built before SetUp runs.
    WindowHarness h;
    FolderMonitorTool* tool = nullptr;
    MonitorWindow* window = nullptr;
};

// While the monitor runs, the mnuFolderMonitoring entry is unchecked (it becomes checked once
// Abort is clicked, until the unlock). The fresh window shows "  Ready" with two leading spaces.
TEST_F(FolderMonitor, StartingLocksTheWindowAndHoldsTheDisguiseTime) {
    EXPECT_FALSE(locked());
    startMonitor();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Folder Monitor"));
    EXPECT_EQ(upperLabel(), QStringLiteral("Monitoring: ") + drop());
    EXPECT_EQ(status(), QStringLiteral("  Ready"));
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("cmdHide"))->text(), QStringLiteral("&Hide A"));
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Select a Folder"));
    EXPECT_EQ(h.store->read(QStringLiteral("MonitorWatch")), drop());
    EXPECT_EQ(state(), MonitorState::Running);
    EXPECT_TRUE(locked());
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_TRUE(tool->ticking());

    // No disguise while the monitor runs, however long nobody touches anything.
    EXPECT_EQ(h.window->session().live().disguiseTimer, 0);
    // One hour of fake idle time would pass any disguise time. With disguiseTimer at 0, the idle
    // tick starts no disguise.
    h.clock.advance(3600 * 1000);
    idleTimerOf(*h.window).tick();
    EXPECT_FALSE(h.window->session().disguiseActive());
    EXPECT_TRUE(h.window->isVisible());
}

// Stopping takes two steps. Abort only requests the stop and restores the disguise time; the
// monitor's next tick stops its own ticking. Then the next idle tick of the main window hides the
// monitor window, unlocks and logs the abort once.
TEST_F(FolderMonitor, AbortStopsTheTickAndTheNextIdleTickUnlocks) {
    startMonitor();
    click("cmdAbort");
    EXPECT_EQ(state(), MonitorState::StopRequested);
    EXPECT_TRUE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_EQ(h.window->session().live().disguiseTimer, 30); // back at once
    EXPECT_TRUE(locked());
    // Until this tick the tool is still ticking, even though the state already says StopRequested.
    tool->tick(); // the monitor's own tick sees the stop
    EXPECT_FALSE(tool->ticking());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());

    idleTimerOf(*h.window).tick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(locked());
    EXPECT_EQ(state(), MonitorState::Idle);
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_EQ(logCount(QStringLiteral("Folder Monitoring aborted by operator")), 1);
    EXPECT_TRUE(h.window->isVisible());

    // The 30 seconds count again.
    h.clock.advance(30 * 1000);
    idleTimerOf(*h.window).tick();
    EXPECT_TRUE(h.window->session().disguiseActive());
}

TEST_F(FolderMonitor, NothingStartsWithoutAPasswordOrAFolder) {
    // The empty password is checked before the chooser: only an information message is queued, and
    // no folder answer is queued.
    passwordEditOf(*h.window)->clear();
    h.ui.expectInformation(QStringLiteral("Please Enter a Password"));
    h.trigger("mnuFolderMonitoring");
    EXPECT_EQ(state(), MonitorState::Idle);

    QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
    // An empty folder answer stands for Cancel in the chooser: nothing is locked, and MonitorWatch
    // is not written.
    h.ui.expectFolder(QString()); // Cancel
    h.trigger("mnuFolderMonitoring");
    EXPECT_EQ(state(), MonitorState::Idle);
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_FALSE(locked());
    EXPECT_FALSE(h.store->contains(QStringLiteral("MonitorWatch")));
}

// The first case's folder exists, so the chooser opens there. The second stores a path that is
// never created, and the chooser falls back to the session's current folder. Both cases cancel the
// chooser.
TEST_F(FolderMonitor, TheChooserOpensOnTheRememberedFolderWhileItExists) {
    const QString remembered = h.work(QStringLiteral("earlier"));
    QDir().mkpath(remembered);
    const struct {
        QString stored;
        QString opened;
    } cases[] = {{remembered, remembered},
                 {h.work(QStringLiteral("gone")), h.window->session().currentFolder()}};
    for (const auto& c : cases) {
        h.store->save(QStringLiteral("MonitorWatch"), c.stored);
        h.ui.expectFolder(QString());
        h.trigger("mnuFolderMonitoring");
        EXPECT_EQ(h.ui.lastDialogFolder(), c.opened) << c.stored.toStdString();
    }
}

TEST_F(FolderMonitor, ThreeDroppedFilesAreProtectedAndRemovedInOneTick) {
    startMonitor();
    // A file ending in .zor is already protected and has to stay in the drop box.
    const QString kept = put("earlier.zor", "already protected");
    const QStringList dropped = {put("a.doc", "first document"), put("b.txt", "second"),
                                 put("c.pdf", QByteArray(3000, 'c'))};
    tool->tick();
    // The first tick after the drop only sees the files. Nothing is protected until they have
    // stayed unchanged for kSettleMs.
    EXPECT_TRUE(dataFiles().isEmpty()); // just arrived: not taken yet
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();

    const QStringList outputs = dataFiles();
    ASSERT_EQ(outputs.size(), 3);
    for (const QString& source : dropped) {
        EXPECT_FALSE(QFile::exists(source)) << source.toStdString();
    }
    EXPECT_TRUE(QFile::exists(kept));
    qint64 total = 0;
    for (const QString& name : outputs) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".zor"))) << name.toStdString();
        total += QFileInfo(h.home.root() + QStringLiteral("/Data/") + name).size();
    }
    // Each output is expected to be 3 bytes longer than its input: 14 ("first document") + 6
    // ("second") + 3000, plus 3 × 3, is 3029.
    EXPECT_EQ(total, 14 + 6 + 3000 + 3 * 3);
    EXPECT_EQ(h.logLines().filter(QStringLiteral("File Saved as: ")).size(), 3);
    // A protected file keeps no name: the log says which file became which.
    for (qsizetype i = 0; i < dropped.size(); ++i) {
        EXPECT_EQ(logCount(QStringLiteral("Deleted ") + dropped.at(i) + QStringLiteral(", protected as ") +
                           dataPath(outputs.at(i))),
                  1)
            << dropped.at(i).toStdString();
    }
    // After a tick the status reads "Ready" without the two leading spaces the fresh window shows.
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    EXPECT_TRUE(tool->ticking());
    EXPECT_EQ(processedListOf(*h.window)->count(), 4); // the caption and the three files
    EXPECT_TRUE(locked());
}

// With the strong option on, the drop box seals; each file still goes only once its output is whole.
TEST_F(FolderMonitor, WithStrongProtectionDroppedFilesAreSealed) {
    // Stored before startMonitor, so the setting is in place when the monitor starts.
    h.store->save(Setting::StrongProtection, true);
    startMonitor();
    const QString source = put("passport.jpg", "a scan");
    settleAndTick();

    const QStringList outputs = dataFiles();
    ASSERT_EQ(outputs.size(), 1);
    // With the option on, the output ends in .zsf, where the plain protect gives .zor.
    EXPECT_TRUE(outputs.first().endsWith(QStringLiteral(".zsf")));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(h.logLines().filter(QStringLiteral("File Saved as: ")).size(), 1);

    // The same load and restore steps as restored(), with ASSERTs, which show that the sealed
    // output decrypts with "pw" to the dropped bytes.
    const SourceLoad load =
        loadCurrentFile(h.home.root() + QStringLiteral("/Data/") + outputs.first(), QStringLiteral("zor"));
    ASSERT_TRUE(load.ok());
    RestoreRequest request;
    request.source = load.value();
    request.key.password = QStringLiteral("pw");
    const QString target = h.work(QStringLiteral("check.out"));
    request.chooseTarget = [&](const QString&) { return target; };
    SilentProgress quiet;
    ASSERT_TRUE(restoreCurrentFile(request, quiet, SystemClock()).done());
    EXPECT_EQ(readFile(target), QByteArray("a scan"));
}

// The size seen at the first tick (10 bytes) no longer holds once 20 bytes are appended. The
// second tick therefore waits, and a further kSettleMs without change is needed. The output is
// then 30 + 3 = 33 bytes.
TEST_F(FolderMonitor, AFileGrowingBetweenTicksWaitsUntilItIsComplete) {
    startMonitor();
    const QString growing = put("download.iso", "first part");
    tool->tick();
    h.clock.advance(DropBox::kSettleMs);
    QFile more(growing);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write(" and the second part");
    more.close();
    tool->tick();
    EXPECT_TRUE(QFile::exists(growing));
    EXPECT_TRUE(dataFiles().isEmpty());

    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_FALSE(QFile::exists(growing));
    ASSERT_EQ(dataFiles().size(), 1);
    EXPECT_EQ(QFileInfo(h.home.root() + QStringLiteral("/Data/") + dataFiles().first()).size(), 30 + 3);
}

TEST_F(FolderMonitor, AbortDuringAFileLeavesItAndWritesNothing) {
    startMonitor();
    // 8 MiB gives the engine room to report progress above zero before it finishes the file.
    const QString large = put("large.bin", QByteArray(8 * 1024 * 1024, 'x'));
    tool->tick();
    h.clock.advance(DropBox::kSettleMs);
    // Abort once the engine has begun the file: its next look at the window takes the click.
    bool armed = false;
    bool stillLockedInside = false;
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgMonitor"));
    // The locals are captured by reference; the handler and the deferred click run inside
    // tool->tick() below.
    QObject::connect(bar, &QProgressBar::valueChanged, window, [&](int percent) {
        if (percent == 0 || armed) {
            return;
        }
        armed = true;
        // The zero-delay timer defers the click until the engine next runs the window's event
        // loop, so Abort lands in the middle of the file.
        QTimer::singleShot(0, window, [&] {
            click("cmdAbort");
            // The idle timer runs again, but the window stays until the tick lets go of the file.
            idleTimerOf(*h.window).tick();
            // Inside the protect, the idle tick may not unlock: the window stays visible and the
            // state stays StopRequested until the tick has let go of the file.
            stillLockedInside = window->isVisible() && state() == MonitorState::StopRequested;
        });
    });
    tool->tick();
    EXPECT_TRUE(armed);
    EXPECT_TRUE(stillLockedInside);
    EXPECT_TRUE(QFile::exists(large));
    EXPECT_EQ(QFileInfo(large).size(), 8 * 1024 * 1024);
    EXPECT_TRUE(dataFiles().isEmpty()); // no output, no temporary file
    // After the abort, the upper label shows the progress reset to "0%" instead of the folder
    // path.
    EXPECT_EQ(upperLabel(), QStringLiteral("0%"));
    EXPECT_FALSE(tool->ticking());
    EXPECT_TRUE(locked());

    // Only now, with tick() returned, does the idle tick complete the stop and unlock.
    idleTimerOf(*h.window).tick(); // within one idle tick of the monitor's return
    EXPECT_FALSE(locked());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_EQ(logCount(QStringLiteral("Folder Monitoring aborted by operator")), 1);
    EXPECT_TRUE(QFile::exists(large));
}

// "a-empty.txt" is named so that it comes before "b.txt". The file that fails to load must not
// stop the one after it in the same tick.
TEST_F(FolderMonitor, AFileThatCannotBeLoadedIsLoggedOnceAndTheNextGoesOn) {
    startMonitor();
    const QString empty = put("a-empty.txt", "");
    const QString next = put("b.txt", "text");
    settleAndTick();
    EXPECT_FALSE(QFile::exists(next));
    EXPECT_TRUE(QFile::exists(empty));
    // Two more settled ticks show that the failed file is not tried and logged again.
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_EQ(logCount(QStringLiteral("Failed to open file ") + empty), 1);
    EXPECT_EQ(dataFiles().size(), 1);
}

TEST_F(FolderMonitor, AFailedWriteKeepsTheSourceAndIsNotRetried) {
    startMonitor();
    // Data cannot take a file: a plain file stands in its place.
    const QString data = h.home.root() + QStringLiteral("/Data");
    ASSERT_TRUE(QDir(data).removeRecursively());
    writeFile(data, "not a folder");
    const QString source = put("a.txt", "precious");
    settleAndTick();
    // A second settled tick would log a second "Failed: " line if the failed file were retried.
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(readFile(source), QByteArray("precious"));
    const QStringList failures = h.logLines().filter(QStringLiteral("Failed: "));
    EXPECT_EQ(failures.size(), 1) << failures.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(h.logLines().filter(QStringLiteral("File Saved as: ")).isEmpty());
    // A write failure does not stop the monitor.
    EXPECT_TRUE(tool->ticking());
}

TEST_F(FolderMonitor, ClosingWithoutAbortGivesTheWindowBack) {
    // Two ways of closing: the monitor window's close box, and a tick that finds the password
    // cleared and shows "No Password Found". Both must hand back the main window and restore the
    // disguise time.
    const std::function<void()> ways[] = {
        [this] { window->close(); }, // the close box
        [this] {
            passwordEditOf(*h.window)->clear();
            h.ui.expectInformation(QStringLiteral("No Password Found"));
            tool->tick();
        },
    };
    for (const auto& closeIt : ways) {
        startMonitor();
        // The main window is hidden first, so the test can show that closing makes it visible
        // again.
        click("cmdHide"); // the main window out of sight as well
        EXPECT_FALSE(h.window->isVisible());
        closeIt();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(state(), MonitorState::Idle);
        EXPECT_FALSE(locked());
        EXPECT_TRUE(h.window->isVisible());
        EXPECT_EQ(h.window->session().live().disguiseTimer, 30);
        EXPECT_TRUE(idleTimerOf(*h.window).isActive());
        EXPECT_FALSE(tool->ticking());
        EXPECT_EQ(logCount(QStringLiteral("Folder Monitoring aborted by operator")), 1);
        // Before the next round, the info box is cleared and the password typed again. The next
        // round's log count again expects exactly one abort line, and its startMonitor needs the
        // password.
        h.trigger("mnuClearInfoBox");
        QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
    }
}

TEST_F(FolderMonitor, AChangeInTheFolderWakesTheMonitorAtOnce) {
    startMonitor();
    // The watcher is a child of the tool, and it watches only the drop folder while the monitor
    // runs.
    auto* watcher = tool->findChild<QFileSystemWatcher*>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->directories(), QStringList{drop()});
    // What the file system reports when something is put into the folder, without waiting for it.
    const auto folderChanged = [&] {
        // The directoryChanged signal is emitted through the meta-object, just as the file system
        // would report a change, without waiting for a real notification.
        ASSERT_TRUE(QMetaObject::invokeMethod(watcher, "directoryChanged", Q_ARG(QString, drop())));
    };
    const QString source = put("a.txt");
    folderChanged();
    // The first signal ran a tick at once, which only saw the file. The second, after kSettleMs,
    // takes it.
    EXPECT_EQ(status(), QStringLiteral("Ready")); // a tick ran: the fresh window says "  Ready"
    h.clock.advance(DropBox::kSettleMs);
    folderChanged();
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(dataFiles().size(), 1);

    click("cmdAbort");
    idleTimerOf(*h.window).tick();
    // Once the stop completes, the drop folder is no longer watched.
    EXPECT_TRUE(watcher->directories().isEmpty());
}

// Closing the main window while the monitor runs ends the program. Neither window is shown again,
// the idle timer stops, and the unsettled dropped file is left in place.
TEST_F(FolderMonitor, TheProgramsEndStopsTheMonitorAndGivesNothingBack) {
    startMonitor();
    const QString source = put("a.txt");
    h.window->close(); // the main window's close box: the orderly end
    EXPECT_TRUE(h.window->hasEnded());
    EXPECT_FALSE(h.window->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state(), MonitorState::Idle);
    EXPECT_FALSE(tool->ticking());
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(FolderMonitor, TheProgramsEndDuringAFileWritesNothingAndKeepsIt) {
    startMonitor();
    const QString large = put("large.bin", QByteArray(8 * 1024 * 1024, 'x'));
    tool->tick();
    h.clock.advance(DropBox::kSettleMs);
    bool closed = false;
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgMonitor"));
    QObject::connect(bar, &QProgressBar::valueChanged, window, [&](int percent) {
        if (percent > 0 && !closed) {
            closed = true;
            // The close is deferred on the main window, so it runs while the engine is in the
            // middle of the 8 MiB file. The file stays whole, and no output is written.
            QTimer::singleShot(0, h.window.get(), [&] { h.window->close(); });
        }
    });
    tool->tick();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(h.window->hasEnded());
    EXPECT_FALSE(h.window->isVisible());
    EXPECT_TRUE(QFile::exists(large));
    EXPECT_TRUE(dataFiles().isEmpty());
    EXPECT_EQ(state(), MonitorState::Idle);
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());
}

// One button toggles the main window, and its caption switches between "&Hide A" and "S&how A".
TEST_F(FolderMonitor, HideAndShowTheMainWindow) {
    startMonitor();
    auto* hide = window->findChild<QPushButton*>(QStringLiteral("cmdHide"));
    hide->click();
    EXPECT_FALSE(h.window->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(hide->text(), QStringLiteral("S&how A"));
    hide->click();
    EXPECT_TRUE(h.window->isVisible());
    EXPECT_EQ(hide->text(), QStringLiteral("&Hide A"));
}

TEST_F(FolderMonitor, FilesAlreadyInTheFolderStayUnlessTheUserSaysYes) {
    // Three files are present before the start. The .zor file is not counted, so the question says
    // 3.
    const QStringList present = {put("a.doc"), put("b.txt"), put("c.pdf")};
    put("earlier.zor"); // protected already: nothing to ask about
    startMonitor(QString::number(3) + QStringLiteral(" files are already in ") + drop() +
                     QStringLiteral(". Protect them and delete the originals?"),
                 Answer::No);
    // No is the default answer, so pressing Enter at the prompt keeps the files.
    EXPECT_EQ(h.ui.lastDefaultAnswer(), Answer::No); // Enter keeps them
    // Three ticks with settling in between show that files kept at the start are not taken later
    // as drops.
    settleAndTick();
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    for (const QString& path : present) {
        EXPECT_EQ(readFile(path), QByteArray("some data")) << path.toStdString();
    }
    EXPECT_TRUE(dataFiles().isEmpty());

    // What arrives after the start is a drop.
    const QString arrived = put("d.txt");
    settleAndTick();
    EXPECT_FALSE(QFile::exists(arrived));
    EXPECT_EQ(dataFiles().size(), 1);
    EXPECT_TRUE(QFile::exists(present.first()));
}

TEST_F(FolderMonitor, AYesTakesTheFilesAlreadyInTheFolder) {
    // One file gives the singular question, and two give the plural. Data keeps files from the
    // earlier case, so the check counts from before.
    const struct {
        QStringList names;
        QString question;
    } cases[] = {
        {{QStringLiteral("only.txt")},
         QStringLiteral("1 file is already in %1. Protect it and delete the original?")},
        {{QStringLiteral("one.txt"), QStringLiteral("two.txt")},
         QStringLiteral("2 files are already in %1. Protect them and delete the originals?")},
    };
    for (const auto& c : cases) {
        for (const QString& name : c.names) {
            put(name.toUtf8().constData());
        }
        const qsizetype before = dataFiles().size();
        startMonitor(c.question.arg(drop()), Answer::Yes);
        settleAndTick();
        EXPECT_TRUE(QDir(drop()).isEmpty());
        EXPECT_EQ(dataFiles().size(), before + c.names.size());
        // Abort, the tool's tick and the idle tick complete the stop, so the next case starts from
        // Idle.
        click("cmdAbort");
        tool->tick();
        idleTimerOf(*h.window).tick();
        ASSERT_EQ(state(), MonitorState::Idle);
    }
}

TEST_F(FolderMonitor, TheProgramsOwnFoldersCannotBeWatched) {
    const QString root = h.home.root();
    // The files written into UData and temp let the listing comparison catch anything deleted from
    // those folders.
    writeFile(root + QStringLiteral("/UData/restored.txt"), "restored");
    writeFile(root + QStringLiteral("/temp/scratch.tmp"), "scratch");
    // The program's root and its Data, UData, temp and Config folders are each refused after the
    // chooser, with an information message. Nothing is locked or watched, and MonitorWatch stays
    // unset.
    const QStringList own = {root, root + QStringLiteral("/Data"), root + QStringLiteral("/UData"),
                             root + QStringLiteral("/temp"), root + QStringLiteral("/Config")};
    for (const QString& folder : own) {
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        h.ui.expectFolder(folder);
        h.ui.expectInformation(folder +
                               QStringLiteral(" is one of Ombrel's own folders and cannot be monitored"));
        h.trigger("mnuFolderMonitoring");
        EXPECT_EQ(state(), MonitorState::Idle) << folder.toStdString();
        EXPECT_FALSE(locked());
        EXPECT_FALSE(tool->ticking());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }
    EXPECT_FALSE(h.store->contains(QStringLiteral("MonitorWatch")));
}

// Protected with itself and deleted, the key file would lock away everything it protected.
TEST_F(FolderMonitor, TheKeyFileInUseIsNeverTaken) {
    // The key file (300 'q' bytes and "end", 303 bytes in all) sits in the drop box next to a
    // letter.
    const QString key = put("my.key", QByteArray(300, 'q') + "end");
    const QString letter = put("letter.txt", "a letter");
    h.trigger("mnuKeyFile");
    auto* dialog = h.window->findChild<KeyFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The dialog is filled in and confirmed with cmdUse, which checks mnuKeyFile.
    keyFileField(dialog)->setText(key);
    keyLengthField(dialog)->setText(QStringLiteral("64"));
    QTest::mouseClick(dialogButton(dialog, "cmdUse"), Qt::LeftButton);
    ASSERT_TRUE(h.action("mnuKeyFile")->isChecked());

    // Two files are in the folder, yet the expected question begins with one file: the key file is
    // left out of the count. The Yes applies only to the letter.
    startMonitor(QStringLiteral("1 file is already in "), Answer::Yes);
    settleAndTick();
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_FALSE(QFile::exists(letter));
    EXPECT_EQ(dataFiles().size(), 1);
    // The key file keeps its bytes through three ticks, and the skip is logged once.
    EXPECT_EQ(readFile(key), QByteArray(300, 'q') + "end");
    EXPECT_EQ(logCount(QStringLiteral("Skipped ") + key + QStringLiteral(": it is the key file in use")), 1);
}

// The name may stand for another file, or the file may have grown, by the time it is
// protected: the source goes only if it is still what was read, and is taken again later.
TEST_F(FolderMonitor, AFileReplacedOrGrownDuringItsProtectIsKeptAndTakenAgain) {
    // 8 MiB, so that the change can land between the engine's first read and the end of the
    // protect.
    const QByteArray original(8 * 1024 * 1024, 'a');
    const struct {
        const char* what;
        QByteArray after; // what the name holds once the protect has read it
        QString reason;
    } cases[] = {
        {"replaced", "the new version", QStringLiteral("another file took its name while it was protected")},
        {"grown", original + "the appended part", QStringLiteral("it changed while it was protected")},
    };
    startMonitor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString big = put("big.bin", original);
        tool->tick();
        h.clock.advance(DropBox::kSettleMs);
        duringTheNextProtect([&] {
            // "replaced" renames another file onto the name, so the name points to a different
            // file. Any other case appends to the same file.
            if (QByteArray(c.what) == "replaced") {
                const QString next = writeFile(h.work(QStringLiteral("new.bin")), c.after);
                ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(big).constData()),
                          0);
            } else {
                QFile more(big);
                ASSERT_TRUE(more.open(QIODevice::Append));
                more.write("the appended part");
            }
        });
        const QStringList before = dataFiles();
        tool->tick();
        ASSERT_TRUE(QFile::exists(big));
        EXPECT_EQ(readFile(big), c.after);
        QStringList outputs = dataFiles();
        ASSERT_EQ(outputs.size(), before.size() + 1);
        // Output names are not known in advance, so the new output is found as the set difference
        // between Data after the tick and Data before it.
        const QString first = QSet<QString>(outputs.cbegin(), outputs.cend())
                                  .subtract(QSet<QString>(before.cbegin(), before.cend()))
                                  .values()
                                  .first();
        // The first output holds the file as it was read (the 8 MiB of 'a'), while the name now
        // holds c.after. The "Kept" line names that output.
        EXPECT_EQ(restored(first), original);
        EXPECT_EQ(logCount(QStringLiteral("Kept ") + big + QStringLiteral(": ") + c.reason +
                           QStringLiteral(". ") + dataPath(first) +
                           QStringLiteral(" holds it as it was read")),
                  1);

        // Settled again, it is taken as it is now.
        h.clock.advance(DropBox::kSettleMs);
        tool->tick();
        EXPECT_FALSE(QFile::exists(big));
        const QStringList after = dataFiles();
        ASSERT_EQ(after.size(), outputs.size() + 1);
        const QString second = QSet<QString>(after.cbegin(), after.cend())
                                   .subtract(QSet<QString>(outputs.cbegin(), outputs.cend()))
                                   .values()
                                   .first();
        EXPECT_EQ(restored(second), c.after);
    }
}

// Removing a link removes only the link: the plaintext would stay where it is.
TEST_F(FolderMonitor, LinksAndOtherUsersFilesStayAndAreLoggedOnce) {
    startMonitor();
    // The target lies outside the drop box. Deleting the links would leave its plaintext in place.
    const QString target = writeFile(h.work(QStringLiteral("elsewhere/secret.txt")), "plaintext");
    const QString symlink = drop(QStringLiteral("symlink.txt"));
    const QString hardlink = drop(QStringLiteral("hardlink.txt"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(symlink).constData()), 0);
    // A hard link to the target gives the file a second name, which the monitor reports.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hardlink).constData()), 0);
    // The expected lines are in name order: hardlink.txt, then symlink.txt, then theirs.txt when
    // it is present.
    QStringList expected = {QStringLiteral("Skipped ") + hardlink +
                                QStringLiteral(": it has another name (a hard link) as well"),
                            QStringLiteral("Skipped ") + symlink + QStringLiteral(": it is a symbolic link")};
    // Only a root process can give a file to another user, so the third case exists only when the
    // tests run as root.
    if (::geteuid() == 0) {
        const QString theirs = put("theirs.txt", "another user's");
        ASSERT_EQ(
            ::chown(QFile::encodeName(theirs).constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
        expected << QStringLiteral("Skipped ") + theirs + QStringLiteral(": it belongs to another user");
    }
    settleAndTick();
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_TRUE(dataFiles().isEmpty());
    // The count covers all entries left in the drop folder, the links included. Each skipped entry
    // stays.
    EXPECT_EQ(QDir(drop()).entryList(QDir::Files | QDir::System).size(), expected.size());
    EXPECT_EQ(readFile(target), QByteArray("plaintext"));
    EXPECT_EQ(h.logLines().filter(QStringLiteral("Skipped ")), expected);
}

TEST_F(FolderMonitor, TheLockKeepsEveryCommandOff) {
    startMonitor();
    const QString dropped = put("a.txt");
    // The check runs after a file has been taken, so the lock is shown to hold after the monitor's
    // own work too.
    settleAndTick(); // the lock holds through the monitor's own work too
    ASSERT_FALSE(QFile::exists(dropped));
    QStringList enabled;
    for (QAction* action : h.window->findChildren<QAction*>()) {
        const QString name = action->objectName();
        // The history entries have no shortcut and sit in the File menu, which is off as a whole.
        const bool history =
            name.startsWith(QLatin1String("mnuPath")) || name.startsWith(QLatin1String("mnuRecent"));
        // Commands are actions whose names start with mnu, Lmnu or tb. Every one of them has to be
        // disabled, and any enabled one is listed in the failure message.
        const bool command =
            !history && (name.startsWith(QLatin1String("mnu")) || name.startsWith(QLatin1String("Lmnu")) ||
                         name.startsWith(QLatin1String("tb")));
        if (command && action->isEnabled()) {
            enabled << name;
        }
    }
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(QLatin1Char(' ')).toStdString();
}

// Closing the program while the monitor runs still offers to protect the records file, and no
// file is taken while the records file is transformed.
TEST_F(FolderMonitor, TheShutdownStillProtectsTheRecordsWhileTheMonitorHoldsTheWindow) {
    // A records file in the root, with mnuAutomatic checked, makes closing ask about protecting it
    // before quitting.
    const QString records = writeFile(h.home.root() + QStringLiteral("/records.txt"), "File: a record\r\n");
    h.trigger("mnuAutomatic");
    ASSERT_TRUE(h.action("mnuAutomatic")->isChecked());
    startMonitor();
    const QString dropped = put("late.txt");
    tool->tick();
    // The dropped file has been seen and has settled, so a tick during the shutdown would take it.
    h.clock.advance(DropBox::kSettleMs); // ready at the monitor's next tick
    bool tickedDuringRecords = false;
    // The first progress step of the records transform runs one monitor tick, as its timer would.
    // That tick must take nothing.
    QObject::connect(&progressOf(*h.window), &WindowProgress::progressChanged, tool, [&] {
        if (!tickedDuringRecords) {
            tickedDuringRecords = true;
            tool->tick(); // the monitor's timer, firing while the records file is transformed
        }
    });
    // The two questions are answered Yes in the order they come: protect before quitting, then
    // proceed with the protect.
    h.ui.expectQuestion(QStringLiteral("Do you want to protect it before Quit?"), Answer::Yes);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.window->close();
    EXPECT_TRUE(h.window->hasEnded());
    EXPECT_TRUE(tickedDuringRecords);
    // The records are protected into records.pdb and the plain file is gone, while the dropped
    // file stays and Data stays empty.
    EXPECT_TRUE(QFile::exists(h.home.root() + QStringLiteral("/records.pdb")));
    EXPECT_FALSE(QFile::exists(records));
    EXPECT_TRUE(QFile::exists(dropped));
    EXPECT_TRUE(dataFiles().isEmpty());
}

} // namespace
} // namespace ombrel::test
