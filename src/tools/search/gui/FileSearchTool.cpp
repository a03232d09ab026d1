/*
 * Runs the file search behind the find box. open() builds the FindFilesWindow once, fills it with
 * the volumes and the find box's past entries, and wires its signals to this object. Scan turns
 * the chosen drive, or every drive, into the queue drivesLeft_. Each queued drive gets its own
 * BackgroundWalk, and the walk reports matches to found() and its end to walkEnded(). A finished
 * walk starts the next drive; an empty queue ends the search. Stop, failure or closing the window
 * drops the walk and the queue. The idle timer is stopped while the window is in use and restarted
 * when a walk ends or the window closes.
 */
#include "tools/search/gui/FileSearchTool.h"

#include <QApplication>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/controls/FindBox.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "tools/search/SearchVolumes.h"
#include "tools/search/gui/FindFilesWindow.h"
#include "tools/search/gui/FoundFileShow.h"
#include "tools/search/gui/SearchAnimation.h"

namespace ombrel {

// The tool is parented to the context's owner and opens whenever the find box asks for a search.
FileSearchTool::FileSearchTool(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("fileSearchTool"));
    connect(&context.findBox, &FindBox::findRequested, this, &FileSearchTool::open);
}

FileSearchTool::~FileSearchTool() = default;

