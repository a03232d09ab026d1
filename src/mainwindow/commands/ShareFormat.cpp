#include "mainwindow/commands/ShareFormat.h"

#include <QAction>

#include "engine/SecurityLevel.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/ProcessFile.h"
#include "mainwindow/commands/ProcessRun.h"

namespace ombrel {
namespace {

// The help page says the same.
QString shareFormatWarning() {
    return QStringLiteral(
        "A share-format (.isf) file is not protected: any copy of Ombrel opens it, whatever the password.");
}

} // namespace

ShareFormat::ShareFormat(CommandContext& context, ProcessRun& run, ProcessFile& file)
    : QObject(context.owner), ctx_(context), run_(run), file_(file) {
    setObjectName(QStringLiteral("shareFormat"));
    // The entry's check mark shows that mode while its run is under way.
    context.actions.isf->setCheckable(true);
    connect(context.actions.isf, &QAction::triggered, this, &ShareFormat::run);
    connect(context.actions.listIsf, &QAction::triggered, this, &ShareFormat::run);
}

void ShareFormat::run() {
    Session& session = ctx_.session;
    MainActions& actions = ctx_.actions;
    // The entry's check mark is share-format mode: only this run may set it.
    if (run_.running() || session.selectedFiles().isEmpty()) {
        actions.isf->setChecked(active_);
        return;
    }
    active_ = true;
    actions.isf->setChecked(true);
    // Every copy of the program restores a share file at "High"; the user's level comes back
    // after the run.
    const QString savedLevel = session.currentLevel();
    session.setCurrentLevel(Level::High);
    actions.keyFile->setChecked(false);

    run_.begin();
    bool warned = false;
    const QStringList files = session.selectedFiles();
    for (const QString& path : files) {
        session.setCurrentFile(path);
        ctx_.log(QStringLiteral("Processing: ") + path);
        ctx_.browser.recognise(path);
        const SourceLoad load = loadCurrentFile(path, session.live().effectiveDefExt());
        if (!load.ok() || load.value().size == 0) {
            ctx_.log(QStringLiteral("Failed to open file"));
            continue;
        }
        session.setFileDate(load.value().fileDate);
        ctx_.idle.markActivity();
        ctx_.idle.stop();
        run_.startTiming();
        ctx_.progress.setPercentShown(true);
        const OperationStatus status = file_.process(load.value(), run_.keyRequest(Level::High, true));
        // "File Saved as" must not pass for protection: said once, with the run's first share file.
        if (!warned && status == OperationStatus::Done && !load.value().isProtected) {
            ctx_.log(shareFormatWarning());
            warned = true;
        }
        run_.reportTiming(path, run_.elapsedSeconds(), session.currentLevel());
    }
    session.setCurrentLevel(savedLevel);
    active_ = false;
    actions.isf->setChecked(false);
    run_.finish();
}

} // namespace ombrel
