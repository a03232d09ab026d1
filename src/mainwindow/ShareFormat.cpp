/*
 * Runs the share-format pass over the selected files. It returns at once while another run is
 * under way or nothing is selected. Otherwise it processes each file at High with the key file
 * switched off, then puts back the user's level. ProcessRun supplies begin, timing and finish,
 * ProcessFile does the work on each loaded file, and the window's shared WindowState carries the
 * current file and level between them.
 */
#include "mainwindow/ShareFormat.h"

#include <QAction>
#include <QLabel>

#include "engine/SecurityLevel.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProcessFile.h"
#include "mainwindow/ProcessRun.h"

namespace ombrel {

ShareFormat::ShareFormat(MainWindow& window, ProcessRun& run, ProcessFile& file)
    : QObject(&window), window_(window), run_(run), file_(file) {
    setObjectName(QStringLiteral("shareFormat"));
}

void ShareFormat::run() {
    WindowState& state = window_.state();
    MainActions& actions = window_.actions();
    // The entry's check mark is share-format mode: only this run may set it.
    if (run_.running() || state.selectedFiles.isEmpty()) {
        // Triggering a checkable action flips its mark. Setting it back to active_ keeps the mark
        // on only while a share run is actually going.
        actions.isf->setChecked(active_);
        return;
    }
    active_ = true;
    actions.isf->setChecked(true);
    // Every copy of the program restores a share file at "High"; the chooser keeps showing
    // the user's level, which comes back after the run.
    const QString savedLevel = state.currentLevel;
    state.currentLevel = Level::High;
    actions.keyFile->setChecked(false);
    window_.infoBox()->setIndicator(Indicator::KeyFile, false);

    run_.begin();
    const QStringList files = state.selectedFiles;
    for (const QString& path : files) {
        state.currentFile = path;
        state.fileBufferSize = 0;
        window_.logStatus(QStringLiteral("Processing: ") + path);
        window_.recognise(path);
        const SourceLoad load = loadCurrentFile(path, state.live.effectiveDefExt());
        // A file that fails to load, or loads empty, is logged and skipped; the remaining files
        // are still processed, unlike in the standard run.
        if (!load.ok() || load.value().size == 0) {
            window_.logStatus(QStringLiteral("Failed to open file"));
            continue;
        }
        state.fileDate = load.value().fileDate;
        window_.idleTimer().markActivity();
        window_.idleTimer().stop();
        run_.startTiming();
        window_.percentLabel()->show();
        file_.process(load.value(), run_.keyRequest(Level::High, true));
        run_.reportTiming(path, run_.elapsedSeconds(), state.currentLevel);
    }
    // The level is put back only after the last file, so every file in the loop, and each timing
    // report, sees High.
    state.currentLevel = savedLevel;
    active_ = false;
    actions.isf->setChecked(false);
    run_.finish();
}

} // namespace ombrel
