/*
 * Drives the content descriptor window. It creates the window on first show and wires the window's
 * signals to browse, save, close, reset and list choices. Each saved entry is appended to the
 * plain records file through appendDescriptorEntry. User steps mark activity on the shared idle
 * timer, and the file dialog pauses that timer. Later shows reuse the same window, so its fields
 * keep their text.
 */
#include "tools/records/gui/DescriptorTool.h"

#include <QMainWindow>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/controls/Twips.h"
#include "platform/Clock.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/TextItems.h"
#include "tools/records/DescriptorEntry.h"
#include "tools/records/RecordsFiles.h"
#include "tools/records/gui/DescriptorWindow.h"

namespace ombrel {
namespace {

// The top left of the main window's client area, below its menus and toolbar.
QPoint clientOrigin(const QWidget* owner) {
    // Only a QMainWindow with a central widget yields the area below the menus and toolbar; any
    // other owner falls back to its own top-left corner.
    const auto* frame = qobject_cast<const QMainWindow*>(owner);
    if (frame != nullptr && frame->centralWidget() != nullptr) {
        return frame->centralWidget()->mapToGlobal(QPoint());
    }
    return owner->mapToGlobal(QPoint());
}

} // namespace

DescriptorTool::DescriptorTool(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("descriptorTool"));
}

void DescriptorTool::show() {
    // window_ is a QPointer, so it reads null again if the window was destroyed, and a new window
    // is built instead of using a dangling one.
    if (window_ == nullptr) {
        load();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void DescriptorTool::load() {
    ctx_.idle.markActivity();
    window_ = new DescriptorWindow(ctx_.owner);
    const QWidget* owner = ctx_.owner;
    // The window goes 500 twips right of the client origin and a quarter of the owner's height
    // down; an owner 800 pixels high puts it 200 pixels below the origin.
    window_->move(clientOrigin(owner) + QPoint(twipsToPixels(500, owner), owner->height() / 4));
    // A missing or unreadable list leaves File Type empty; a type can still be typed.
    window_->setFileTypes(readTextItems(ctx_.folders.asset(QStringLiteral("/filetypes.dat"))));

    connect(window_, &DescriptorWindow::browseClicked, this, &DescriptorTool::browse);
    connect(window_, &DescriptorWindow::saveClicked, this, &DescriptorTool::save);
    connect(window_, &DescriptorWindow::closeClicked, this, &DescriptorTool::close);
    // Reset goes straight to the window, with no sound or idle handling here.
    connect(window_, &DescriptorWindow::resetClicked, window_, &DescriptorWindow::reset);
    connect(window_, &DescriptorWindow::listItemChosen, this, &DescriptorTool::itemChosen);
    connect(window_, &DescriptorWindow::activity, &ctx_.idle, &IdleTimer::markActivity);
    ctx_.idle.start();
}

void DescriptorTool::itemChosen(bool fileType) {
    ctx_.platform.sounds.play(Sound::Button);
    if (fileType) {
        window_->setOriginalName(withFileType(window_->originalName(), window_->fileType()));
    }
    ctx_.idle.markActivity();
    ctx_.idle.start();
}

void DescriptorTool::browse() {
    // No disguise behind the dialog.
    IdlePause pause(ctx_.idle);
    const QString chosen = ctx_.platform.ui.openFile(QStringLiteral("Browse"), ctx_.folders.data(),
                                                     QStringLiteral("All files (*)"));
    // The dialog runs its own event loop, during which the window may be destroyed; the QPointer
    // then reads null and the chosen path is dropped.
    if (window_ == nullptr) {
        return;
    }
    // A cancelled dialog, or a name too short to lose its extension, changes nothing.
    if (const std::optional<BrowsedNames> names = browsedNames(chosen, window_->fileType())) {
        window_->setNewFilename(names->newFilename);
        window_->setOriginalName(names->originalName);
    }
}

void DescriptorTool::save() {
    const QString records = recordsPath(ctx_.folders, RecordsFile::Plain);
    // Entries always go to the plain (.txt) path, whichever records file currently exists.
    if (Status saved = appendDescriptorEntry(records, window_->fields(), ctx_.platform.clock.now()); !saved) {
        // The fields keep their text for another try.
        ctx_.platform.ui.critical(QString(),
                                  QStringLiteral("The description was not saved. ") + saved.error());
        return;
    }
    // Only after a successful append: the caption gains " - Saved" and New Filename is selected,
    // while the other fields keep their text for the next file.
    window_->markSaved();
    window_->selectNewFilename();
    ctx_.idle.markActivity();
    ctx_.platform.sounds.play(Sound::Button);
}

void DescriptorTool::close() {
    ctx_.platform.sounds.play(Sound::Toggle);
    ctx_.idle.markActivity();
    // Hiding instead of deleting lets the next show() find the same window with its fields intact.
    window_->hide();
}

} // namespace ombrel
