/*
 * Handles File > Open. It asks for one file, makes it the current file, makes its folder the
 * current folder and has it recognised. If the path is not among the selected files, it also adds
 * the file's name to the Batch list. Afterwards it sets the Restore action from the window state,
 * and with Auto Show on it triggers View at once.
 */
#include "mainwindow/OpenCommand.h"

#include <QAction>
#include <QFileInfo>

#include "engine/Recognition.h"
#include "mainwindow/BatchList.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProcessRun.h"
#include "mainwindow/SidePanel.h"
#include "platform/Ui.h"

namespace ombrel {

OpenCommand::OpenCommand(MainWindow& window, ProcessRun& run) : QObject(&window), window_(window), run_(run) {
    setObjectName(QStringLiteral("openCommand"));
}

void OpenCommand::run() {
    // Opening is refused while a run is going, so the current file cannot change under it.
    if (window_.busyWithRun()) {
        return;
    }
    // Lives until run() returns, so it covers the dialog and every step after it.
    IdlePause pause(window_.idleTimer());
    WindowState& state = window_.state();
    MainActions& actions = window_.actions();
    window_.logStatus(QStringLiteral("Open file selected"));
    const QString path = window_.platform().ui.openFile(QStringLiteral("Open File"), state.currentFolder,
                                                        QStringLiteral("*.*"));
    // An empty path leaves the window state as it was.
    if (path.isEmpty()) {
        return;
    }
    state.currentFile = path;
    state.currentFolder = QFileInfo(path).absolutePath();
    window_.addFolderToHistory(state.currentFolder);
    // The currentIsProtected check below comes after this call.
    window_.recognise(path);

    // The check is against full paths in selectedFiles, but the list and carriedNames get only the
    // file name: /a/b/c.txt adds c.txt.
    if (!state.selectedFiles.contains(path)) {
        BatchList* list = window_.sidePanel()->batchList();
        const QString name = fileNameOfPath(path);
        list->addItem(name);
        // The new row is the last one, so count() - 1 selects it.
        list->item(list->count() - 1)->setSelected(true);
        state.carriedNames << name;
        actions.setProcessEnabled(true);
        actions.view->setEnabled(true);
        window_.logStatus(path + QStringLiteral(" Added to Batch"));
    }
    // A protected file switches restore on; an unprotected one leaves the earlier value in place.
    if (state.currentIsProtected) {
        state.restoreEnabled = true;
    }
    actions.setRestoreEnabled(state.restoreEnabled);
    window_.logStatus(state.restoreEnabled ? QStringLiteral("Restore Enabled")
                                           : QStringLiteral("Restore Dissabled"));
    if (actions.autoShow->isChecked()) {
        actions.view->trigger();
    }
}

} // namespace ombrel
