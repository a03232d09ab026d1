/*
 * Tracks a processing run in the main window. begin() marks the run, stops the idle timer and
 * locks toolbar buttons 5 to 19. finish() and stopWithoutFinish() unlock the buttons and restart
 * the idle timer, and both end in endRun(), which carries out a close asked for during the run.
 * The class also builds the KeyRequest from the password field and window state. It measures
 * elapsed time on a monotonic clock and reports a file's time by log line or message box.
 */
#include "mainwindow/ProcessRun.h"

#include <cmath>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "mainwindow/BatchList.h"
#include "mainwindow/ElapsedTime.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PasswordField.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/StatusLight.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {
namespace {

// The toolbar buttons a run switches off, and those that stay off after it.
constexpr int kFirstLockedButton = 5;
constexpr int kLastLockedButton = 19;
// View and Batch lie inside the locked range; finish() switches them off again after unlocking the
// rest.
constexpr int kViewButton = 9;
constexpr int kBatchButton = 13;

// Milliseconds since the first call. The static timer starts on that first call, so the first
// value is near 0 and later ones never go back.
qint64 steadyMs() {
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

} // namespace

// startTiming() and elapsedSeconds() read time only through clock_.
ProcessRun::ProcessRun(MainWindow& window) : QObject(&window), window_(window), clock_(steadyMs) {
    setObjectName(QStringLiteral("processRun"));
}

// The range is inclusive, so first 9 and last 9 touch one button. An index with no widget is
// skipped.
void ProcessRun::setToolbarRange(int first, int last, bool enabled) {
    // Only the buttons: the menu entries that share their commands stay as they are.
    for (int index = first; index <= last; ++index) {
        if (QWidget* button = window_.toolbar()->widgetAt(index)) {
            button->setEnabled(enabled);
        }
    }
}

void ProcessRun::begin() {
    running_ = true;
    window_.state().operationRunning = true;
    window_.idleTimer().stop();
    // The file buffer size starts again from zero for each run.
    window_.state().fileBufferSize = 0;
    window_.toolbar()->setLocked(kFirstLockedButton, kLastLockedButton, true);
}

// Unlike finish(), it leaves the Batch list, the selection and the restore state as they are, and
// plays no sound.
void ProcessRun::stopWithoutFinish() {
    window_.toolbar()->setLocked(kFirstLockedButton, kLastLockedButton, false);
    window_.idleTimer().markActivity();
    window_.idleTimer().start();
    running_ = false;
    endRun();
}

void ProcessRun::finish() {
    WindowState& state = window_.state();
    window_.statusLight()->setState(StatusLight::State::Done);
    BatchList* list = window_.sidePanel()->batchList();
    // Walks from the end so that taking a row does not shift the rows still to visit. Each row
    // whose text is a carried name is taken out and deleted.
    for (int row = list->count() - 1; row >= 0; --row) {
        if (state.carriedNames.contains(list->item(row)->text())) {
            delete list->takeItem(row);
        }
    }
    list->clearSelection();
    state.selectedFiles.clear();
    state.carriedNames.clear();
    state.restoreEnabled = false;
    window_.idleTimer().markActivity();
    window_.idleTimer().start();
    window_.logStatus(QStringLiteral("----- Done -----"));
    window_.percentLabel()->hide();
    // Unlock first, then switch View and Batch off, so these two stay off after the run.
    window_.toolbar()->setLocked(kFirstLockedButton, kLastLockedButton, false);
    setToolbarRange(kViewButton, kViewButton, false);
    setToolbarRange(kBatchButton, kBatchButton, false);
    running_ = false;
    // running_ is already false when endRun() runs, and endRun() may close the window.
    endRun();
    window_.platform().sounds.play(Sound::Done);
}

void ProcessRun::endRun() {
    WindowState& state = window_.state();
    state.operationRunning = false;
    if (state.closeRequested) {
        state.closeRequested = false;
        // The close is queued on the event loop rather than done inside this call, so the caller
        // returns before the window closes.
        QTimer::singleShot(0, &window_, [this] { window_.close(); });
    }
}

KeyRequest ProcessRun::keyRequest(const QString& level, bool shareFormat) const {
    const WindowState& state = window_.state();
    KeyRequest key;
    key.password = window_.passwordField()->text();
    // A level text that levelFromText does not recognise falls back to High.
    key.level = levelFromText(level).value_or(SecurityLevel::High);
    key.shareFormat = shareFormat;
    // An empty share key text in the live settings means the default one is used.
    key.shareKeyText = state.live.shareKeyText.isEmpty() ? defaultShareKeyText() : state.live.shareKeyText;
    key.keyFileMode = window_.actions().keyFile->isChecked();
    key.keyFilePath = state.keyFilePath;
    key.keyFileLength = state.keyFileLength;
    return key;
}

void ProcessRun::startTiming() {
    startedMs_ = clock_();
}

qint64 ProcessRun::elapsedSeconds() const {
    // Rounded to the nearest second: 1499 ms gives 1, and 1500 ms gives 2.
    return std::llround(static_cast<double>(clock_() - startedMs_) / 1000.0);
}

void ProcessRun::reportTiming(const QString& path, qint64 seconds, const QString& levelText) {
    MainActions& actions = window_.actions();
    // Clock It comes first: with both options checked, only the log line is written.
    if (actions.clockIt->isChecked()) {
        window_.logStatus(path + QStringLiteral(" Processed in: ") + elapsedTimeText(seconds) +
                          QStringLiteral(". SL: ") + levelText);
    } else if (actions.alertWhenFinished->isChecked()) {
        window_.platform().ui.information(QString(), QStringLiteral("Done in: ") + elapsedClockText(seconds) +
                                                         QStringLiteral("\r\nFile: ") + path +
                                                         QStringLiteral(" has been saved to default folder"));
    }
}

} // namespace ombrel
