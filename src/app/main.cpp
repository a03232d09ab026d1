#include "cli/CommandLine.h"
#include "mainwindow/RunWindow.h"

// No arguments start the window; a command name runs the command line.
int main(int argc, char** argv) {
    if (argc > 1) {
        return ombrel::cli::runCommandLine(argc, argv);
    }
    return ombrel::runWindow(argc, argv);
}
