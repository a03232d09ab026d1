/*
 * Opens pictures in windows and keeps track of them. Each public call hands show() a decode
 * function, which runs only when no window already carries the title; a window that does is
 * brought to the front instead. Open windows are held as guarded pointers and pruned when a
 * window's destroyed signal reaches windowGone. Every open or close rebuilds the Screens menu from
 * that list.
 */
#include "viewers/PictureViewer.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

#include "engine/PictureCheck.h"
#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "mainwindow/controls/Twips.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "viewers/PictureWindow.h"

namespace ombrel {
namespace {

// A free window's top edge stands this far below the top of the picture area.
constexpr int kTopOffsetTwips = 600;

} // namespace

PictureViewer::PictureViewer(CommandContext& context, HistoryMenus& history)
    : QObject(context.owner), ctx_(context), history_(history) {
    setObjectName(QStringLiteral("pictureViewer"));
    MainActions& a = context.actions;
    connect(a.closeAll, &QAction::triggered, this, &PictureViewer::closeFreeWindows);
    connect(a.listCloseWindows, &QAction::triggered, this, &PictureViewer::closeFreeWindows);
    // The main window goes before its picture windows: their going is then nothing to show.
    connect(context.owner, &QObject::destroyed, this, [this] { ownerGone_ = true; });
    rebuildScreensMenu();
}

bool PictureViewer::showPictureFile(const QString& path) {
    IdlePause pause(ctx_.idle);
    if (!isPictureFile(path)) {
        if (ctx_.platform.ui.question(
                QStringLiteral("Unsupported format"),
                QStringLiteral("Unrecognized format. Open with registered application?"),
                Buttons::YesNo) == Answer::Yes) {
            ctx_.platform.shell.open(path);
        }
        return false;
    }
    // The path is also the title. The decode function captures it by reference, which holds
    // because show() calls it before returning.
    return show(path, [&path] { return decodePictureFile(path); });
}

bool PictureViewer::showPictureAs(const QString& path, const QString& title) {
    IdlePause pause(ctx_.idle);
    // Windows are found by title, so the same path shown under another title opens a second
    // window.
    return show(title, [&path] { return decodePictureFile(path); });
}

bool PictureViewer::showPictureBytes(const QByteArray& bytes, const QString& title) {
    IdlePause pause(ctx_.idle);
    return show(title, [&bytes] { return decodePicture(bytes); });
}

bool PictureViewer::show(const QString& title, const std::function<DecodedPicture()>& decode) {
    ctx_.session.setCloseWindowsEnabled(true);
    if (PictureWindow* shown = findTitled(title)) {
        bringToFront(shown);
        return true;
    }
    // Decoding happens only here, after the title search, so a repeated request reads no file.
    const DecodedPicture picture = decode();
    if (!picture.ok()) {
        // A damaged picture ends quietly; one too large to hold is worth a line.
        if (picture.tooLarge) {
            ctx_.log(QStringLiteral("Picture too large to show: ") + title + QStringLiteral(" (") +
                     picture.error + QLatin1Char(')'));
        }
        return false;
    }
    open(picture.image, title);
    history_.addRecentFile(title, true);
    return true;
}

void PictureViewer::open(const QImage& image, const QString& title) {
    ChildWindowArea& area = ctx_.childWindows;
    // The window asks the area for its screen rectangle each time it needs one, so it gets the
    // area's position at that moment.
    auto* window = new PictureWindow(image, [&area] { return area.rectOnScreen(); });
    windows_ << window;
    connect(window, &PictureWindow::activated, this, [this, title] { activeTitle_ = title; });
    // Both slots capture the title by value, so windowGone can still clear the matching active
    // title once the window is gone.
    connect(window, &QObject::destroyed, this, [this, title](QObject* gone) { windowGone(gone, title); });

    // In the area, both the window and its child window carry the suffixed title; findTitled also
    // matches that form.
    if (ctx_.actions.container->isChecked()) {
        window->setWindowTitle(title + kContainerSuffix);
        QMdiSubWindow* sub = area.add(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title + kContainerSuffix);
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, title] { activeTitle_ = title; });
        sub->showMaximized();
    } else {
        window->setParent(ctx_.owner, Qt::Window);
        window->setWindowTitle(title);
        // At the picture's own size, as far as the screen allows.
        QSize size = image.size();
        const QRect picturesArea = area.rectOnScreen();
        if (const QScreen* screen = ctx_.owner->screen()) {
            // boundedTo clips each side on its own. A 4000 x 3000 picture on a screen with 1920 x
            // 1040 free becomes 1920 x 1040, so the picture's shape may change.
            size = size.boundedTo(screen->availableGeometry().size());
        }
        window->resize(size);
        window->move(picturesArea.left(), picturesArea.top() + twipsToPixels(kTopOffsetTwips, ctx_.owner));
        window->show();
        window->raise();
        window->activateWindow();
    }
    rebuildScreensMenu();
}

PictureWindow* PictureViewer::findTitled(const QString& title) const {
    for (PictureWindow* window : windows()) {
        // The frame's title is compared: the child window when the window is in the area, or the
        // window itself when it stands free.
        const QString shown = window->frame()->windowTitle();
        if (shown == title || shown == title + kContainerSuffix) {
            return window;
        }
    }
    return nullptr;
}

void PictureViewer::bringToFront(PictureWindow* window) {
    QWidget* frame = window->frame();
    // A child window that has left its area falls through to the free-window steps below.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub != nullptr && sub->mdiArea() != nullptr) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    // show() alone would leave a minimised window minimised.
    if (frame->isMinimized()) {
        frame->showNormal();
    }
    frame->show();
    frame->raise();
    frame->activateWindow();
}

QList<PictureWindow*> PictureViewer::windows() const {
    QList<PictureWindow*> open;
    for (const QPointer<QObject>& window : windows_) {
        // Null pointers are left out, and so are objects that no longer cast to a picture window,
        // such as one inside its destructor.
        if (auto* picture = qobject_cast<PictureWindow*>(window.data())) {
            open << picture;
        }
    }
    return open;
}

void PictureViewer::closeFreeWindows() {
    for (PictureWindow* window : windows()) {
        // Only windows that are their own frame are closed. Each one deletes itself on close,
        // which in turn reaches windowGone.
        if (window->frame() == window) {
            window->close();
        }
    }
}

void PictureViewer::windowGone(const QObject* gone, const QString& title) {
    if (ownerGone_) {
        return;
    }
    // Compared as plain objects: a window being destroyed is no picture window any more.
    windows_.removeIf(
        [gone](const QPointer<QObject>& window) { return window.isNull() || window.data() == gone; });
    if (activeTitle_ == title) {
        activeTitle_.clear();
    }
    rebuildScreensMenu();
}

void PictureViewer::rebuildScreensMenu() {
    QMenu* menu = ctx_.actions.screens;
    menu->clear();
    const QList<PictureWindow*> open = windows();
    if (open.isEmpty()) {
        menu->addAction(QStringLiteral("Empty"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < open.size(); ++i) {
        QPointer<PictureWindow> window = open.at(i);
        QAction* entry = menu->addAction(window->frame()->windowTitle());
        // Entries are named mnuScreen0, mnuScreen1 and so on, in the order of the window list.
        entry->setObjectName(QStringLiteral("mnuScreen%1").arg(i));
        // Each entry holds a guarded pointer, so choosing an entry whose window has closed does
        // nothing.
        connect(entry, &QAction::triggered, this, [this, window] {
            if (!window.isNull()) {
                bringToFront(window.data());
                window->holderToTop();
            }
        });
    }
}

} // namespace ombrel
