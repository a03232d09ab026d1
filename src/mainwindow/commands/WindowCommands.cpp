/*
 * Wires the window menu: both close entries run closeAll, while cascade and both tile entries go
 * straight to the child window area, the tile lambdas choosing the orientation.
 */
#include "mainwindow/commands/WindowCommands.h"

#include <QAction>

#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"

namespace ombrel {

WindowCommands::WindowCommands(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("windowCommands"));
    MainActions& a = context.actions;
    ChildWindowArea* area = &context.childWindows;
    connect(a.closeAll, &QAction::triggered, this, &WindowCommands::closeAll);
    connect(a.listCloseWindows, &QAction::triggered, this, &WindowCommands::closeAll);
    connect(a.cascade, &QAction::triggered, area, &ChildWindowArea::cascade);
    // The area is the connection's context object, so the lambda is disconnected when the area is
    // destroyed.
    connect(a.tileHorizontally, &QAction::triggered, area, [area] { area->tile(Qt::Horizontal); });
    connect(a.tileVertically, &QAction::triggered, area, [area] { area->tile(Qt::Vertical); });
}

void WindowCommands::closeAll() {
    ctx_.childWindows.closeOthers();
    // After closing, the close-windows entry is turned off in the session.
    ctx_.session.setCloseWindowsEnabled(false);
    ctx_.log(QStringLiteral("Closed All Image Windows"));
}

} // namespace ombrel
