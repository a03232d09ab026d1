/*
 * Serves Abort, Stop, Flush Memory and Save As against the shared session. Abort and Stop both
 * raise the run guard's abort request, and the Stop entry's check mark follows that request in
 * both directions. Flush Memory and Save As do nothing while a run is going. Flush resets the
 * session field by field, then emits flushed. Save As copies the kept view copy to a file the user
 * picks.
 */
#include "mainwindow/commands/EditCommands.h"

#include <QAction>

#include "files/ReadableCopies.h"
#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "files/SafeCopy.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/TargetCheck.h"
#include "mainwindow/browser/Browser.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"

namespace ombrel {

EditCommands::EditCommands(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("editCommands"));
    MainActions& a = context.actions;
    connect(a.abort, &QAction::triggered, this, &EditCommands::abort);
    connect(a.stop, &QAction::triggered, this, &EditCommands::abort);
    // The Edit menu's check mark is the abort request, both ways.
    connect(&context.session.runGuard(), &RunGuard::abortRequestChanged, a.stop, &QAction::setChecked);
    connect(a.stop, &QAction::toggled, &context.session.runGuard(), &RunGuard::setAbortRequested);
    connect(a.flush, &QAction::triggered, this, &EditCommands::flushMemory);
    connect(a.saveAs, &QAction::triggered, this, &EditCommands::saveAs);
}

void EditCommands::abort() {
    // Only a file in the engine can be asked to stop; its command withdraws the request itself.
    RunGuard& guard = ctx_.session.runGuard();
    guard.requestAbort();
    // The guard is read back rather than assumed set, so the mark shows whatever requestAbort left
    // in force.
    ctx_.actions.stop->setChecked(guard.abortRequested());
}

void EditCommands::flushMemory() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    Session& session = ctx_.session;
    session.setCurrentFile(QString());
    session.setFileDate(QString());
    session.clearIdleSince();
    session.setRestoreEnabled(false);
    session.setRecognised(QString(), false);
    ctx_.browser.clearAll();

    if (ctx_.actions.keyFile->isChecked()) {
        ctx_.actions.keyFile->setChecked(false);
        ctx_.log(QStringLiteral("Key File set to OFF"));
    }
    session.setKeyFile(QString(), 0);
    // "Buffers Cleared" means it: no readable copy of restored content stays behind.
    removeReadableCopies(ctx_.folders);
    session.setViewCopyKept(false);
    session.setSaveAsTarget(session.saveAsFolder(), QString());
    session.setEntryActionsHeld(false);
    ctx_.childWindows.closeOthers();

    if (ctx_.actions.restore->isChecked()) {
        ctx_.actions.restore->setChecked(false);
        ctx_.log(QStringLiteral("Restore function set to OFF"));
    }
    session.setLight(FileLight::Cleared);
    ctx_.log(QStringLiteral("Buffers Cleared"));
    // Emitted last, after every reset, so listeners see the cleared state.
    Q_EMIT flushed();
}

void EditCommands::saveAs() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    const Session& session = ctx_.session;
    QString target;
    // Repeats until the user cancels, which returns with nothing saved, or picks a target that
    // mayWriteTarget accepts; a refused target reopens the dialog.
    for (;;) {
        const QString folder =
            session.saveAsFolder().isEmpty() ? ctx_.folders.udata() : session.saveAsFolder();
        target = ctx_.platform.ui.saveFile(QStringLiteral("Save As"), folder, session.saveAsFilter());
        if (target.isEmpty()) {
            return;
        }
        if (mayWriteTarget(ctx_.platform.ui, target, ctx_.actions.confirmDelete->isChecked())) {
            break;
        }
    }
    // Replace is used because mayWriteTarget has already accepted overwriting the target.
    const QString error = copyFileSafely(ctx_.folders.viewCopy(), target, {.existing = Existing::Replace}).error();
    // A failed copy is both logged and shown, and the file list is left unreloaded.
    if (!error.isEmpty()) {
        ctx_.log(QStringLiteral("Failed: ") + error);
        ctx_.platform.ui.critical(QString(), QStringLiteral("Failed: ") + error);
        return;
    }
    ctx_.log(QStringLiteral("File Saved ") + target);
    ctx_.browser.reloadFileList();
}

} // namespace ombrel
