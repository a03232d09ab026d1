/*
 * Builds the main window's command and tool objects in one pass, each given the shared
 * CommandContext, and returns the three the frame calls directly. The order of creation follows
 * the constructor arguments: Shutdown needs the info box and edit commands, ProcessFile needs
 * RestoreFlow, StandardProcess and ShareFormat need ProcessRun and ProcessFile, and the viewers
 * take history, restore, run, edit and open. Most results of new are not kept here, so those
 * objects are reached only through the signals their constructors connect.
 */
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
#include "mainwindow/preferences/PreferencesCommand.h"
#include "tools/disguise/gui/DisguiseTool.h"
#include "tools/monitor/gui/FolderMonitorTool.h"
#include "tools/records/gui/RecordsTool.h"
#include "tools/search/gui/FileSearchTool.h"
#include "tools/splitter/gui/ZSplitTool.h"
#include "viewers/Viewers.h"

namespace ombrel {

CommandSet buildCommands(CommandContext& context, HistoryMenus& history) {
    CommandSet set{};
    set.infoBox = new InfoBoxController(context);
    set.edit = new EditCommands(context);
    set.shutdown = new Shutdown(context, *set.infoBox, *set.edit);

    auto* run = new ProcessRun(context);
    auto* restore = new RestoreFlow(context);
    auto* file = new ProcessFile(context, *restore);
    new StandardProcess(context, *run, *file);
    new ShareFormat(context, *run, *file);
    auto* open = new OpenCommand(context);
    auto* keyFile = new KeyFileCommands(context);
    // Flush Memory's flushed signal empties the key-file dialog's fields, so the dialog stops
    // showing a file the session has already forgotten.
    QObject::connect(set.edit, &EditCommands::flushed, keyFile, &KeyFileCommands::forgetFields);
    new FileOperations(context);
    new OptionCommands(context, history);
    new WindowCommands(context);
    buildViewers(context, {history, *restore, *run, *set.edit, *open});
    new ZSplitTool(context);
    new FileSearchTool(context);
    new RecordsTool(context, *set.shutdown);
    new PreferencesCommand(context);
    auto* monitor = new FolderMonitorTool(context);
    // When shutdown emits ending, the folder monitor is told the program is ending.
    QObject::connect(set.shutdown, &Shutdown::ending, monitor, &FolderMonitorTool::programEnding);
    new DisguiseTool(context, *set.shutdown);
    return set;
}

} // namespace ombrel
