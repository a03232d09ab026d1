#pragma once

namespace ombrel::cli {

struct StandardDescriptors;

// Runs "ombrel COMMAND ..."; returns the exit status (0 all files done, 1 any file failed,
// 2 usage error). The standard descriptors are open already.
int runCommandLine(int argc, char** argv, const StandardDescriptors& descriptors);

} // namespace ombrel::cli
