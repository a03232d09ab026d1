#include "mainwindow/CommandInstallers.h"

namespace ombrel {

void installProcessCommands(MainWindow&) {}

} // namespace ombrel
