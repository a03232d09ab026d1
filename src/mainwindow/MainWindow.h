#pragma once

#include <functional>

#include <QMainWindow>

#include "engine/Progress.h"
#include "engine/SecurityLevel.h"
#include "mainwindow/WindowState.h"
#include "platform/Platform.h"
#include "settings/PathHistory.h"
#include "settings/ProgramFolders.h"
#include "settings/RecentFiles.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QSplitter;

namespace ombrel {

class IdleTimer;
class InfoBox;
class LevelChooser;
class MainToolbar;
class PasswordField;
class SettingsStore;
class SidePanel;
class StatusLight;
struct MainActions;

// The frame window: menus, toolbar, side panel with the browser and the Batch list, the
// child-window area with the info box, and the run-time state the commands share.
class MainWindow : public QMainWindow, public ProgressSink {
    Q_OBJECT
public:
    MainWindow(Platform platform, ProgramFolders folders, SettingsStore& store, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the five load steps under one trap. probe (may be empty) is told each step's
    // number before the step runs; whatever it throws counts as that step failing.
    // Returns 0, or the number of the failing step after the "Startup Error in line: " box.
    using StepProbe = std::function<void(int step)>;
    int load(const StepProbe& probe = {});
    // True once the program has ended (shutdown or start-up failure); closing then just closes.
    bool hasEnded() const { return ended_; }

    // The orderly end. False when it was called off (records question, no password).
    bool shutdown();

    // One line for the status log.
    void logStatus(const QString& line) override;
    void showProgress(int percent) override;
    PollResult poll() override;

    // The browser: show a folder in the tree, which refreshes the Batch list.
    bool openFolder(const QString& folder);
    void refreshFileList();
    // Writes the folder's names over the Batch list and logs "File List Updated".
    void reloadFileList();
    void dropPaths(const QStringList& paths);
    void addFolderToHistory(const QString& folder);
    // Adds CurrentFile to the recent files; save writes the list file afterwards.
    void addRecentFile(bool save);

    WindowState& state() { return state_; }
    // Sets CurrentExt, CurrentIsProtected and the status light for path; a name without a
    // dot gets the "Not a valid file" box.
    void recognise(const QString& path);
    // True, with a note in the log, while a run is under way: commands that change files,
    // the key or the selection wait for it to end.
    bool busyWithRun();
    MainActions& actions() { return *actions_; }
    MainToolbar* toolbar() const { return toolbar_; }
    SidePanel* sidePanel() const { return side_; }
    InfoBox* infoBox() const { return info_; }
    QMdiSubWindow* infoBoxWindow() const { return infoWindow_; }
    QMdiArea* childArea() const { return mdi_; }
    PasswordField* passwordField() const { return password_; }
    LevelChooser* levelChooser() const { return level_; }
    StatusLight* statusLight() const { return light_; }
    QLineEdit* findBox() const { return findBox_; }
    QComboBox* processedList() const { return processed_; }
    IdleTimer& idleTimer() { return *idle_; }
    const PathHistory& pathHistory() const { return paths_; }
    const RecentFiles& recentFiles() const { return recent_; }
    const ProgramFolders& folders() const { return folders_; }
    Platform& platform() { return platform_; }
    SettingsStore& store() { return store_; }
    QLabel* percentLabel() const { return percent_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void connectCommands();

    // Load steps
    void loadRecentFiles();
    void applySettings();
    void showInfoBoxAtStart();

    // Browser and Batch list
    void chooseDrive(const QString& root);
    void clickFolderTree();
    void releaseEntry(int row);
    void selectEntry();
    void deselectEntry(int row);
    void setCurrentFileFromEntry(int row);
    void selectAll();
    void unselectAll();
    void unmarkBatch();
    void showFileTypes();
    void chooseFileType(int index);
    void clickLevel(MouseButton button);
    void activateTitle(bool batch);

    // Options and window commands
    void connectOptions();
    void toggleRememberPaths();
    void toggleRestore(bool fromFileMenu);
    void toggleInfoBox();
    void setInfoBoxShown(bool shown);
    void closeInfoBox();
    void saveLog();
    void toggleMyComputer();
    void closeMyComputer();
    void toggleBatchWindow();
    void closeBatch();
    void toggleSidePanels();
    void closeAllWindows();
    void closeOtherWindows();
    void tile(Qt::Orientation orientation);
    void openHelp();
    void clearRecentFiles();
    void openHistoryFolder(int index);
    void rebuildHistoryMenus();

    // Toolbar, abort, flush, save as, exit
    void toolbarClicked(const QString& key);
    void abortCommand();
    void flushMemory();
    void saveAsCommand();
    void quitCommand();
    bool isBusy() const;

    Platform platform_;
    ProgramFolders folders_;
    SettingsStore& store_;
    WindowState state_;
    PathHistory paths_;
    RecentFiles recent_;
    QString pattern_ = QStringLiteral("*.*");

    MainActions* actions_ = nullptr;
    MainToolbar* toolbar_ = nullptr;
    SidePanel* side_ = nullptr;
    QSplitter* split_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    InfoBox* info_ = nullptr;
    QMdiSubWindow* infoWindow_ = nullptr;
    PasswordField* password_ = nullptr;
    LevelChooser* level_ = nullptr;
    StatusLight* light_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QComboBox* processed_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* percent_ = nullptr;
    IdleTimer* idle_ = nullptr;
    bool ended_ = false;
};

} // namespace ombrel
