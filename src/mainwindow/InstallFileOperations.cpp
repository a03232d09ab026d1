#include "mainwindow/CommandInstallers.h"

namespace ombrel {

void installFileOperations(MainWindow&) {}

} // namespace ombrel
