#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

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
    // Lists the tree's folder and, after its files, the selected files from elsewhere.
    void refreshFileList();
    // The same, after files changed on disk, with the log line "File List Updated".
    void reloadFileList();
    void dropPaths(const QStringList& paths);
    // Selects a file from anywhere: its entry is shown selected, carried across folders when
    // it is not in the folder shown.
    void selectFromElsewhere(const QString& path);
    // Sets the current extension, whether it is protected and the status light for path;
    // a name without a dot gets the "Not a valid file" box.
    void recognise(const QString& path);
    void addFolderToHistory(const QString& folder);

    // The path of the entry with the keyboard focus; empty when there is none.
    QString currentEntryPath() const;
    // The file leaves the selection and its entry is shown unselected.
    void deselectFile(const QString& path);

    void selectAll();
    void unselectAll();
    void unmarkBatch();
    void showFileTypes();
    // Drops the carried entries and the whole selection: the end of a run.
    void clearAfterRun();
    // Flush Memory: no entries, no selection, the folder listed again.
    void clearAll();

    void toggleMyComputer();
    void toggleBatchWindow();
    void toggleSidePanels();

Q_SIGNALS:
    // The user picked an entry into the selection, or took one out; the current file is it.
    void entrySelected(const QString& path);
    void entryDeselected(const QString& path);

private:
    void chooseDrive(const QString& root);
    void clickFolderTree();
    struct Entry {
        QString name;
        QString path;
        bool carried;
    };
    void listFolder(const QString& folder);
    void showEntries();
    void releaseEntry(int row);
    bool selectEntry(int row);
    void deselectEntry(int row);
    void clearSelection();
    // Restore is offered while a protected file is selected.
    void updateRestore();
    void chooseFileType(const QString& entry);
    void closeSection(bool batch);
    void openHistoryFolder(const QString& folder);

    Parts p_;
    QString pattern_ = QStringLiteral("*.*");
    QVector<Entry> entries_; // the Batch list's rows
};

} // namespace ombrel
