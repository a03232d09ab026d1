#include "mainwindow/browser/Browser.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "engine/Recognition.h"
#include "engine/SizeText.h"
#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/FolderListing.h"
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
    SidePanel& panel = p_.panel;
    Session& session = p_.session;
    const QString folder = panel.treeFolder();
    panel.setBatchToolTip(QString());
    const QStringList selected = panel.selectedEntryNames();
    if (!selected.isEmpty()) {
        session.carriedNames() = selected;
    }
    panel.clearEntries();
    const QStringList names = folderFileNames(folder, pattern_);
    for (const QString& name : names) {
        panel.addEntry(name, false);
    }
    for (const QString& name : std::as_const(session.carriedNames())) {
        panel.addEntry(name, true);
    }
    session.setCurrentFolder(folder);
}

void Browser::reloadFileList() {
    SidePanel& panel = p_.panel;
    const QStringList names = folderFileNames(p_.session.currentFolder(), pattern_);
    for (int i = 0; i < names.size(); ++i) {
        if (i < panel.entryCount()) {
            panel.setEntryText(i, names.at(i));
        } else {
            panel.addEntry(names.at(i), false);
        }
    }
    p_.progress.logStatus(QStringLiteral("File List Updated"));
}

void Browser::addCarriedEntry(const QString& path) {
    const QString name = fileNameOfPath(path);
    p_.panel.addEntry(name, true);
    p_.session.carriedNames() << name;
}

void Browser::dropPaths(const QStringList& paths) {
    Session& session = p_.session;
    for (const QString& path : paths) {
        if (p_.panel.hasEntry(path)) {
            continue;
        }
        // Only files can be protected; a dropped folder is left out.
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        session.setCurrentFolder(path.left(slash + 1));
        addCarriedEntry(path);
        session.setCurrentFile(path);
    }
}

void Browser::addFolderToHistory(const QString& folder) {
    p_.history.addFolder(folder);
}

void Browser::chooseDrive(const QString& root) {
    openFolder(root);
    p_.platform.sounds.play(Sound::Button);
    p_.session.setEntryActionsHeld(true);
}

void Browser::clickFolderTree() {
    IdlePause pause(p_.idle);
    p_.session.setEntryActionsHeld(true);
    p_.panel.setActiveTitle(SidePanel::Title::MyComputer);
}

QString Browser::pathOfEntry(int row) const {
    return pathInFolder(p_.session.currentFolder(), p_.panel.entryText(row));
}

void Browser::recognise(const QString& path) {
    Session& session = p_.session;
    const Recognition seen = recogniseProtectedFile(path, session.live().effectiveDefExt());
    if (!seen.hasDot) {
        p_.platform.ui.information(QStringLiteral("Error"), QStringLiteral("Not a valid file"));
    }
    session.setRecognised(seen.extension, seen.isProtected);
}

void Browser::releaseEntry(int row) {
    IdlePause pause(p_.idle);
    p_.panel.setActiveTitle(SidePanel::Title::Batch);
    p_.session.setCurrentFile(pathOfEntry(row));
    recognise(p_.session.currentFile());
    if (p_.panel.isEntrySelected(row)) {
        selectEntry();
    } else {
        deselectEntry(row);
    }
}

void Browser::selectEntry() {
    Session& session = p_.session;
    // A file that has gone since the list was read is not taken into the selection.
    if (!QFileInfo(session.currentFile()).isFile()) {
        p_.panel.setBatchToolTip(QString());
        return;
    }
    p_.panel.setBatchToolTip(sizeToolTip(session.currentFile()));
    if (session.currentIsProtected()) {
        session.setRestoreEnabled(true);
    }
    session.setEntryActionsHeld(false);
    session.setAfterRunHold(false);
    session.addSelectedFile(session.currentFile());
    addFolderToHistory(session.currentFolder());
}

