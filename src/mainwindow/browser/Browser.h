#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/Platform.h"

namespace ombrel {

class ChildWindowArea;
class HistoryMenus;
class IdleTimer;
class ProgramFolders;
class Session;
class SidePanel;
class WindowProgress;
struct MainActions;

// The file browser's behaviour: the drive box and folder tree, the Batch list with its
// selection rules, drops, the file-type chooser and the side panel's sections. The side
// panel only shows; the selection itself lives in the session.
class Browser : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Session& session;
        SidePanel& panel;
        HistoryMenus& history;
        MainActions& actions;
        Platform platform;
        WindowProgress& progress;
        ChildWindowArea& childWindows;
        IdleTimer& idle;
        const ProgramFolders& folders;
    };
    Browser(const Parts& parts, QObject* parent);

    // Shows a folder in the tree, which lists it in the Batch list. False when it does not exist.
    bool openFolder(const QString& folder);
    // Lists the tree's folder, keeping the selected names as carried names.
    void refreshFileList();
    // Writes the folder's names over the Batch list and logs "File List Updated".
    void reloadFileList();
    void dropPaths(const QStringList& paths);
    // Adds an entry for a file from elsewhere, shown selected and carried across folders.
    void addCarriedEntry(const QString& path);
    // Sets the current extension, whether it is protected and the status light for path;
    // a name without a dot gets the "Not a valid file" box.
    void recognise(const QString& path);
    void addFolderToHistory(const QString& folder);

    // The entries shown selected, top down, and the one with the keyboard focus.
    QStringList markedNames() const;
    QString currentEntryName() const;
    void unmarkEntry(const QString& name);

    void selectAll();
    void unselectAll();
    void unmarkBatch();
    void showFileTypes();
    // Drops the entries of carried names and every mark: the end of a run.
    void clearAfterRun();
    // Flush Memory: no entries, no selection, the folder listed again.
    void clearAll();

    void toggleMyComputer();
    void toggleBatchWindow();
    void toggleSidePanels();

private:
    void chooseDrive(const QString& root);
    void clickFolderTree();
    void releaseEntry(int row);
    void selectEntry();
    void deselectEntry(int row);
    QString pathOfEntry(int row) const;
    void chooseFileType(const QString& entry);
    void closeSection(bool batch);
    void openHistoryFolder(const QString& folder);

    Parts p_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace ombrel
