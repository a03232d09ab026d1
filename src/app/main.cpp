#include "app/WindowModule.h"
#include "cli/CommandLine.h"
#include "cli/StandardDescriptors.h"

// No arguments, or files from a file manager, start the window; a command or an option runs
// the command line.
int main(int argc, char** argv) {
    // Before anything opens a file, so that none takes the number of a closed standard one.
    const ombrel::cli::StandardDescriptors descriptors = ombrel::cli::openStandardDescriptors();
    if (!descriptors.opened) {
        return 1;
    }
    const QStringList arguments = ombrel::cli::argumentsOf(argc, argv);
    if (!ombrel::cli::opensWindow(arguments)) {
        return ombrel::cli::runCommandLine(argc, argv, descriptors);
    }
    // The window's libraries are loaded only now, so that the command line starts without them.
    return ombrel::app::runWindowModule(argc, argv, arguments);
}
