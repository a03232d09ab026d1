// The folder monitor inside the real main window: the chooser, the lock, the tick that empties
// the drop box, Abort, the ways the window closes and the disguise time it holds.
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "WindowHarness.h"
#include "engine/RestoreEngine.h"
#include "engine/SourceFile.h"
#include "mainwindow/MainActions.h"
#include "platform/SystemClock.h"
#include "settings/SettingsTable.h"
#include "tools/monitor/DropBox.h"
#include "tools/monitor/gui/FolderMonitorTool.h"
#include "tools/monitor/gui/MonitorWindow.h"

namespace ombrel::test {
namespace {

class FolderMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        h.store->save(QStringLiteral("DisguiseTimer"), QStringLiteral("30"));
        h.store->save(QStringLiteral("DisguiseMethod"), QStringLiteral("Note"));
        QDir().mkpath(drop());
        h.start();
        QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
        tool = h.window->findChild<FolderMonitorTool*>();
        ASSERT_NE(tool, nullptr);
    }

    QString drop(const QString& name = {}) const {
        return name.isEmpty() ? h.work(QStringLiteral("drop")) : h.work(QStringLiteral("drop/") + name);
    }
    QString put(const char* name, const QByteArray& bytes = "some data") {
        return writeFile(drop(QLatin1String(name)), bytes);
    }
    void startMonitor() {
        h.ui.expectFolder(drop());
        h.trigger("mnuFolderMonitoring");
        window = h.window->findChild<MonitorWindow*>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
    }
    // One tick to see the files arrive, and the next, a tick later, to take them.
    void settleAndTick() {
        tool->tick();
        h.clock.advance(DropBox::kSettleMs);
        tool->tick();
    }
    QStringList dataFiles() const {
        return QDir(h.home.root() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden);
    }
    QString upperLabel() const { return window->findChild<QLabel*>(QStringLiteral("lblMonitoring"))->text(); }
    QString status() const { return window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }
    void click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    MonitorState state() const { return h.window->session().monitorState(); }
    bool locked() const {
        const MainWindow& w = *h.window;
        bool anyMenuOn = false;
        for (QAction* entry : w.menuBar()->actions()) {
            if (entry->menu() != nullptr && entry->menu()->objectName() != QLatin1String("mnuScreens")) {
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
    int logCount(const QString& line) const { return static_cast<int>(h.logLines().count(line)); }

    WindowHarness h;
    FolderMonitorTool* tool = nullptr;
    MonitorWindow* window = nullptr;
};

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
    h.clock.advance(3600 * 1000);
    idleTimerOf(*h.window).tick();
    EXPECT_FALSE(h.window->session().disguiseActive());
    EXPECT_TRUE(h.window->isVisible());
}

TEST_F(FolderMonitor, AbortStopsTheTickAndTheNextIdleTickUnlocks) {
    startMonitor();
    click("cmdAbort");
    EXPECT_EQ(state(), MonitorState::StopRequested);
    EXPECT_TRUE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_EQ(h.window->session().live().disguiseTimer, 30); // back at once
    EXPECT_TRUE(locked());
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
    passwordEditOf(*h.window)->clear();
    h.ui.expectInformation(QStringLiteral("Please Enter a Password"));
    h.trigger("mnuFolderMonitoring");
    EXPECT_EQ(state(), MonitorState::Idle);

    QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
    h.ui.expectFolder(QString()); // Cancel
    h.trigger("mnuFolderMonitoring");
    EXPECT_EQ(state(), MonitorState::Idle);
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_FALSE(locked());
    EXPECT_FALSE(h.store->contains(QStringLiteral("MonitorWatch")));
}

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
    const QString kept = put("earlier.zor", "already protected");
    const QStringList dropped = {put("a.doc", "first document"), put("b.txt", "second"),
                                 put("c.pdf", QByteArray(3000, 'c'))};
    tool->tick();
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
    EXPECT_EQ(total, 14 + 6 + 3000 + 3 * 3);
    EXPECT_EQ(h.logLines().filter(QStringLiteral("File Saved as: ")).size(), 3);
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    EXPECT_TRUE(tool->ticking());
    EXPECT_EQ(processedListOf(*h.window)->count(), 4); // the caption and the three files
    EXPECT_TRUE(locked());
}

// With the strong option on, the drop box seals; each file still goes only once its output is whole.
TEST_F(FolderMonitor, WithStrongProtectionDroppedFilesAreSealed) {
    h.store->save(Setting::StrongProtection, true);
    startMonitor();
    const QString source = put("passport.jpg", "a scan");
    settleAndTick();

    const QStringList outputs = dataFiles();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_TRUE(outputs.first().endsWith(QStringLiteral(".zsf")));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(h.logLines().filter(QStringLiteral("File Saved as: ")).size(), 1);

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
    const QString large = put("large.bin", QByteArray(8 * 1024 * 1024, 'x'));
    tool->tick();
    h.clock.advance(DropBox::kSettleMs);
    // Abort once the engine has begun the file: its next look at the window takes the click.
    bool armed = false;
    bool stillLockedInside = false;
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgMonitor"));
    QObject::connect(bar, &QProgressBar::valueChanged, window, [&](int percent) {
        if (percent == 0 || armed) {
            return;
        }
        armed = true;
        QTimer::singleShot(0, window, [&] {
            click("cmdAbort");
            // The idle timer runs again, but the window stays until the tick lets go of the file.
            idleTimerOf(*h.window).tick();
            stillLockedInside = window->isVisible() && state() == MonitorState::StopRequested;
        });
    });
    tool->tick();
    EXPECT_TRUE(armed);
    EXPECT_TRUE(stillLockedInside);
    EXPECT_TRUE(QFile::exists(large));
    EXPECT_EQ(QFileInfo(large).size(), 8 * 1024 * 1024);
    EXPECT_TRUE(dataFiles().isEmpty()); // no output, no temporary file
    EXPECT_EQ(upperLabel(), QStringLiteral("0%"));
    EXPECT_FALSE(tool->ticking());
    EXPECT_TRUE(locked());

    idleTimerOf(*h.window).tick(); // within one idle tick of the monitor's return
    EXPECT_FALSE(locked());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(h.action("mnuFolderMonitoring")->isChecked());
    EXPECT_EQ(logCount(QStringLiteral("Folder Monitoring aborted by operator")), 1);
    EXPECT_TRUE(QFile::exists(large));
}

TEST_F(FolderMonitor, AFileThatCannotBeLoadedIsLoggedOnceAndTheNextGoesOn) {
    startMonitor();
    const QString empty = put("a-empty.txt", "");
    const QString next = put("b.txt", "text");
    settleAndTick();
    EXPECT_FALSE(QFile::exists(next));
    EXPECT_TRUE(QFile::exists(empty));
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
    h.clock.advance(DropBox::kSettleMs);
    tool->tick();
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(readFile(source), QByteArray("precious"));
    const QStringList failures = h.logLines().filter(QStringLiteral("Failed: "));
    EXPECT_EQ(failures.size(), 1) << failures.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(h.logLines().filter(QStringLiteral("File Saved as: ")).isEmpty());
    EXPECT_TRUE(tool->ticking());
}

TEST_F(FolderMonitor, ClosingWithoutAbortGivesTheWindowBack) {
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
        h.trigger("mnuClearInfoBox");
        QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw"));
    }
}

TEST_F(FolderMonitor, AChangeInTheFolderWakesTheMonitorAtOnce) {
    startMonitor();
    auto* watcher = tool->findChild<QFileSystemWatcher*>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->directories(), QStringList{drop()});
    // What the file system reports when something is put into the folder, without waiting for it.
    const auto folderChanged = [&] {
        ASSERT_TRUE(QMetaObject::invokeMethod(watcher, "directoryChanged", Q_ARG(QString, drop())));
    };
    const QString source = put("a.txt");
    folderChanged();
    EXPECT_EQ(status(), QStringLiteral("Ready")); // a tick ran: the fresh window says "  Ready"
    h.clock.advance(DropBox::kSettleMs);
    folderChanged();
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(dataFiles().size(), 1);

    click("cmdAbort");
    idleTimerOf(*h.window).tick();
    EXPECT_TRUE(watcher->directories().isEmpty());
}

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

} // namespace
} // namespace ombrel::test
