#pragma once

namespace ombrel {

// Starts the application with its About screen and main window; returns the exit code.
int runWindow(int argc, char** argv);

} // namespace ombrel
