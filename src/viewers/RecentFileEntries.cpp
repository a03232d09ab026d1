/*
 * Handles a chosen recent file. The file becomes the current file and is shown when it qualifies;
 * the user may then add it to the Batch, which selects it in the browser.
 */
#include "viewers/RecentFileEntries.h"

#include <QAction>
#include <QFileInfo>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "platform/Ui.h"
#include "viewers/PictureViewer.h"
#include "viewers/ViewCommand.h"

namespace ombrel {

RecentFileEntries::RecentFileEntries(CommandContext& context, HistoryMenus& history, PictureViewer& viewer)
    : QObject(context.owner), ctx_(context), viewer_(viewer) {
    setObjectName(QStringLiteral("recentFileEntries"));
    connect(&history, &HistoryMenus::recentFileChosen, this, &RecentFileEntries::open);
}

void RecentFileEntries::open(const QString& path) {
    // While something runs, nothing happens, not even the Batch question.
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    Session& session = ctx_.session;
    session.setCurrentFile(path);
    ctx_.browser.recognise(path);
    // Read after the file is made current and recognised, so the flag refers to this path.
    const bool isProtected = session.currentIsProtected();
    if (ctx_.actions.autoShow->isChecked() && hasPictureName(path) && !isProtected) {
        viewer_.showPictureFile(path);
    } else {
        // When no picture is shown, Restore follows the protection flag.
        session.setRestoreEnabled(isProtected);
    }
    if (ctx_.platform.ui.question(QString(), QStringLiteral("Do you want to add this file to the Batch?"),
                                  Buttons::YesNo) != Answer::Yes) {
        return;
    }
    // Listed or not, the file ends up selected: the selection is what the entries show.
    if (QFileInfo(path).isFile()) {
        ctx_.browser.selectFromElsewhere(path);
    } else {
        ctx_.log(QStringLiteral("File not found: ") + path);
    }
}

} // namespace ombrel