void FileSearchTool::open(const QString& text) {
    ctx_.platform.sounds.play(Sound::Button);
    // window_ is a QPointer and the window deletes itself on close, so after a close the next open
    // builds a fresh window.
    if (window_ == nullptr) {
        window_ = new FindFilesWindow(ctx_.owner);
        // The drive list is read only when the window is built, so volumes mounted later appear
        // only in a new window.
        window_->setDrives(searchVolumes());
        for (const QString& entry : ctx_.findBox.entries()) {
            window_->addSearchEntry(entry);
        }
        connect(window_, &FindFilesWindow::scanClicked, this, &FileSearchTool::scan);
        connect(window_, &FindFilesWindow::stopClicked, this, &FileSearchTool::stop);
        connect(window_, &FindFilesWindow::clearClicked, this, &FileSearchTool::clear);
        connect(window_, &FindFilesWindow::exitClicked, this, &FileSearchTool::exitWindow);
        connect(window_, &FindFilesWindow::showRequested, this, &FileSearchTool::showSelected);
        connect(window_, &FindFilesWindow::closeRequested, window_, &QWidget::close);
        connect(window_, &FindFilesWindow::closed, this, &FileSearchTool::windowClosed);
        connect(window_, &FindFilesWindow::optionClicked, this,
                [this] { ctx_.platform.sounds.play(Sound::Toggle); });
        connect(window_, &FindFilesWindow::activity, this, [this] { ctx_.idle.markActivity(); });
    }
    // While a walk runs, the typed text is left alone so it still matches the search under way.
    if (walk_ == nullptr) {
        window_->setSearchText(text);
    }
    ctx_.idle.stop();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FileSearchTool::scan() {
    const QString text = window_->searchText();
    // This guards a second Scan while walking, and an empty text, which the window's Scan button
    // also refuses.
    if (walk_ != nullptr || text.isEmpty()) {
        return;
    }
    ctx_.idle.stop();
    // A new text goes into both the window's history and the find box's history, so the two stay
    // in step.
    if (!window_->hasSearchEntry(text)) {
        window_->addSearchEntry(text);
        ctx_.findBox.addEntry(text);
    }
    window_->clearResults(); // a new search starts afresh
    window_->showResults();
    window_->animation().start();
    window_->setScanning(true);
    ctx_.platform.sounds.play(Sound::Button);

    searchText_ = text;
    mode_ = matchModeFor(window_->exactMatch(), window_->matchExtension());
    // With All Drives off, the queue holds only the drive shown in the box.
    drivesLeft_ = window_->allDrives() ? window_->drives() : QStringList{window_->currentDrive()};
    startNextDrive();
}

void FileSearchTool::startNextDrive() {
    if (drivesLeft_.isEmpty()) {
        walkFinished();
        return;
    }
    // Drives are walked in queue order, which for All Drives is the window's list order with "/"
    // first.
    const QString root = drivesLeft_.takeFirst();
    window_->setCurrentDrive(root);
    FolderWalkSetup setup;
    setup.roots = {root};
    setup.pendingFolder = ctx_.folders.temp();
    // deviceIdProbe_ is empty unless a test set it.
    setup.deviceId = deviceIdProbe_;
    // `this` is the receiver's context object, and both callbacks forward to members of this tool.
    BackgroundWalk::Receiver receiver{
        this, [this](const QStringList& matches, const QString& folder) { found(matches, folder); },
        [this](WalkState state, const QString& error) { walkEnded(state, error); }};
    walk_ = std::make_unique<BackgroundWalk>(std::move(setup), NameMatcher(searchText_, mode_),
                                             std::move(receiver));
    if (!walk_->start()) {
        // A walk that could not start is reported the same way as one that failed partway.
        walkFailed(QStringLiteral("no thread could be started for it"));
    }
}

void FileSearchTool::found(const QStringList& matches, const QString& folder) {
    // Results that arrive after the window is gone are dropped.
    if (window_ == nullptr) {
        return;
    }
    for (const QString& path : matches) {
        window_->addResult(path);
    }
    // The status line shows the folder the walk last reported from.
    window_->setStatus(folder);
}

void FileSearchTool::walkEnded(WalkState state, const QString& error) {
    switch (state) {
    // Finished means one drive is done. The walk is dropped and the queue continues, reaching
    // walkFinished() only when the queue is empty.
    case WalkState::Finished:
        walk_.reset();
        startNextDrive();
        return;
    case WalkState::Failed:
        walkFailed(error);
        return;
    // Running and Stopped both end the search without the completion sound or the result count.
    case WalkState::Running:
    case WalkState::Stopped:
        endWalk();
        return;
    }
}

void FileSearchTool::walkFinished() {
    endWalk();
    // After the last drive, the drive box goes back to the first entry.
    const QStringList drives = window_->drives();
    if (!drives.isEmpty()) {
        window_->setCurrentDrive(drives.first());
    }
    ctx_.platform.sounds.play(Sound::Done);
    window_->setStatus(searchDoneText(window_->resultCount()));
}

void FileSearchTool::walkFailed(const QString& error) {
    // endWalk runs first, so the window is usable again before the message box appears.
    endWalk();
    const QString text = QStringLiteral("The search stopped: ") + error;
    window_->setStatus(text);
    ctx_.log(text);
    ctx_.platform.ui.critical(QString(), text);
}

// The walk is over, however it ended: the window takes input again. A walk still running
// stops and reports nothing more.
void FileSearchTool::endWalk() {
    // Dropping the walk and clearing the queue means no later callback can start another drive.
    walk_.reset();
    drivesLeft_.clear();
    // The window may already be gone when this runs.
    if (window_ != nullptr) {
        window_->animation().stop();
        window_->setScanning(false);
    }
    ctx_.idle.markActivity();
    ctx_.idle.start();
}

void FileSearchTool::stop() {
    endWalk(); // at once, even when the walk hangs in a folder; it keeps its pending lists
    ctx_.platform.sounds.play(Sound::Button);
}

// Clear empties only the result list. The search text and find box are selected so the next text
// replaces them.
void FileSearchTool::clear() {
    ctx_.platform.sounds.play(Sound::Button);
    window_->clearResults();
    ctx_.findBox.selectAll();
    window_->selectSearchText();
    ctx_.idle.markActivity();
}

void FileSearchTool::exitWindow() {
    ctx_.platform.sounds.play(Sound::Toggle);
    window_->close();
}

// An empty path means no result is selected.
void FileSearchTool::showSelected() {
    const QString path = window_->selectedResult();
    // The current file and the engine belong to a run under way: Show waits for its end.
    if (path.isEmpty() || ctx_.refuseWhileRunning()) {
        return;
    }
    // IdlePause is scoped, so it covers only the time spent in showFoundFile.
    IdlePause pause(ctx_.idle);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showFoundFile(ctx_, path);
    QApplication::restoreOverrideCursor();
}

void FileSearchTool::windowClosed() {
    // The window is already being closed here, so only the walk, the queue and the idle timer are
    // handled, not the window's widgets.
    walk_.reset();
    drivesLeft_.clear();
    ctx_.idle.markActivity();
    ctx_.idle.start();
}

} // namespace ombrel
