#pragma once

namespace ombrel {

class EditCommands;
class HistoryMenus;
class OpenCommand;
class ProcessRun;
class RestoreFlow;
struct CommandContext;

// What the picture windows, the View command, the thumbnails and the recent-file entries
// hook into besides the context.
struct ViewerHooks {
    HistoryMenus& history;
    RestoreFlow& restore;
    const ProcessRun& run;
    EditCommands& edit;
    OpenCommand& open;
};

// Makes the viewers, each a child of context.owner, and wires them to the browser's
// selection, the restore flow, Flush Memory and the Open command's Auto Show.
void buildViewers(CommandContext& context, const ViewerHooks& hooks);

} // namespace ombrel
