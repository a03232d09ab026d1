#pragma once

#include <QString>
#include <QWidget>

#include "platform/Platform.h"

namespace ombrel {

class Browser;
class ChildWindowArea;
class ContentViewer;
class FindBox;
class IdleTimer;
class PasswordInput;
class ProgramFolders;
class Session;
class SettingsStore;
class WindowProgress;
struct MainActions;

// What a command or tool window may use of the main window: the session state, the
// platform, the actions, the status log and progress, the child-window area, the browser,
// the password, the idle timer and the find box. Nothing hands out the frame itself.
struct CommandContext {
    Session& session;
    Platform platform;
    MainActions& actions;
    WindowProgress& progress;
    ChildWindowArea& childWindows;
    Browser& browser;
    PasswordInput& password;
    IdleTimer& idle;
    FindBox& findBox;
    const ProgramFolders& folders;
    SettingsStore& store;
    // The window that owns dialogs and tool windows.
    QWidget* owner;
    // The picture windows and the View command, once they are built.
    ContentViewer* viewer = nullptr;

    // One line for the status log.
    void log(const QString& line) const;
    // True, with a note in the log, while a run is under way: commands that change files,
    // the key or the selection wait for it to end.
    bool refuseWhileRunning() const;
};

} // namespace ombrel
