#pragma once

#include <QStringList>

namespace ombrel {

// Starts the application with its About screen and main window, the given files in its
// Batch list and selected; returns the exit code.
int runWindow(int argc, char** argv, const QStringList& files = {});

} // namespace ombrel
