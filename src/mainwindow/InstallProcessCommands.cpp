#include "mainwindow/CommandInstallers.h"

#include <QAction>

#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OpenCommand.h"
#include "mainwindow/ProcessFile.h"
#include "mainwindow/ProcessRun.h"
#include "mainwindow/RestoreFlow.h"
#include "mainwindow/ShareFormat.h"
#include "mainwindow/StandardProcess.h"

namespace ombrel {

void installProcessCommands(MainWindow& window) {
    MainActions& a = window.actions();
    // The share-format entry's check mark shows that mode while its run is under way.
    a.isf->setCheckable(true);

    auto* run = new ProcessRun(window);
    auto* restore = new RestoreFlow(window);
    auto* file = new ProcessFile(window, *restore);
    auto* standard = new StandardProcess(window, *run, *file);
    auto* share = new ShareFormat(window, *run, *file);
    auto* open = new OpenCommand(window, *run);

    // The toolbar's "protect" button shares the Tools menu entry.
    QObject::connect(a.standardProcess, &QAction::triggered, standard, &StandardProcess::run);
    QObject::connect(a.listProcess, &QAction::triggered, standard, &StandardProcess::run);
    QObject::connect(a.isf, &QAction::triggered, share, &ShareFormat::run);
    QObject::connect(a.listIsf, &QAction::triggered, share, &ShareFormat::run);
    QObject::connect(a.open, &QAction::triggered, open, &OpenCommand::run);
}

} // namespace ombrel
