// The toolbar, Abort, Flush Memory, Save As and Exit.
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QMdiSubWindow>

#include "engine/SecureBytes.h"
#include "files/SafeCopy.h"
#include "mainwindow/BatchList.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/StatusLight.h"
#include "mainwindow/TargetCheck.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {

void MainWindow::toolbarClicked(const QString&) {
    // The button's own command has run through its action; the toolbar adds the click
    // sound and counts the click as user activity.
    IdlePause pause(*idle_);
    platform_.sounds.play(Sound::Toggle);
}

// Busy means the application's override cursor is the wait cursor; with no override cursor it is
// not busy.
bool MainWindow::isBusy() const {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

void MainWindow::abortCommand() {
    // Only a running operation can be asked to stop; it withdraws the request itself.
    actions_->stop->setChecked(isBusy());
}

// Does nothing while a run is busy. Otherwise the buffer is wiped, the current-file fields and
// both name lists emptied, the key file and Restore switched off and every child window but the
// info box closed; shutdown calls it last.
void MainWindow::flushMemory() {
    if (busyWithRun()) {
        return;
    }
    wipe(state_.fileBuffer);
    state_.currentFile.clear();
    state_.fileDate.clear();
    state_.currentExt.clear();
    state_.idleSince.clear();
    state_.restoreEnabled = false;
    state_.currentIsProtected = false;
    state_.fileBufferSize = 0;

    state_.selectedFiles.clear();
    state_.carriedNames.clear();
    // Emptying the list first lets reloadFileList add every name fresh rather than renaming old
    // rows.
    side_->batchList()->clear();
    reloadFileList();

    if (actions_->keyFile->isChecked()) {
        actions_->keyFile->setChecked(false);
        info_->setIndicator(Indicator::KeyFile, false);
        logStatus(QStringLiteral("Key File set to OFF"));
    }
    state_.keyFilePath.clear();
    state_.keyFileLength = 0;

    actions_->setDeleteViewEnabled(false);
    actions_->saveAs->setEnabled(false);
    closeOtherWindows();

    if (actions_->restore->isChecked()) {
        actions_->restore->setChecked(false);
        logStatus(QStringLiteral("Restore function set to OFF"));
    }
    light_->setState(StatusLight::State::Cleared);
    logStatus(QStringLiteral("Buffers Cleared"));
}

void MainWindow::saveAsCommand() {
    if (busyWithRun()) {
        return;
    }
    IdlePause pause(*idle_);
    QString target;
    // Asks again whenever mayWriteTarget turns the name down; a cancelled dialog ends the command.
    for (;;) {
        const QString folder = state_.saveAsFolder.isEmpty() ? folders_.udata() : state_.saveAsFolder;
        target = platform_.ui.saveFile(QStringLiteral("Save As"), folder, state_.saveAsFilter);
        if (target.isEmpty()) {
            return;
        }
        if (mayWriteTarget(platform_.ui, target, actions_->confirmDelete->isChecked())) {
            break;
        }
    }
    // The view copy replaces any file already at the target; an error text goes both to the log
    // and to a box.
    const QString error =
        copyFileSafely(folders_.viewCopy(), target, {.existing = Existing::Replace}).error();
    if (!error.isEmpty()) {
        logStatus(QStringLiteral("Failed: ") + error);
        platform_.ui.critical(QString(), QStringLiteral("Failed: ") + error);
        return;
    }
    logStatus(QStringLiteral("File Saved ") + target);
    // The list is re-read so the new file shows when it lands in the current folder.
    reloadFileList();
}

// Without a running operation the window closes only after shutdown succeeds; a called-off
// shutdown leaves it open.
void MainWindow::quitCommand() {
    if (state_.operationRunning) {
        close(); // stops the file at hand and closes once the run has ended
        return;
    }
    idle_->stop();
    setWindowTitle(windowTitle() + QStringLiteral(" is Closing. One moment please..."));
    logStatus(windowTitle());
    // Lets the new title paint before shutdown's questions and file work.
    QCoreApplication::processEvents();
    if (shutdown()) {
        close();
    }
}

} // namespace ombrel
