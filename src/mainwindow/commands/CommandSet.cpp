#include "mainwindow/commands/CommandSet.h"

#include "mainwindow/commands/EditCommands.h"
#include "mainwindow/commands/FileOperations.h"
#include "mainwindow/commands/KeyFileCommands.h"
#include "mainwindow/commands/OpenCommand.h"
#include "mainwindow/commands/OptionCommands.h"
#include "mainwindow/commands/ProcessFile.h"
#include "mainwindow/commands/ProcessRun.h"
#include "mainwindow/commands/RestoreFlow.h"
#include "mainwindow/commands/ShareFormat.h"
#include "mainwindow/commands/Shutdown.h"
#include "mainwindow/commands/StandardProcess.h"
#include "mainwindow/commands/WindowCommands.h"
#include "mainwindow/infobox/InfoBoxController.h"
#include "tools/search/gui/FileSearchTool.h"
#include "tools/splitter/gui/ZSplitTool.h"

namespace ombrel {

CommandSet buildCommands(CommandContext& context, HistoryMenus& history) {
    CommandSet set{};
    set.infoBox = new InfoBoxController(context);
    set.edit = new EditCommands(context);
    set.shutdown = new Shutdown(context, *set.infoBox, *set.edit);

    auto* run = new ProcessRun(context);
    auto* file = new ProcessFile(context, *new RestoreFlow(context));
    new StandardProcess(context, *run, *file);
    new ShareFormat(context, *run, *file);
    new OpenCommand(context);
    new KeyFileCommands(context);
    new FileOperations(context);
    new OptionCommands(context, history);
    new WindowCommands(context);
    new ZSplitTool(context);
    new FileSearchTool(context);
    return set;
}

} // namespace ombrel
