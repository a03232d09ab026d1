#pragma once

namespace ombrel {

class EditCommands;
class HistoryMenus;
class InfoBoxController;
class Shutdown;
struct CommandContext;

// The commands and tool windows the frame calls on by name; all the others only listen to
// their actions.
struct CommandSet {
    InfoBoxController* infoBox;
    EditCommands* edit;
    Shutdown* shutdown;
};

// Makes every command and tool object of the main window, each a child of context.owner.
// A new tool is one more line here.
CommandSet buildCommands(CommandContext& context, HistoryMenus& history);

} // namespace ombrel
