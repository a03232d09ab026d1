#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>

#include "engine/SecurityLevel.h"
#include "mainwindow/commands/CommandSet.h"
#include "platform/Platform.h"
#include "settings/ProgramFolders.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QProgressBar;
class QPushButton;

namespace ombrel {

class ActionState;
class Browser;
class ChildWindowArea;
class FindBox;
class HistoryMenus;
class IdleTimer;
class LevelChooser;
class MainToolbar;
class PasswordField;
class Session;
class SettingsStore;
class SidePanel;
class StatusLight;
class WindowProgress;
struct CommandContext;
struct MainActions;

// The frame window: menus, toolbar, side panel, the child-window area and the bottom row.
// It makes the session and the commands and hands them a narrow context; what the user
// does reaches the commands through the actions and the views' signals.
class MainWindow : public QMainWindow {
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

    // Puts files handed over from outside (a file manager's "open with") in the Batch list
    // and takes them into the selection, as if each had been clicked.
    void openFiles(const QStringList& paths);

    Session& session() { return *session_; }
    Browser& browser() { return *browser_; }

Q_SIGNALS:
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWidgets();
    QWidget* buildBottomRow();
    void bindViews();
    void sizeForToolbar();
    void applySettings();
    void exitCommand();
    void clickLevel(MouseButton button);

    Platform platform_;
    ProgramFolders folders_;
    SettingsStore& store_;
    Session* session_;
    WindowProgress* progress_;
    MainActions* actions_;
    IdleTimer* idle_;

    MainToolbar* toolbar_ = nullptr;
    SidePanel* side_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    PasswordField* password_ = nullptr;
    LevelChooser* level_ = nullptr;
    StatusLight* light_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QPushButton* findButton_ = nullptr;
    FindBox* find_ = nullptr;
    QComboBox* processed_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* percent_ = nullptr;

    ChildWindowArea* childWindows_ = nullptr;
    HistoryMenus* history_ = nullptr;
    Browser* browser_ = nullptr;
    std::unique_ptr<CommandContext> context_;
    CommandSet commands_{};
    ActionState* actionState_ = nullptr;
    bool ended_ = false;
};

} // namespace ombrel
