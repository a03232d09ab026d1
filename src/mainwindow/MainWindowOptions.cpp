// Option toggles, the info box, the side panels and the arrangement of child windows.
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/Twips.h"
#include "platform/Shell.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/TextItems.h"

namespace ombrel {
namespace {

// Suffix for the on/off log lines.
QString onOff(bool on) {
    return on ? QStringLiteral(" set to ON") : QStringLiteral(" set to OFF");
}

} // namespace

// The handlers mirror each new check state into an info box indicator and mostly log it.
// QAction::triggered fires on user action or trigger() but not on setChecked, so settings applied
// at start neither log nor update indicators here; showInfoBoxAtStart sets those directly.
// Thumbnails uses toggled, which does follow setChecked.
void MainWindow::connectOptions() {
    MainActions& a = *actions_;
    connect(a.autoShow, &QAction::triggered, this, [this](bool on) {
        info_->setIndicator(Indicator::AutoShow, on);
        logStatus(QStringLiteral("Auto Show") + onOff(on));
    });
    connect(a.container, &QAction::triggered, this, [this](bool on) {
        IdlePause pause(*idle_);
        info_->setIndicator(Indicator::Container, on);
        logStatus(on ? QStringLiteral("Image Display set to Container")
                     : QStringLiteral("Image Display set to Normal"));
    });
    connect(a.confirmDelete, &QAction::triggered, this, [this](bool on) {
        info_->setIndicator(Indicator::ConfirmDelete, on);
        logStatus(QStringLiteral("Confirm Deletion") + onOff(on));
    });
    connect(a.alertWhenFinished, &QAction::triggered, this,
            [this](bool on) { info_->setIndicator(Indicator::AlertWhenFinished, on); });
    connect(a.clockIt, &QAction::triggered, this, [this](bool on) {
        info_->setIndicator(Indicator::ClockIt, on);
        logStatus(QStringLiteral("Clock it") + onOff(on));
    });
    connect(a.thumbnails, &QAction::toggled, side_->showThumbnails(), &QCheckBox::setChecked);
}

// Turning off empties the history, its menus and its file; turning on writes the current history
// to the file.
void MainWindow::toggleRememberPaths() {
    IdlePause pause(*idle_);
    // The action has flipped its mark already: a mark now means it had none before.
    if (!actions_->rememberPaths->isChecked()) {
        info_->setIndicator(Indicator::RememberPaths, false);
        paths_.clear();
        rebuildHistoryMenus();
        QFile::remove(folders_.pathsFile());
        logStatus(QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk"));
    } else {
        info_->setIndicator(Indicator::RememberPaths, true);
        paths_.save(folders_.pathsFile());
        logStatus(QStringLiteral("Remember Paths set to ON - Path History Saved to Disk "));
    }
}

// Only the File menu entry updates the info box indicator.
void MainWindow::toggleRestore(bool fromFileMenu) {
    // Both entries show one option; the clicked one has flipped already.
    const bool on = fromFileMenu ? actions_->restore->isChecked() : actions_->listRestore->isChecked();
    actions_->restore->setChecked(on);
    actions_->listRestore->setChecked(on);
    if (fromFileMenu) {
        info_->setIndicator(Indicator::Restore, on);
    }
}

// The Info Box action's check always follows the window's shown state.
void MainWindow::setInfoBoxShown(bool shown) {
    if (shown) {
        infoWindow_->show();
        infoWindow_->raise();
    } else {
        infoWindow_->hide();
    }
    actions_->infoBox->setChecked(shown);
}

void MainWindow::toggleInfoBox() {
    setInfoBoxShown(infoWindow_->isHidden());
}

void MainWindow::closeInfoBox() {
    setInfoBoxShown(false);
    platform_.sounds.play(Sound::Button);
}

// A failed write returns quietly, with no sound and no message.
void MainWindow::saveLog() {
    IdlePause pause(*idle_);
    const QString file = platform_.ui.saveFile(QStringLiteral("Save Status File"), folders_.root(),
                                               QStringLiteral("Text files (*.txt);;All files (*)"));
    if (file.isEmpty()) {
        return;
    }
    // The whole log, whose lines end in CR LF already, and one more line end.
    if (!writeTextLines(file, {info_->text()})) {
        return;
    }
    if (platform_.ui.question(QString(), QStringLiteral("Log Saved. Click Yes to clear log screen"),
                              Buttons::YesNo) == Answer::Yes) {
        info_->clear();
    } else {
        logStatus(QStringLiteral("Log Saved"));
    }
    // The sound plays whether or not the log was cleared.
    platform_.sounds.play(Sound::Delete);
}

void MainWindow::closeMyComputer() {
    side_->setMyComputerShown(false);
    actions_->myComputer->setChecked(false);
}

// When Batch is also shown, the tree gets a fixed height given in twips.
void MainWindow::toggleMyComputer() {
    if (side_->myComputerShown()) {
        closeMyComputer();
    } else {
        side_->setMyComputerShown(true);
        actions_->myComputer->setChecked(true);
        if (side_->batchShown()) {
            side_->setTreeHeight(twipsToPixels(2340, this));
        }
    }
    idle_->markActivity();
}

void MainWindow::closeBatch() {
    side_->setBatchShown(false);
    actions_->batchWindow->setChecked(false);
}

// Same as toggleMyComputer for the Batch panel, but under an idle pause rather than marking
// activity afterwards.
void MainWindow::toggleBatchWindow() {
    IdlePause pause(*idle_);
    if (side_->batchShown()) {
        closeBatch();
    } else {
        side_->setBatchShown(true);
        actions_->batchWindow->setChecked(true);
        if (side_->myComputerShown()) {
            side_->setTreeHeight(twipsToPixels(2340, this));
        }
    }
}

// Both panel actions follow the panel's new state, shown when it was hidden.
void MainWindow::toggleSidePanels() {
    const bool show = side_->isHidden();
    side_->setBothShown(show);
    actions_->myComputer->setChecked(show);
    actions_->batchWindow->setChecked(show);
    idle_->markActivity();
    idle_->start();
}

// The info box stays open; every other child window is closed.
void MainWindow::closeOtherWindows() {
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    for (QMdiSubWindow* window : windows) {
        if (window != infoWindow_) {
            window->close();
        }
    }
}

// Close Windows is disabled since only the info box remains.
void MainWindow::closeAllWindows() {
    closeOtherWindows();
    actions_->setCloseWindowsEnabled(false);
    logStatus(QStringLiteral("Closed All Image Windows"));
}

// Only windows that are shown and not minimised are laid out, in subWindowList order. Integer
// division can leave a strip: an area 700 pixels high with three windows gives heights of 233 at y
// 0, 233 and 466, leaving one row free.
void MainWindow::tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> windows;
    const QList<QMdiSubWindow*> all = mdi_->subWindowList();
    for (QMdiSubWindow* window : all) {
        if (!window->isHidden() && !window->isMinimized()) {
            windows << window;
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = windows.at(i);
        window->showNormal();
        if (orientation == Qt::Horizontal) {
            // One above the other, each as wide as the area.
            const int height = area.height() / n;
            window->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / n;
            window->setGeometry(i * width, 0, width, area.height());
        }
    }
}

void MainWindow::openHelp() {
    platform_.shell.open(folders_.asset(QStringLiteral("/Help/help.html")));
    // HelpRead is read as a number and raised by two after each opening.
    store_.save(Setting::HelpRead, store_.value(Setting::HelpRead) + 2);
}

void MainWindow::clearRecentFiles() {
    recent_.clear();
    rebuildHistoryMenus();
    logStatus(QStringLiteral("Local History Reset"));
}

// index is the menu position captured when rebuildHistoryMenus made the entry.
void MainWindow::openHistoryFolder(int index) {
    IdlePause pause(*idle_);
    const QString folder = paths_.entries().value(index);
    if (!openFolder(folder)) {
        platform_.ui.information(QString(), QStringLiteral("Path not Found"));
    }
}

// Both menus are rebuilt from scratch; each path entry opens its folder by index, while the
// recent-file entries get only numbered object names here.
void MainWindow::rebuildHistoryMenus() {
    actions_->paths->clear();
    const QStringList folders = paths_.entries();
    for (int i = 0; i < folders.size(); ++i) {
        QAction* entry = actions_->paths->addAction(folders.at(i));
        entry->setObjectName(QStringLiteral("mnuPath%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] { openHistoryFolder(i); });
    }
    actions_->recent->clear();
    const QStringList files = recent_.entries();
    for (int i = 0; i < files.size(); ++i) {
        QAction* entry = actions_->recent->addAction(files.at(i));
        entry->setObjectName(QStringLiteral("mnuRecent%1").arg(i));
    }
}

} // namespace ombrel
