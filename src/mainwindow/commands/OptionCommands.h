#pragma once

#include <QObject>

namespace ombrel {

class HelpWindow;
class HistoryMenus;
struct CommandContext;

// The options of the Preferences menu with their log lines, the Restore option in its two
// menus, Remember Paths with the folder history, Clear Recent Files and Help.
class OptionCommands : public QObject {
    Q_OBJECT
public:
    OptionCommands(CommandContext& context, HistoryMenus& history);

private:
    // The menu command: stores the choice and writes or removes the history file.
    void toggleRememberPaths();
    // Whoever set the mark (start-up, the menu, Preferences), the history follows it.
    void followRememberPaths(bool on);
    void toggleRestore(bool fromFileMenu);
    void openHelp();
    void clearRecentFiles();

    CommandContext& ctx_;
    HistoryMenus& history_;
    HelpWindow* help_ = nullptr; // made on first use, kept afterwards
};

} // namespace ombrel
