/*
 * Runs File > Open: asks for one file, makes it the current file and its folder the current
 * folder, adds that folder to the history, recognises the file and adds it to the Batch selection
 * if it is not there yet. It does nothing while a run is going and pauses the idle timer while it
 * works. With Auto Show checked it emits viewRequested with the path.
 */
#include "mainwindow/commands/OpenCommand.h"

#include <QAction>
#include <QFileInfo>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/browser/Browser.h"
#include "platform/Ui.h"

namespace ombrel {

OpenCommand::OpenCommand(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("openCommand"));
    connect(context.actions.open, &QAction::triggered, this, &OpenCommand::run);
}

void OpenCommand::run() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    Session& session = ctx_.session;
    ctx_.log(QStringLiteral("Open file selected"));
    const QString path = ctx_.platform.ui.openFile(QStringLiteral("Open File"), session.currentFolder(),
                                                   QStringLiteral("*.*"));
    // Cancel leaves the session and lists untouched.
    if (path.isEmpty()) {
        return;
    }
    session.setCurrentFile(path);
    session.setCurrentFolder(QFileInfo(path).absolutePath());
    ctx_.browser.addFolderToHistory(session.currentFolder());
    ctx_.browser.recognise(path);

    // Already selected files are not added twice, and no Added line is logged.
    if (!session.isSelected(path)) {
        ctx_.browser.selectFromElsewhere(path);
        ctx_.log(path + QStringLiteral(" Added to Batch"));
    }
    ctx_.log(session.restoreEnabled() ? QStringLiteral("Restore Enabled")
                                      : QStringLiteral("Restore Dissabled"));
    if (ctx_.actions.autoShow->isChecked()) {
        Q_EMIT viewRequested(path);
    }
}

} // namespace ombrel
