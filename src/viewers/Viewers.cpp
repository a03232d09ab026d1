/*
 * Creates the picture viewer, thumbnails, View command and recent-file entries and connects them
 * to the context's browser and the given hooks. Tools that list files reach the viewers only
 * through the ViewerFront stored in context.viewer, which holds nothing but references to the
 * viewer and the View command.
 */
#include "viewers/Viewers.h"

#include <QAction>

#include "mainwindow/CommandContext.h"
#include "mainwindow/ContentViewer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/EditCommands.h"
#include "mainwindow/commands/OpenCommand.h"
#include "mainwindow/commands/RestoreFlow.h"
#include "viewers/PictureViewer.h"
#include "viewers/RecentFileEntries.h"
#include "viewers/Thumbnails.h"
#include "viewers/ViewCommand.h"

namespace ombrel {
namespace {

// What the tools that list files see of the viewers.
class ViewerFront : public QObject, public ContentViewer {
public:
    ViewerFront(PictureViewer& pictures, ViewCommand& view, QObject* parent)
        : QObject(parent), pictures_(pictures), view_(view) {}
    // Both calls pass straight through to the viewer or the View command.
    void viewProtectedFile(const QString& path) override { view_.viewProtectedFile(path); }
    bool showPictureFile(const QString& path) override { return pictures_.showPictureFile(path); }

private:
    PictureViewer& pictures_;
    ViewCommand& view_;
};

} // namespace

void buildViewers(CommandContext& context, const ViewerHooks& hooks) {
    auto* viewer = new PictureViewer(context, hooks.history);
    auto* thumbnails = new Thumbnails(context);
    auto* view = new ViewCommand(context, {*viewer, *thumbnails, hooks.restore, hooks.run});
    new RecentFileEntries(context, hooks.history, *viewer);
    context.viewer = new ViewerFront(*viewer, *view, context.owner);

    // A restored picture opens in a window of its own, titled with the protected file.
    hooks.restore.setPictureViewer(
        [viewer](const QString& copy, const QString& title) { return viewer->showPictureAs(copy, title); });

    const MainActions& actions = context.actions;
    QObject::connect(&context.browser, &Browser::entrySelected, viewer,
                     [&context, viewer, thumbnails, &actions](const QString& path) {
                         // The old preview is hidden before the new request, so it does not stay
                         // up while the new file decodes; showThumbnail itself returns at once.
                         if (actions.thumbnails->isChecked()) {
                             thumbnails->hide();
                             thumbnails->showThumbnail(path);
                         }
                         // Auto Show opens only files that are not protected; a protected one is
                         // not shown here.
                         if (actions.autoShow->isChecked() && !context.session.currentIsProtected()) {
                             viewer->showPictureFile(path);
                         }
                     });
    // Deselecting an entry also asks for that entry's preview, without hiding the current one
    // first.
    QObject::connect(&context.browser, &Browser::entryDeselected, thumbnails,
                     [thumbnails, &actions](const QString& path) {
                         if (actions.thumbnails->isChecked()) {
                             thumbnails->showThumbnail(path);
                         }
                     });
    // After Flush Memory the free picture windows close and the remembered active title is
    // dropped.
    QObject::connect(&hooks.edit, &EditCommands::flushed, viewer, [viewer] {
        viewer->closeFreeWindows();
        viewer->forgetActiveTitle();
    });
    // Going through viewFiles, this request keeps the one-View-at-a-time and running-job checks.
    QObject::connect(&hooks.open, &OpenCommand::viewRequested, view,
                     [view](const QString& path) { view->viewFiles({path}); });
}

} // namespace ombrel
