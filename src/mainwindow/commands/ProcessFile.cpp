/*
 * Processes one source file: a protected file goes to RestoreFlow, any other is protected through
 * the engine. process wipes the password in its own key after either path, and protect also wipes
 * the copy it placed in its request. During protect the run guard marks the engine busy only for
 * the engine call. Afterwards protect withdraws any abort request, then records the output on
 * success or reports the failure.
 */
#include "mainwindow/commands/ProcessFile.h"

#include <QAction>

#include "engine/ProtectEngine.h"
#include "engine/SecureBytes.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/commands/RestoreFlow.h"
#include "platform/Ui.h"

namespace ombrel {

void reportFailure(const CommandContext& context, const QString& reason) {
    context.log(QStringLiteral("Failed: ") + reason);
    context.platform.ui.critical(QString(), QStringLiteral("Failed: ") + reason);
}

void reportNoApplication(const CommandContext& context, const QString& path) {
    const QString text = QStringLiteral("No application could open ") + path;
    context.log(text);
    context.platform.ui.critical(QString(), text);
}

ProcessFile::ProcessFile(CommandContext& context, RestoreFlow& restore)
    : QObject(context.owner), ctx_(context), restore_(restore) {
    setObjectName(QStringLiteral("processFile"));
}

OperationStatus ProcessFile::process(const SourceFile& source, KeyRequest key) {
    const OperationStatus status = source.isProtected ? restore_.restore(source, key) : protect(source, key);
    wipe(key.password);
    return status;
}

OperationStatus ProcessFile::protect(const SourceFile& source, const KeyRequest& key) {
    ProtectRequest request;
    request.source = source;
    request.key = key;
    request.live = ctx_.session.live();
    request.recorderOn = ctx_.actions.recorderAutomatic->isChecked();
    OperationResult result;
    {
        // The guard lives only in this scope, so the engine counts as busy just while
        // protectCurrentFile runs.
        RunGuard::EngineWork busy(ctx_.session.runGuard());
        result = protectCurrentFile(request, ctx_.folders, ctx_.store, ctx_.progress, ctx_.platform.clock);
    }
    wipe(request.key.password);
    // A finished protect withdraws the abort request, whether it stopped the file or came too late.
    ctx_.session.runGuard().setAbortRequested(false);
    // Done records the output path and the source as processed; Failed shows the error; any other
    // status leaves the session as it was.
    switch (result.status) {
    case OperationStatus::Done:
        ctx_.session.setOutputPath(result.outputPath);
        ctx_.session.addProcessedFile(source.path);
        break;
    case OperationStatus::Failed:
        reportFailure(ctx_, result.error);
        break;
    default:
        break; // stopped: nothing was written
    }
    // The progress display returns to 0 after every outcome.
    ctx_.progress.showProgress(0);
    return result.status;
}

} // namespace ombrel
