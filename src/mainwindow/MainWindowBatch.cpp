// The browser and the Batch list: folder changes, selection rules, drops, the level chooser.
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "engine/Recognition.h"
#include "engine/SizeText.h"
#include "files/FolderListing.h"
#include "mainwindow/BatchList.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/LevelChooser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PanelTitle.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/StatusLight.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/TextItems.h"

namespace ombrel {

// applySettings and openHistoryFolder act on a false result from the side panel.
bool MainWindow::openFolder(const QString& folder) {
    return side_->showFolder(folder);
}

void MainWindow::refreshFileList() {
    BatchList* list = side_->batchList();
    const QString folder = side_->treeFolder();
    list->setToolTip(QString());
    const QStringList selected = list->selectedNamesTopDown();
    // An empty selection keeps the names carried before instead of clearing them.
    if (!selected.isEmpty()) {
        state_.carriedNames = selected;
    }
    list->clear();
    list->addItems(folderFileNames(folder, pattern_));
    for (const QString& name : std::as_const(state_.carriedNames)) {
        list->addItem(name);
        list->item(list->count() - 1)->setSelected(true);
    }
    // Set last because setCurrentFileFromEntry joins this folder with an entry's text.
    state_.currentFolder = folder;
}

// Overwrites rows by position with the names now in currentFolder, not the tree's folder, adding
// rows when there are more; rows keep their selection marks. Example: three rows and five names
// rename rows 0 to 2 and add two.
void MainWindow::reloadFileList() {
    BatchList* list = side_->batchList();
    const QStringList names = folderFileNames(state_.currentFolder, pattern_);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i < list->count()) {
            list->item(static_cast<int>(i))->setText(names.at(i));
        } else {
            list->addItem(names.at(i));
        }
    }
    logStatus(QStringLiteral("File List Updated"));
}

// Each new dropped file becomes the current folder and file and is added as a selected, carried
// entry, so the next refreshFileList keeps it.
void MainWindow::dropPaths(const QStringList& paths) {
    BatchList* list = side_->batchList();
    for (const QString& path : paths) {
        if (!list->findItems(path, Qt::MatchExactly).isEmpty()) {
            continue;
        }
        // Only files can be protected; a dropped folder is left out.
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Splits at the last slash: "/home/u/a.txt" gives folder "/home/u/" and name "a.txt"; with
        // no slash the index is -1, so the name is the whole path and the folder is empty.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        state_.currentFolder = path.left(slash + 1);
        list->addItem(name);
        state_.carriedNames << name;
        state_.currentFile = path;
        list->item(list->count() - 1)->setSelected(true);
    }
}

void MainWindow::addFolderToHistory(const QString& folder) {
    if (paths_.add(folder, folders_.pathsFile())) {
        rebuildHistoryMenus();
    }
}

// The recent-files list is written only when the entry was added and save is true; the menus are
// rebuilt either way.
void MainWindow::addRecentFile(bool save) {
    if (recent_.add(state_.currentFile) && save) {
        recent_.save(folders_.recentFile());
    }
    rebuildHistoryMenus();
}

void MainWindow::chooseDrive(const QString& root) {
    openFolder(root);
    platform_.sounds.play(Sound::Button);
    actions_->setDeleteViewEnabled(false);
}

void MainWindow::clickFolderTree() {
    IdlePause pause(*idle_);
    actions_->setDeleteViewEnabled(false);
    activateTitle(false);
}

void MainWindow::activateTitle(bool batch) {
    side_->batchTitle()->setActive(batch);
    side_->myComputerTitle()->setActive(!batch);
}

// row must name an existing entry, and currentFolder must be the folder that entry came from.
void MainWindow::setCurrentFileFromEntry(int row) {
    state_.currentFile = pathInFolder(state_.currentFolder, side_->batchList()->item(row)->text());
}

void MainWindow::recognise(const QString& path) {
    const Recognition seen = recogniseProtectedFile(path, state_.live.effectiveDefExt());
    if (!seen.hasDot) {
        platform_.ui.information(QStringLiteral("Error"), QStringLiteral("Not a valid file"));
    }
    state_.currentExt = seen.extension;
    state_.currentIsProtected = seen.isProtected;
    light_->setState(seen.isProtected ? StatusLight::State::Protected : StatusLight::State::Plain);
}

// selectEntry and deselectEntry read the file and flags set first; the entry's selection mark
// after the click picks which one runs.
void MainWindow::releaseEntry(int row) {
    IdlePause pause(*idle_);
    activateTitle(true);
    setCurrentFileFromEntry(row);
    recognise(state_.currentFile);
    if (side_->batchList()->item(row)->isSelected()) {
        selectEntry();
    } else {
        deselectEntry(row);
    }
}

