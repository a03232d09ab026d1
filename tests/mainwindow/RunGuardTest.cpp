// While a run works, the commands that would change its files, key or selection wait, and a
// close stops the file at hand and closes the window once the run has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QTest>

#include "ProcessTestSupport.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/SidePanel.h"
#include "mainwindow/controls/MainToolbar.h"

namespace ombrel::test {
namespace {

const QString kPassword = QStringLiteral("guard-pw");

// Runs action once, the first time the progress bar moves during a run.
void onFirstProgress(ProcessHarness& h, const std::function<void()>& action) {
    auto* bar = h.window->findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    ASSERT_NE(bar, nullptr);
    auto done = std::make_shared<bool>(false);
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [done, action](int value) {
        if (value > 0 && !*done) {
            *done = true;
            action();
        }
    });
}

TEST(RunGuard, FileCommandsAndFlushWaitForTheRun) {
    for (const char* command : {"mnuDelete", "mnuMove", "mnuFlush", "mnuOpen"}) {
        ProcessHarness h;
        h.file(QStringLiteral("big.bin"), QByteArray(8 << 20, 'x'));
        h.file(QStringLiteral("second.bin"), "second");
        h.startWith(kPassword);
        h.action("mnuConfirmDelete")->setChecked(false);
        h.select({"big.bin", "second.bin"});
        onFirstProgress(h, [&h, command] { h.trigger(command); });
        h.trigger("mnuEncrypth");

        EXPECT_TRUE(QFile::exists(h.work("big.bin"))) << command;
        EXPECT_TRUE(QFile::exists(h.work("second.bin"))) << command;
        EXPECT_EQ(h.dataFiles().size(), 2) << command; // both files were protected
        EXPECT_TRUE(h.logLines().contains(QStringLiteral("Please wait: the current run has to end first")))
            << command;
    }
}

TEST(RunGuard, ClosingDuringARunStopsTheFileAndClosesAfterTheRun) {
    ProcessHarness h;
    h.file(QStringLiteral("big.bin"), QByteArray(8 << 20, 'x'));
    MainWindow& w = h.startWith(kPassword);
    h.select({"big.bin"});
    onFirstProgress(h, [&w] { w.close(); });
    h.trigger("mnuEncrypth");

    EXPECT_TRUE(h.dataFiles().isEmpty()); // the file at hand was stopped, nothing written
    EXPECT_TRUE(w.isVisible());           // the shutdown waits for the run's end ...
    EXPECT_FALSE(w.hasEnded());
    QCoreApplication::processEvents(); // ... and follows it
    EXPECT_TRUE(w.hasEnded());
    EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("1"));
}

TEST(RunGuard, ToolbarButtonsStayLockedWhenTheirMenuEntriesChange) {
    ProcessHarness h;
    h.file(QStringLiteral("big.bin"), QByteArray(8 << 20, 'x'));
    MainWindow& w = h.startWith(kPassword);
    h.select({"big.bin"});
    bool lockedDuringRun = false;
    onFirstProgress(h, [&h, &w, &lockedDuringRun] {
        h.trigger("mnuClockIt");  // the menu twin of button 17
        h.trigger("mnuAutoShow"); // and of button 8
        lockedDuringRun = !toolbarOf(w)->widgetAt(17)->isEnabled() && !toolbarOf(w)->widgetAt(8)->isEnabled();
    });
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_TRUE(toolbarOf(w)->widgetAt(17)->isEnabled()); // back once the run has ended
    EXPECT_TRUE(toolbarOf(w)->widgetAt(8)->isEnabled());
}

TEST(BatchKeys, KeysAndDragsDoNotChangeTheSelection) {
    ProcessHarness h;
    h.file(QStringLiteral("a.txt"), "a");
    h.file(QStringLiteral("b.txt"), "b");
    MainWindow& w = h.startWith(kPassword);
    h.select({"a.txt"});
    BatchList* list = batchListOf(w);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt"}));
    EXPECT_EQ(w.session().selectedFiles(), QStringList({h.work("a.txt")}));
}

} // namespace
} // namespace ombrel::test