void Browser::deselectEntry(int row) {
    Session& session = p_.session;
    p_.panel.setBatchToolTip(QString());
    const QString name = p_.panel.entryText(row);
    const QString protectedMark = QLatin1Char('.') + session.live().effectiveDefExt();
    bool anyProtected = false;
    for (qsizetype i = 0; i < session.selectedFiles().size();) {
        const QString path = session.selectedFiles().at(i);
        // The path's file name must be the entry's text, not merely end with it.
        if (path.endsWith(QLatin1Char('/') + name)) {
            session.removeSelectedAt(i);
            p_.childWindows.closeTitled(path + QStringLiteral(" - Ombrel"));
            continue;
        }
        anyProtected = anyProtected || path.contains(protectedMark, Qt::CaseInsensitive);
        ++i;
    }
    if (session.carriedNames().removeAll(name) > 0) {
        p_.panel.removeEntry(row);
    }
    if (!anyProtected) {
        session.setRestoreEnabled(false);
    }
    if (session.selectedFiles().isEmpty()) {
        session.setOpenedFileWaiting(false);
        session.setCurrentFile(QString());
        session.clearCurrentExt();
    }
}

QStringList Browser::markedNames() const {
    return p_.panel.selectedEntryNames();
}

QString Browser::currentEntryName() const {
    return p_.panel.currentEntryText();
}

void Browser::unmarkEntry(const QString& name) {
    for (int row = 0; row < p_.panel.entryCount(); ++row) {
        if (p_.panel.entryText(row) == name && p_.panel.isEntrySelected(row)) {
            p_.panel.setEntrySelected(row, false);
            return;
        }
    }
}

void Browser::selectAll() {
    Session& session = p_.session;
    QStringList selected = session.selectedFiles();
    for (int row = 0; row < p_.panel.entryCount(); ++row) {
        p_.panel.setEntrySelected(row, true);
        session.setCurrentFile(pathOfEntry(row));
        selected << session.currentFile();
    }
    session.setEntryActionsHeld(false);
    session.setAfterRunHold(false);
    session.setSelectedFiles(selected);
    p_.progress.logStatus(QStringLiteral("Selected All Files"));
}

void Browser::unselectAll() {
    QAction* autoShow = p_.actions.autoShow;
    const bool autoShowOn = autoShow->isChecked();
    autoShow->setChecked(false);
    {
        IdlePause pause(p_.idle);
        p_.panel.clearEntryMarks();
        p_.session.setOpenedFileWaiting(false);
        p_.session.clearSelectedFiles();
        p_.progress.logStatus(QStringLiteral("Cleared Selections"));
    }
    autoShow->setChecked(autoShowOn);
}

void Browser::unmarkBatch() {
    IdlePause pause(p_.idle);
    p_.panel.clearEntryMarks();
}

void Browser::showFileTypes() {
    p_.panel.offerFileTypes(fileTypeEntries(p_.folders.asset(QStringLiteral("/filetypes.dat"))));
}

void Browser::chooseFileType(const QString& entry) {
    pattern_ = patternForFileType(entry);
    refreshFileList();
}

void Browser::clearAfterRun() {
    Session& session = p_.session;
    SidePanel& panel = p_.panel;
    for (int row = panel.entryCount() - 1; row >= 0; --row) {
        if (session.carriedNames().contains(panel.entryText(row))) {
            panel.removeEntry(row);
        }
    }
    panel.clearEntryMarks();
    session.carriedNames().clear();
    session.setOpenedFileWaiting(false);
    session.clearSelectedFiles();
}

void Browser::clearAll() {
    p_.session.carriedNames().clear();
    p_.session.setOpenedFileWaiting(false);
    p_.session.clearSelectedFiles();
    p_.panel.clearEntries();
    reloadFileList();
}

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
    const bool show = p_.panel.isHidden();
    p_.panel.setBothShown(show);
    p_.actions.myComputer->setChecked(show);
    p_.actions.batchWindow->setChecked(show);
    p_.idle.markActivity();
    p_.idle.start();
}

void Browser::openHistoryFolder(const QString& folder) {
    IdlePause pause(p_.idle);
    if (!openFolder(folder)) {
        p_.platform.ui.information(QString(), QStringLiteral("Path not Found"));
    }
}

} // namespace ombrel
