#pragma once

#include <QStringList>

namespace ombrel::cli {

struct StandardDescriptors;

// The program's arguments, without the executable's name.
QStringList argumentsOf(int argc, char** argv);

// True when the arguments ask for the window: none, or files to put in its Batch list.
bool opensWindow(const QStringList& arguments);

// Runs "ombrel COMMAND ..."; returns the exit status (0 all files done, 1 any file failed,
// 2 usage error). The standard descriptors are open already.
int runCommandLine(int argc, char** argv, const StandardDescriptors& descriptors);

} // namespace ombrel::cli
