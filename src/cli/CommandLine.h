#pragma once

namespace ombrel::cli {

// Runs "ombrel COMMAND ..."; returns the exit status (0 all files done, 1 any file failed,
// 2 usage error).
int runCommandLine(int argc, char** argv);

} // namespace ombrel::cli
