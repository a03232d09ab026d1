#pragma once

#include <QStringList>

namespace ombrel::app {

// Loads the window module, beside the executable or where an install puts it, and runs the
// window with the given files in its Batch list. When the module cannot be loaded, says why on
// standard error and returns 1.
int runWindowModule(int argc, char** argv, const QStringList& files);

} // namespace ombrel::app
