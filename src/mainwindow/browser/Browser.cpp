/*
 * Ties the side panel, Session, the main actions and the history menus together. entries_ holds
 * the rows of the Batch list, each with a name, a path and a carried flag for files from outside
 * the listed folder. Panel rows and entries_ indexes must stay in step, so every add or remove is
 * done on both. The selection itself lives in Session, and updateRestore recomputes whether
 * Restore is enabled after each change.
 */
#include "mainwindow/browser/Browser.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "engine/Recognition.h"
#include "engine/SizeText.h"
#include "mainwindow/ChildWindowArea.h"
#include "files/FolderListing.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "mainwindow/browser/SidePanel.h"
#include "mainwindow/controls/Twips.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/TextItems.h"

namespace ombrel {
namespace {

// The folder tree's height when both sections come back.
constexpr int kTreeHeightTwips = 2340;

} // namespace

// Signals are joined both ways where a control mirrors an action. A click on the thumbnails box
// sets the action, and toggling the action ticks the box.
Browser::Browser(const Parts& parts, QObject* parent) : QObject(parent), p_(parts) {
    SidePanel& panel = p_.panel;
    connect(&panel, &SidePanel::driveChosen, this, &Browser::chooseDrive);
    connect(&panel, &SidePanel::folderChanged, this, [this](const QString&) { refreshFileList(); });
    connect(&panel, &SidePanel::folderClicked, this, &Browser::clickFolderTree);
    connect(&panel, &SidePanel::entryReleased, this, &Browser::releaseEntry);
    connect(&panel, &SidePanel::batchMenuRequested, this,
            [this](const QPoint& at) { p_.actions.batchMenu->popup(at); });
    connect(&panel, &SidePanel::pointerMoved, &p_.idle, &IdleTimer::markActivity);
    connect(&panel, &SidePanel::fileTypeChosen, this, &Browser::chooseFileType);
    connect(&panel, &SidePanel::checkAllClicked, this, [this](bool ticked) {
        if (ticked) {
            selectAll();
        } else {
            unselectAll();
        }
    });
    connect(&panel, &SidePanel::thumbnailsClicked, p_.actions.thumbnails, &QAction::setChecked);
    connect(p_.actions.thumbnails, &QAction::toggled, &panel, &SidePanel::setThumbnailsTicked);
    connect(&panel, &SidePanel::titleClicked, this,
            [this](SidePanel::Title title) { p_.panel.setActiveTitle(title); });
    connect(&panel, &SidePanel::closeClicked, this,
            [this](SidePanel::Title title) { closeSection(title == SidePanel::Title::Batch); });
    connect(&p_.history, &HistoryMenus::folderChosen, this, &Browser::openHistoryFolder);

    MainActions& a = p_.actions;
    connect(a.selectAll, &QAction::triggered, this, &Browser::selectAll);
    connect(a.listSelectAll, &QAction::triggered, this, &Browser::selectAll);
    connect(a.selectNone, &QAction::triggered, this, &Browser::unselectAll);
    connect(a.listSelectNone, &QAction::triggered, this, &Browser::unselectAll);
    connect(a.unmarkBatch, &QAction::triggered, this, &Browser::unmarkBatch);
    connect(a.fileTypes, &QAction::triggered, this, &Browser::showFileTypes);
    connect(a.listFileTypes, &QAction::triggered, this, &Browser::showFileTypes);
    connect(a.myComputer, &QAction::triggered, this, &Browser::toggleMyComputer);
    connect(a.batchWindow, &QAction::triggered, this, &Browser::toggleBatchWindow);
    connect(a.sidePanels, &QAction::triggered, this, &Browser::toggleSidePanels);
}

bool Browser::openFolder(const QString& folder) {
    return p_.panel.showFolder(folder);
}

void Browser::refreshFileList() {
    listFolder(p_.panel.treeFolder());
}

void Browser::reloadFileList() {
    listFolder(p_.panel.treeFolder());
    p_.progress.logStatus(QStringLiteral("File List Updated"));
}

void Browser::listFolder(const QString& folder) {
    Session& session = p_.session;
    QVector<Entry> listed;
    // pattern_ is the file-type filter last chosen through chooseFileType.
    const QStringList names = folderFileNames(folder, pattern_);
    for (const QString& name : names) {
        listed.append({name, pathInFolder(folder, name), false});
    }
    // Selected files from elsewhere follow, in the order they were shown; a file of this
    // folder is listed once, as the folder's own. A selected file that has gone leaves the
    // selection: no command could work on it.
    const QStringList selected = session.selectedFiles();
    // Files that have vanished are dropped from the selection before anything is carried.
    for (const QString& path : selected) {
        if (!QFileInfo(path).isFile()) {
            session.deselectFile(path);
        }
    }
    // Carried order: selected rows from the previous list in their shown order, then the rest of
    // the selection in its own order. Example: old rows a, b with b selected and selection [c, b]
    // give [b, c].
    QStringList carried;
    for (const Entry& entry : std::as_const(entries_)) {
        if (session.isSelected(entry.path)) {
            carried << entry.path;
        }
    }
    for (const QString& path : session.selectedFiles()) {
        if (!carried.contains(path)) {
            carried << path;
        }
    }
    for (const QString& path : std::as_const(carried)) {
        const bool inFolder = std::any_of(listed.cbegin(), listed.cend(),
                                          [&path](const Entry& entry) { return entry.path == path; });
        if (!inFolder) {
            listed.append({fileNameOfPath(path), path, true});
        }
    }
    entries_ = listed;
    p_.panel.setBatchToolTip(QString());
    session.setCurrentFolder(folder);
    showEntries();
    // Runs after the vanished files are deselected, so Restore reflects what is really left.
    updateRestore();
}

void Browser::showEntries() {
    SidePanel& panel = p_.panel;
    panel.clearEntries();
    for (const Entry& entry : std::as_const(entries_)) {
        panel.addEntry(entry.name, p_.session.isSelected(entry.path));
    }
}

void Browser::selectFromElsewhere(const QString& path) {
    Session& session = p_.session;
    session.selectFile(path);
    // If the file is already shown, only its row is marked. Otherwise it is appended as a carried
    // entry to both entries_ and the panel, keeping the indexes aligned.
    const auto shown = std::find_if(entries_.cbegin(), entries_.cend(),
                                    [&path](const Entry& entry) { return entry.path == path; });
    if (shown != entries_.cend()) {
        p_.panel.setEntrySelected(static_cast<int>(shown - entries_.cbegin()), true);
    } else {
        entries_.append({fileNameOfPath(path), path, true});
        p_.panel.addEntry(fileNameOfPath(path), true);
    }
    session.setEntryActionsHeld(false);
    session.setAfterRunHold(false);
    updateRestore();
}

void Browser::dropPaths(const QStringList& paths) {
    Session& session = p_.session;
    for (const QString& path : paths) {
        // Only files can be protected; a dropped folder is left out.
        if (session.isSelected(path) || !QFileInfo(path).isFile()) {
            continue;
        }
        // The folder keeps its trailing slash. Example: "/home/u/a.txt" gives "/home/u/".
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        session.setCurrentFolder(path.left(slash + 1));
        selectFromElsewhere(path);
        session.setCurrentFile(path);
    }
}

void Browser::addFolderToHistory(const QString& folder) {
    p_.history.addFolder(folder);
}

void Browser::chooseDrive(const QString& root) {
    openFolder(root);
    p_.platform.sounds.play(Sound::Button);
    // Opening the root moves the tree, whose folderChanged then reloads the list.
    p_.session.setEntryActionsHeld(true);
}

void Browser::clickFolderTree() {
    IdlePause pause(p_.idle);
    p_.session.setEntryActionsHeld(true);
    p_.panel.setActiveTitle(SidePanel::Title::MyComputer);
}

void Browser::recognise(const QString& path) {
    Session& session = p_.session;
    const Recognition seen = recogniseProtectedFile(path, session.live().effectiveDefExt());
    // A name without a dot shows an error box, but the recognised values are stored all the same.
    if (!seen.hasDot) {
        p_.platform.ui.information(QStringLiteral("Error"), QStringLiteral("Not a valid file"));
    }
    session.setRecognised(seen.extension, seen.isProtected);
}

void Browser::releaseEntry(int row) {
    IdlePause pause(p_.idle);
    p_.panel.setActiveTitle(SidePanel::Title::Batch);
    // The Batch title becomes active even for a row outside the list.
    if (row < 0 || row >= entries_.size()) {
        return;
    }
    p_.session.setCurrentFile(entries_.at(row).path);
    recognise(p_.session.currentFile());
    // The panel's mark after the toggle decides the action. When selectEntry refuses a vanished
    // file, the row is unmarked again so the list matches the session.
    if (p_.panel.isEntrySelected(row)) {
        if (!selectEntry(row)) {
            p_.panel.setEntrySelected(row, false);
        }
    } else {
        deselectEntry(row);
    }
}

bool Browser::selectEntry(int row) {
    Session& session = p_.session;
    const QString path = entries_.at(row).path;
    // A file that has gone since the list was read is not taken into the selection.
    if (!QFileInfo(path).isFile()) {
        p_.panel.setBatchToolTip(QString());
        return false;
    }
    // The tool tip shows the picked file's size.
    p_.panel.setBatchToolTip(sizeToolTip(path));
    session.setEntryActionsHeld(false);
    session.setAfterRunHold(false);
    session.selectFile(path);
    updateRestore();
    // The folder joins the history only when a file in it is actually selected.
    addFolderToHistory(session.currentFolder());
    Q_EMIT entrySelected(path);
    return true;
}

void Browser::deselectEntry(int row) {
    Session& session = p_.session;
    p_.panel.setBatchToolTip(QString());
    // A copy, because the entry may be removed from entries_ below.
    const Entry entry = entries_.at(row);
    // Emitted while the session still holds the path.
    Q_EMIT entryDeselected(entry.path);
    session.deselectFile(entry.path);
    // Any child window showing this file, found by its "path - Ombrel" title, is closed.
    p_.childWindows.closeTitled(entry.path + QStringLiteral(" - Ombrel"));
    // An entry carried in from elsewhere is shown only while it is selected.
    if (entry.carried) {
        entries_.removeAt(row);
        p_.panel.removeEntry(row);
    }
    updateRestore();
    // When the last file is deselected, the current file and extension are cleared with it.
    if (session.selectedFiles().isEmpty()) {
        session.setCurrentFile(QString());
        session.clearCurrentExt();
    }
}

void Browser::updateRestore() {
    const Session& session = p_.session;
    const QString extension = session.live().effectiveDefExt();
    // Each call recognises every selected file again. Example: one protected file among three is
    // enough to enable Restore.
    const bool anyProtected = std::any_of(
        session.selectedFiles().cbegin(), session.selectedFiles().cend(),
        [&extension](const QString& path) { return recogniseProtectedFile(path, extension).isProtected; });
    p_.session.setRestoreEnabled(anyProtected);
}

QString Browser::currentEntryPath() const {
    const int row = p_.panel.currentEntryRow();
    // No current row, or one beyond entries_, gives an empty path.
    return row >= 0 && row < entries_.size() ? entries_.at(row).path : QString();
}

void Browser::deselectFile(const QString& path) {
    p_.session.deselectFile(path);
    // Every row with that path is unmarked. Unlike deselectEntry, carried rows stay listed.
    for (int row = 0; row < entries_.size(); ++row) {
        if (entries_.at(row).path == path) {
            p_.panel.setEntrySelected(row, false);
        }
    }
    updateRestore();
}

void Browser::selectAll() {
    Session& session = p_.session;
    for (int row = 0; row < entries_.size(); ++row) {
        const QString& path = entries_.at(row).path;
        // Vanished files are skipped and left unmarked. The current file ends as the last row that
        // could be selected.
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        p_.panel.setEntrySelected(row, true);
        session.setCurrentFile(path);
        session.selectFile(path);
    }
    session.setEntryActionsHeld(false);
    session.setAfterRunHold(false);
    updateRestore();
    p_.progress.logStatus(QStringLiteral("Selected All Files"));
}

void Browser::unselectAll() {
    QAction* autoShow = p_.actions.autoShow;
    // Auto-show is switched off while the selection is cleared, then set back to its earlier state
    // after the pause has ended with its block.
    const bool autoShowOn = autoShow->isChecked();
    autoShow->setChecked(false);
    {
        IdlePause pause(p_.idle);
        clearSelection();
        p_.progress.logStatus(QStringLiteral("Cleared Selections"));
    }
    autoShow->setChecked(autoShowOn);
}

void Browser::unmarkBatch() {
    IdlePause pause(p_.idle);
    clearSelection();
}

// Carried rows stay listed, unmarked; clearAfterRun removes them before calling this.
void Browser::clearSelection() {
    p_.panel.clearEntryMarks();
    p_.session.clearSelectedFiles();
    updateRestore();
}

void Browser::showFileTypes() {
    // The choices are read from filetypes.dat in the program's assets each time.
    p_.panel.offerFileTypes(fileTypeEntries(p_.folders.asset(QStringLiteral("/filetypes.dat"))));
}

void Browser::chooseFileType(const QString& entry) {
    // The pattern is kept for every later listing until another type is chosen.
    pattern_ = patternForFileType(entry);
    refreshFileList();
}

void Browser::clearAfterRun() {
    // Walking backwards keeps the rows still to visit from shifting. Example: with rows 1 and 3
    // carried, row 3 is removed, then row 1.
    for (int row = static_cast<int>(entries_.size()) - 1; row >= 0; --row) {
        if (entries_.at(row).carried) {
            entries_.removeAt(row);
            p_.panel.removeEntry(row);
        }
    }
    clearSelection();
}

void Browser::clearAll() {
    // The selection and the old entries are emptied before the reload, so nothing is carried into
    // the new list.
    p_.session.clearSelectedFiles();
    entries_.clear();
    reloadFileList();
    updateRestore();
}

// The menu action's check follows the section it closes.
void Browser::closeSection(bool batch) {
    if (batch) {
        p_.panel.setBatchShown(false);
        p_.actions.batchWindow->setChecked(false);
    } else {
        p_.panel.setMyComputerShown(false);
        p_.actions.myComputer->setChecked(false);
    }
}

void Browser::toggleMyComputer() {
    SidePanel& panel = p_.panel;
    if (panel.myComputerShown()) {
        closeSection(false);
    } else {
        panel.setMyComputerShown(true);
        p_.actions.myComputer->setChecked(true);
        // When both sections are up again, the tree gets its 2340-twip height and the Batch
        // section the rest.
        if (panel.batchShown()) {
            panel.setTreeHeight(twipsToPixels(kTreeHeightTwips, &panel));
        }
    }
    p_.idle.markActivity();
}

void Browser::toggleBatchWindow() {
    IdlePause pause(p_.idle);
    SidePanel& panel = p_.panel;
    if (panel.batchShown()) {
        closeSection(true);
    } else {
        panel.setBatchShown(true);
        p_.actions.batchWindow->setChecked(true);
        if (panel.myComputerShown()) {
            panel.setTreeHeight(twipsToPixels(kTreeHeightTwips, &panel));
        }
    }
}

void Browser::toggleSidePanels() {
    // A hidden panel comes back with both sections; a visible one is hidden whole. Both actions
    // follow.
    const bool show = p_.panel.isHidden();
    p_.panel.setBothShown(show);
    p_.actions.myComputer->setChecked(show);
    p_.actions.batchWindow->setChecked(show);
    p_.idle.markActivity();
    p_.idle.start();
}

void Browser::openHistoryFolder(const QString& folder) {
    IdlePause pause(p_.idle);
    // Fails when the folder no longer exists or is not a directory, and the user is told the path
    // was not found.
    if (!openFolder(folder)) {
        p_.platform.ui.information(QString(), QStringLiteral("Path not Found"));
    }
}

} // namespace ombrel
