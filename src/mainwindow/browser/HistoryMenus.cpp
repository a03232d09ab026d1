/*
 * Keeps the folder history and the recent-files list and rebuilds the File menu's Paths and Recent
 * Files submenus after changes to them. Each action in those submenus carries its own copy of the
 * path and emits folderChosen or recentFileChosen when triggered. The remembered_ flag decides
 * whether addFolder also writes the history file.
 */
#include "mainwindow/browser/HistoryMenus.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "mainwindow/MainActions.h"
#include "settings/ProgramFolders.h"

namespace ombrel {

HistoryMenus::HistoryMenus(MainActions& actions, const ProgramFolders& folders, QObject* parent)
    : QObject(parent), actions_(actions), folders_(folders) {
    rebuildMenus();
}

QString HistoryMenus::loadRecentFiles() {
    const QString last = recent_.load(folders_.recentFile());
    rebuildMenus();
    return last;
}

void HistoryMenus::loadPaths() {
    paths_.load(folders_.pathsFile());
    rebuildMenus();
}

void HistoryMenus::addFolder(const QString& folder) {
    // While history is not remembered, add gets an empty file path instead of the paths file, and
    // the menus are rebuilt only when add returns true.
    if (paths_.add(folder, remembered_ ? folders_.pathsFile() : QString())) {
        rebuildMenus();
    }
}

void HistoryMenus::addRecentFile(const QString& path, bool save) {
    // The file is written only when add returns true and the caller asked for a save; the menus
    // are rebuilt either way.
    if (recent_.add(path) && save) {
        recent_.save(folders_.recentFile());
    }
    rebuildMenus();
}

Status HistoryMenus::clearRecentFiles() {
    recent_.clear();
    rebuildMenus();
    QFile file(folders_.recentFile());
    // A missing file is not an error. A failed removal returns the reason, with the list in memory
    // already emptied.
    if (file.exists() && !file.remove()) {
        return Error{QStringLiteral("Cannot remove ") + file.fileName() + QStringLiteral(": ") +
                     file.errorString()};
    }
    return {};
}

void HistoryMenus::forgetPaths() {
    paths_.clear();
    rebuildMenus();
    QFile::remove(folders_.pathsFile());
}

void HistoryMenus::savePaths() {
    paths_.save(folders_.pathsFile());
}

void HistoryMenus::rebuildMenus() {
    // Clearing deletes the previous actions and their connections, so each rebuild connects only
    // the new actions. Their object names follow menu order: mnuPath0, mnuPath1 and so on.
    actions_.paths->clear();
    const QStringList folders = paths_.entries();
    for (int i = 0; i < folders.size(); ++i) {
        QAction* entry = actions_.paths->addAction(folders.at(i));
        entry->setObjectName(QStringLiteral("mnuPath%1").arg(i));
        const QString folder = folders.at(i);
        connect(entry, &QAction::triggered, this, [this, folder] { Q_EMIT folderChosen(folder); });
    }
    actions_.recent->clear();
    const QStringList files = recent_.entries();
    for (int i = 0; i < files.size(); ++i) {
        QAction* entry = actions_.recent->addAction(files.at(i));
        entry->setObjectName(QStringLiteral("mnuRecent%1").arg(i));
        const QString file = files.at(i);
        // The placeholder entry is shown greyed out and is never connected, so choosing it emits
        // nothing.
        if (file == RecentFiles::kEmpty) {
            entry->setEnabled(false);
            continue;
        }
        connect(entry, &QAction::triggered, this, [this, file] { Q_EMIT recentFileChosen(file); });
    }
}

} // namespace ombrel
