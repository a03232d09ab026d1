#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;

namespace ombrel {

// Every command of the main window, created once and shared by the menus, the toolbar and
// the Batch list's pop-up menu. ActionState is the one place that enables them.
struct MainActions {
    explicit MainActions(QMainWindow* window);

    // File
    QAction* open;
    QAction* restore;
    QAction* saveAs;
    QAction* copy;
    QAction* move;
    QAction* deleteFiles;
    QAction* fileTypes;
    QMenu* paths;
    QMenu* recent;
    QAction* clearRecent;
    QAction* recordProtection;
    QAction* deleteRecord;
    QAction* exit;
    // Edit
    QAction* stop;
    QAction* flush;
    QAction* clearInfoBox;
    QAction* selectAll;
    QAction* selectNone;
    // Tools
    QAction* standardProcess;
    QAction* isf;
    QAction* view;
    QAction* keyFile;
    QAction* split;
    QAction* folderMonitoring;
    QAction* recorderAutomatic;
    QAction* recorderManual;
    // Preferences
    QAction* settings;
    QAction* autoShow;
    QAction* container;
    QAction* confirmDelete;
    QAction* rememberPaths;
    QAction* alertWhenFinished;
    QAction* clockIt;
    QAction* thumbnails;
    QAction* strongProtection; // new files in the authenticated format
    // Window
    QAction* tileHorizontally;
    QAction* tileVertically;
    QAction* cascade;
    QAction* closeAll;
    QAction* infoBox;
    QAction* myComputer;
    QAction* batchWindow;
    QMenu* screens;
    // Help
    QAction* help;
    QAction* about;
    // Menu bar entries of their own
    QAction* sidePanels;  // ".::"
    QAction* unmarkBatch; // "::."
    // Toolbar-only buttons
    QAction* disguise;
    QAction* abort;
    QAction* recorder;
    // The Batch list's pop-up menu
    QMenu* batchMenu;
    QAction* listProcess;
    QAction* listIsf;
    QAction* listFileTypes;
    QAction* listSelectAll;
    QAction* listSelectNone;
    QAction* listCloseWindows;
    QAction* listRestore;
    QAction* listProperties;

    // File, Edit, Tools, Preferences, Window and Help: the menus the folder monitor locks.
    QList<QMenu*> mainMenus;

    QList<QAction*> all() const;
};

} // namespace ombrel
