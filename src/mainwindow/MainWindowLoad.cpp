// The main window's load: five numbered steps under one error trap.
#include "mainwindow/MainWindow.h"

#include <exception>

#include <QAction>
#include <QMdiSubWindow>

#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/InfoBoxPosition.h"
#include "mainwindow/LevelChooser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Twips.h"
#include "platform/Ui.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {

// The step counter rises before the probe, so a throw from the probe or from the step itself
// reports the same number. Example: applySettings throwing gives "Startup Error in line: 2" and a
// return of 2.
int MainWindow::load(const StepProbe& probe) {
    const std::function<void()> steps[] = {
        [this] { loadRecentFiles(); },
        [this] { applySettings(); },
        [this] { showInfoBoxAtStart(); },
        [this] { actions_->infoBox->setChecked(true); },
        [this] {
            // The idle timer starts last because applySettings stops it.
            idle_->markActivity();
            idle_->start();
        },
    };
    int step = 0;
    try {
        for (const auto& run : steps) {
            ++step;
            if (probe) {
                probe(step);
            }
            run();
        }
    } catch (...) {
        // catch (...) takes every exception, not only those derived from std::exception.
        platform_.ui.critical(QString(), QStringLiteral("Startup Error in line: ") + QString::number(step));
        // The program ends here, without the orderly shutdown.
        ended_ = true;
        idle_->stop();
        return step;
    }
    return 0;
}

// An empty last file leaves currentFile as it was; the menus are rebuilt either way.
void MainWindow::loadRecentFiles() {
    const QString last = recent_.load(folders_.recentFile());
    if (!last.isEmpty()) {
        state_.currentFile = last;
    }
    rebuildHistoryMenus();
}

// The checks are set before rememberPaths is read below, and the path history is loaded only when
// that option is checked.
void MainWindow::applySettings() {
    idle_->stop();
    const StartupSettings s = loadSettings(store_, folders_);
    state_.live = s.live;
    state_.currentLevel = s.currentLevel;
    actions_->rememberPaths->setChecked(s.rememberPathsChecked);
    actions_->autoShow->setChecked(s.autoShowChecked);
    actions_->confirmDelete->setChecked(s.confirmDeleteChecked);
    // A stored folder that is gone falls back to the root of the default drive.
    if (!openFolder(s.startupFolder)) {
        openFolder(systemRoot());
    }
    level_->setText(state_.currentLevel);
    if (actions_->rememberPaths->isChecked()) {
        paths_.load(folders_.pathsFile());
        rebuildHistoryMenus();
    }
}

// The stored position is in twips and converted to pixels; the box takes its minimum size. The
// indicators copy the checks set by applySettings, so this must follow step 2.
void MainWindow::showInfoBoxAtStart() {
    const InfoBoxPosition at = parseInfoBoxPosition(store_.value(Setting::InfoBoxPos));
    infoWindow_->resize(twipsToPixels(InfoBox::kMinWidthTwips, this),
                        twipsToPixels(InfoBox::kMinHeightTwips, this));
    infoWindow_->move(twipsToPixels(at.left, this), twipsToPixels(at.top, this));
    setInfoBoxShown(true);
    info_->setIndicator(Indicator::RememberPaths, actions_->rememberPaths->isChecked());
    info_->setIndicator(Indicator::AutoShow, actions_->autoShow->isChecked());
    info_->setIndicator(Indicator::ConfirmDelete, actions_->confirmDelete->isChecked());
}

} // namespace ombrel
