#pragma once

#include <QObject>
#include <QString>

#include "settings/PathHistory.h"
#include "settings/RecentFiles.h"

namespace ombrel {

class ProgramFolders;
struct MainActions;

// The folder history and the recent files, with the File menu's "Paths" and "Recent Files"
// entries that show them.
class HistoryMenus : public QObject {
    Q_OBJECT
public:
    HistoryMenus(MainActions& actions, const ProgramFolders& folders, QObject* parent);

    const PathHistory& paths() const { return paths_; }
    const RecentFiles& recent() const { return recent_; }

    // Reads the recent-files list; returns its newest entry (empty when none).
    QString loadRecentFiles();
    void loadPaths();
    // While the history is not remembered, visited folders stay in the menu for this run
    // but are not written to disk.
    void setRemembered(bool remembered) { remembered_ = remembered; }
    void addFolder(const QString& folder);
    // Adds a file to the recent files; with save the list file is written afterwards.
    void addRecentFile(const QString& path, bool save);
    // Empties the list and removes its file, so that the next start finds none.
    Status clearRecentFiles();
    // Remember Paths switched off: the history is forgotten, on disk too.
    void forgetPaths();
    void savePaths();

Q_SIGNALS:
    // A folder of the Paths menu was chosen.
    void folderChosen(const QString& folder);
    // A file of the Recent Files menu was chosen.
    void recentFileChosen(const QString& path);

private:
    void rebuildMenus();

    MainActions& actions_;
    const ProgramFolders& folders_;
    PathHistory paths_;
    RecentFiles recent_;
    bool remembered_ = true;
};

} // namespace ombrel
