#include "cli/CommandLine.h"

#include <cstdio>

namespace ombrel::cli {

int runCommandLine(int, char**) {
    std::fputs("usage: ombrel protect|restore [options] FILE...\n", stderr);
    return 2;
}

} // namespace ombrel::cli
