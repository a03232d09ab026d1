#include "mainwindow/CommandInstallers.h"

#include "mainwindow/KeyFileCommands.h"
#include "mainwindow/MainWindow.h"

namespace ombrel {

void installKeyFileCommands(MainWindow& window) {
    // Owned by the window, which deletes it with itself.
    new KeyFileCommands(window);
}

} // namespace ombrel
