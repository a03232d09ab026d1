/*
 * Creates every command action of the main window, each parented to the window with a fixed object
 * name, a caption, an optional check mark and an optional shortcut. It then hangs them on the menu
 * bar's File, Edit, Tools, Preferences, Window, Screens and Help menus. Two actions sit straight
 * on the bar, three go into no menu here, and the Batch list's pop-up menu is built apart from the
 * bar. all() hands back the same actions as a flat list. The window, not this struct, owns the
 * actions and menus.
 */
#include "mainwindow/MainActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace ombrel {
namespace {

// Every action is made through here, so each gets an object name. Checkable defaults to false, and
// an empty shortcut leaves the action with none. An ampersand in the caption marks the mnemonic
// letter that Qt underlines.
QAction* make(QObject* parent, const char* name, const QString& caption, bool checkable = false,
              const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    return action;
}

// Menus made here get an object name and a parent that deletes them; the caption may be empty, as
// it is for the Batch pop-up.
QMenu* menu(QWidget* parent, const char* name, const QString& caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

} // namespace

MainActions::MainActions(QMainWindow* window) {
    // Giving the window as each parent makes it delete every action along with itself.
    QObject* p = window;
    open = make(p, "mnuOpen", QStringLiteral("&Open"));
    // Restore carries a check mark, like the Batch menu's Restore further down.
    restore = make(p, "mnuRestore", QStringLiteral("&Restore"), true);
    saveAs = make(p, "mnuSaveAs", QStringLiteral("Sav&e As.."));
    copy = make(p, "mnuCopy", QStringLiteral("&Copy"));
    move = make(p, "mnuMove", QStringLiteral("&Move"));
    deleteFiles = make(p, "mnuDelete", QStringLiteral("&Delete File(s)"));
    fileTypes = make(p, "mnuFileTypes", QStringLiteral("File T&ypes"));
    clearRecent = make(p, "mnuClearRecent", QStringLiteral("&Clear Recent Files"));
    recordProtection = make(p, "mnuRecordProtection", QStringLiteral("Record &Protection"));
    // Ctrl+D, Ctrl+Z, Ctrl+T and Ctrl+R are the only shortcuts set; every other action is reached
    // by menu, mnemonic or button.
    deleteRecord = make(p, "mnuDeleteRecord", QStringLiteral("Delete Record"), false,
                        QKeySequence(QStringLiteral("Ctrl+D")));
    exit = make(p, "mnuExit", QStringLiteral("E&xit"));

    // Stop has a check mark, unlike Abort, which is a plain action.
    stop = make(p, "mnuStop", QStringLiteral("&StoP - Abort"), true);
    flush = make(p, "mnuFlush", QStringLiteral("&Flush Memory"));
    clearInfoBox = make(p, "mnuClearInfoBox", QStringLiteral("&Clear Info Box"));
    selectAll = make(p, "mnuSelectAll", QStringLiteral("Select &All"));
    selectNone = make(p, "mnuSelectNone", QStringLiteral("&Select None"));

    standardProcess = make(p, "mnuEncrypth", QStringLiteral("&Standard Process"));
    // An action with no tool tip of its own shows its caption, without the ampersand, as the tip.
    standardProcess->setToolTip(QStringLiteral("Start Protection/Deprotection"));
    // Made without a check mark; installProcessCommands makes it checkable so that its mark can
    // show a share-format run.
    isf = make(p, "mnuISF", QStringLiteral("&Internet Share Format (ISF)"));
    view = make(p, "mnuView", QStringLiteral("&View"));
    view->setToolTip(QStringLiteral("View"));
    deleteFiles->setToolTip(QStringLiteral("Delete Files"));
    // Checkable because its mark is the key-file mode, which KeyFileCommands reads and sets.
    keyFile = make(p, "mnuKeyFile", QStringLiteral("&Key File"), true);
    split = make(p, "mnuSplit", QStringLiteral("Z Split"), false, QKeySequence(QStringLiteral("Ctrl+Z")));
    split->setToolTip(QStringLiteral("Z Splitter"));
    folderMonitoring = make(p, "mnuFolderMonitoring", QStringLiteral("Folder Monitoring"), true,
                            QKeySequence(QStringLiteral("Ctrl+T")));
    // Of the two recorder entries only Automatic keeps a mark; Manual is a plain command on
    // Ctrl+R.
    recorderAutomatic = make(p, "mnuAutomatic", QStringLiteral("Automatic"), true);
    recorderManual =
        make(p, "mnuManual", QStringLiteral("Manual"), false, QKeySequence(QStringLiteral("Ctrl+R")));

    settings = make(p, "mnuSettings", QStringLiteral("&Settings"));
    autoShow = make(p, "mnuAutoShow", QStringLiteral("&Auto Show"), true);
    autoShow->setToolTip(QStringLiteral("Auto Show"));
    container = make(p, "mnuContainer", QStringLiteral("Show in C&ontainer"), true);
    container->setToolTip(QStringLiteral("Use Container"));
    confirmDelete = make(p, "mnuConfirmDelete", QStringLiteral("Confirm &Delete"), true);
    rememberPaths = make(p, "mnuRememberPaths", QStringLiteral("&Remember Paths"), true);
    alertWhenFinished = make(p, "mnuAlert", QStringLiteral("Alert when &Finished"), true);
    clockIt = make(p, "mnuClockIt", QStringLiteral("Clock &it"), true);
    clockIt->setToolTip(QStringLiteral("Clock It"));
    thumbnails = make(p, "mnuThumbnails", QStringLiteral("Show Th&umbnails"), true);
    strongProtection = make(p, "mnuStrongProtection", QStringLiteral("Strong protection"), true);

    tileHorizontally = make(p, "mnuTileHorizontally", QStringLiteral("Tile &Horizontally"));
    tileVertically = make(p, "mnuTileVertically", QStringLiteral("Tile &Vertically"));
    cascade = make(p, "mnuCascade", QStringLiteral("&Cascade"));
    closeAll = make(p, "mnuCloseAll", QStringLiteral("Close &All"));
    infoBox = make(p, "mnuInfoBox", QStringLiteral("&Info Box"), true);
    infoBox->setToolTip(QStringLiteral("Show/Hide Info Box"));
    myComputer = make(p, "mnuMyComputer", QStringLiteral("&My Computer"), true);
    myComputer->setToolTip(QStringLiteral("My Computer"));
    batchWindow = make(p, "mnuBatchWindow", QStringLiteral("Batch &Window"), true);
    batchWindow->setToolTip(QStringLiteral("Batch Pannel"));

    help = make(p, "mnuHelp", QStringLiteral("&Help"));
    about = make(p, "mnuAbout", QStringLiteral("&About"));
    sidePanels = make(p, "mnuSidePanels", QStringLiteral(".::"));
    unmarkBatch = make(p, "mnuUnmark", QStringLiteral("::."));

    // These three are added to no menu or bar here.
    disguise = make(p, "tbDisguise", QStringLiteral("Disguise"));
    abort = make(p, "tbAbort", QStringLiteral("Abort"));
    recorder = make(p, "tbRecorder", QStringLiteral("Recorder"));
    recorder->setToolTip(QStringLiteral("Memo Records"));

    // The list actions are separate objects from their menu-bar twins, and Restore here has its
    // own check state. Callers connect both when they should run the same command, as the
    // installer does for the two process entries.
    listProcess = make(p, "LmnuProcess", QStringLiteral("&Standard Process"));
    listIsf = make(p, "LmnuISF", QStringLiteral("&Internet Share Format"));
    listFileTypes = make(p, "LmnuFileTypes", QStringLiteral("File T&ypes"));
    listSelectAll = make(p, "LmnuSelectAll", QStringLiteral("Select &All"));
    listSelectNone = make(p, "LmnuSelectNone", QStringLiteral("&Select None"));
    listCloseWindows = make(p, "LmnuCloseWindows", QStringLiteral("&Close Windows"));
    listRestore = make(p, "LmnuRestore", QStringLiteral("&Restore"), true);
    listProperties = make(p, "LmnuProperties", QStringLiteral("&Properties"));

    QMenuBar* bar = window->menuBar();
    // QMenuBar::addMenu with a caption creates the menu itself, so its object name is set
    // afterwards.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addActions({open, restore, saveAs});
    file->addSeparator();
    file->addActions({copy, move, deleteFiles});
    file->addSeparator();
    file->addAction(fileTypes);
    // Paths and Recent Files are submenus parented to File and left empty here.
    paths = menu(file, "mnuPaths", QStringLiteral("&Paths"));
    recent = menu(file, "mnuRecent", QStringLiteral("Recent &Files"));
    file->addMenu(paths);
    file->addMenu(recent);
    file->addSeparator();
    file->addActions({recordProtection, deleteRecord});
    file->addSeparator();
    file->addAction(exit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({stop, flush, clearInfoBox, clearRecent});
    edit->addSeparator();
    edit->addActions({selectAll, selectNone});

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    tools->addActions({standardProcess, isf, view, keyFile});
    tools->addSeparator();
    tools->addActions({split, folderMonitoring});
    // The Recorder submenu is kept in no member, so it is reached only through the Tools menu.
    QMenu* recorderMenu = menu(tools, "mnuRecorder", QStringLiteral("&Recorder"));
    recorderMenu->addActions({recorderAutomatic, recorderManual});
    tools->addMenu(recorderMenu);

    QMenu* prefs = bar->addMenu(QStringLiteral("&Preferences"));
    prefs->setObjectName(QStringLiteral("mnuPreferences"));
    prefs->addAction(settings);
    prefs->addSeparator();
    prefs->addActions(
        {autoShow, container, confirmDelete, rememberPaths, alertWhenFinished, clockIt, thumbnails});
    prefs->addSeparator();
    prefs->addAction(strongProtection);

    QMenu* windows = bar->addMenu(QStringLiteral("&Window"));
    windows->setObjectName(QStringLiteral("mnuWindow"));
    windows->addActions({tileHorizontally, tileVertically, cascade, closeAll});
    windows->addSeparator();
    windows->addActions({infoBox, myComputer, batchWindow});

    // Screens starts with one disabled "Empty" item, which the menu creates itself and which is
    // not among the members.
    screens = menu(bar, "mnuScreens", QStringLiteral("Screens"));
    screens->addAction(QStringLiteral("Empty"))->setEnabled(false);
    bar->addMenu(screens);

    QMenu* helpMenu = bar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelpMenu"));
    helpMenu->addActions({help, about});

    // Screens and the two bare bar entries are left out of mainMenus, so locking these menus
    // leaves them usable.
    mainMenus = {file, edit, tools, prefs, windows, helpMenu};
    // QMenuBar::addAction puts these two on the bar as plain entries with no menu beneath them.
    bar->addAction(sidePanels);
    bar->addAction(unmarkBatch);

    // The Batch pop-up has the window as parent and no caption, and it is not added to the bar; it
    // appears only where other code pops it up.
    batchMenu = menu(window, "LmnuBatch", QString());
    batchMenu->addActions({listProcess, listIsf});
    batchMenu->addSeparator();
    batchMenu->addActions({listFileTypes, listSelectAll, listSelectNone});
    batchMenu->addSeparator();
    batchMenu->addActions({listCloseWindows, listRestore, listProperties});
}

// Lists each of the 55 actions made in the constructor, in member order, but neither the menus nor
// the Screens item. The pointers stay owned by the window.
QList<QAction*> MainActions::all() const {
    return {open,
            restore,
            saveAs,
            copy,
            move,
            deleteFiles,
            fileTypes,
            clearRecent,
            recordProtection,
            deleteRecord,
            exit,
            stop,
            flush,
            clearInfoBox,
            selectAll,
            selectNone,
            standardProcess,
            isf,
            view,
            keyFile,
            split,
            folderMonitoring,
            recorderAutomatic,
            recorderManual,
            settings,
            autoShow,
            container,
            confirmDelete,
            rememberPaths,
            alertWhenFinished,
            clockIt,
            thumbnails,
            strongProtection,
            tileHorizontally,
            tileVertically,
            cascade,
            closeAll,
            infoBox,
            myComputer,
            batchWindow,
            help,
            about,
            sidePanels,
            unmarkBatch,
            disguise,
            abort,
            recorder,
            listProcess,
            listIsf,
            listFileTypes,
            listSelectAll,
            listSelectNone,
            listCloseWindows,
            listRestore,
            listProperties};
}

} // namespace ombrel
