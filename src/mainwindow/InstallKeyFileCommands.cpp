#include "mainwindow/CommandInstallers.h"

namespace ombrel {

void installKeyFileCommands(MainWindow&) {}

} // namespace ombrel