void MainWindow::selectEntry() {
    BatchList* list = side_->batchList();
    // A file that has gone since the list was read is not taken into the selection.
    if (!QFileInfo(state_.currentFile).isFile()) {
        list->setToolTip(QString());
        return;
    }
    list->setToolTip(sizeToolTip(state_.currentFile));
    // Restore is only switched on here; deselectEntry switches it off when no protected path
    // remains.
    if (state_.currentIsProtected) {
        state_.restoreEnabled = true;
    }
    state_.selectedFiles << state_.currentFile;
    actions_->setProcessEnabled(true);
    actions_->setDeleteViewEnabled(true);
    actions_->setCopyMoveEnabled(true);
    actions_->setRestoreEnabled(state_.restoreEnabled);
    addFolderToHistory(state_.currentFolder);
}

// Drops every selected path whose file name is the entry's text and closes child windows captioned
// with it, noting whether a remaining path holds the protected extension, ignoring case: with
// extension abc, "/d/a.txt.ABC" counts.
void MainWindow::deselectEntry(int row) {
    BatchList* list = side_->batchList();
    list->setToolTip(QString());
    const QString name = list->item(row)->text();
    const QString protectedMark = QLatin1Char('.') + state_.live.effectiveDefExt();
    bool anyProtected = false;
    // i moves on only when nothing was removed, because removeAt shifts the next path into slot i.
    for (qsizetype i = 0; i < state_.selectedFiles.size();) {
        const QString path = state_.selectedFiles.at(i);
        // The path's file name must be the entry's text, not merely end with it.
        if (path.endsWith(QLatin1Char('/') + name)) {
            state_.selectedFiles.removeAt(i);
            const QString caption = path + QStringLiteral(" - Ombrel");
            const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
            for (QMdiSubWindow* window : windows) {
                if (window->windowTitle() == caption) {
                    window->close();
                }
            }
            continue;
        }
        anyProtected = anyProtected || path.contains(protectedMark, Qt::CaseInsensitive);
        ++i;
    }
    // Only an entry whose name was carried leaves the list; takeItem hands the item over, so it is
    // deleted here. The folder's own entries stay, unselected.
    if (state_.carriedNames.removeAll(name) > 0) {
        delete list->takeItem(row);
    }
    if (!anyProtected) {
        state_.restoreEnabled = false;
        actions_->setRestoreEnabled(false);
    }
    // With nothing selected, the current file and extension are cleared too.
    if (state_.selectedFiles.isEmpty()) {
        actions_->setProcessEnabled(false);
        actions_->setCopyMoveEnabled(false);
        actions_->setDeleteViewEnabled(false);
        state_.currentFile.clear();
        state_.currentExt.clear();
    }
}

// Marks every row selected and appends its path, leaving currentFile at the last row; on an empty
// list any is false and the three actions go off.
void MainWindow::selectAll() {
    BatchList* list = side_->batchList();
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setSelected(true);
        setCurrentFileFromEntry(row);
        state_.selectedFiles << state_.currentFile;
    }
    const bool any = !state_.selectedFiles.isEmpty();
    actions_->setCopyMoveEnabled(any);
    actions_->setDeleteViewEnabled(any);
    // The selection can now be processed as well.
    actions_->setProcessEnabled(any);
    logStatus(QStringLiteral("Selected All Files"));
}

// Auto Show is off while the selection is cleared and then put back as it was; the inner block
// ends the idle pause first.
void MainWindow::unselectAll() {
    const bool autoShow = actions_->autoShow->isChecked();
    actions_->autoShow->setChecked(false);
    {
        IdlePause pause(*idle_);
        side_->batchList()->clearSelection();
        state_.selectedFiles.clear();
        actions_->setDeleteViewEnabled(false);
        actions_->setCopyMoveEnabled(false);
        logStatus(QStringLiteral("Cleared Selections"));
    }
    actions_->autoShow->setChecked(autoShow);
}

// Clears only the marks in the list; selectedFiles keeps its paths.
void MainWindow::unmarkBatch() {
    IdlePause pause(*idle_);
    side_->batchList()->clearSelection();
}

void MainWindow::showFileTypes() {
    QComboBox* chooser = side_->fileTypeChooser();
    chooser->clear();
    chooser->addItems(fileTypeEntries(folders_.asset(QStringLiteral("/filetypes.dat"))));
    chooser->show();
    chooser->setFocus();
}

void MainWindow::chooseFileType(int index) {
    QComboBox* chooser = side_->fileTypeChooser();
    // refreshFileList then reads the tree's folder with the new pattern, carrying the selected
    // names.
    pattern_ = patternForFileType(chooser->itemText(index));
    chooser->hide();
    refreshFileList();
}

void MainWindow::clickLevel(MouseButton button) {
    platform_.sounds.play(Sound::Toggle);
    // The next level depends on the current level, the mouse button and whether Key File is
    // checked.
    state_.currentLevel = nextLevel(state_.currentLevel, button,
                                    actions_->keyFile->isChecked() ? KeyMode::KeyFile : KeyMode::Password);
    level_->setText(state_.currentLevel);
    idle_->markActivity();
}

} // namespace ombrel
