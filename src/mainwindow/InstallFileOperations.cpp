#include "mainwindow/CommandInstallers.h"

#include "mainwindow/FileOperations.h"
#include "mainwindow/MainWindow.h"

namespace ombrel {

void installFileOperations(MainWindow& window) {
    // Owned by the window, which deletes it with itself.
    new FileOperations(window);
}

} // namespace ombrel
