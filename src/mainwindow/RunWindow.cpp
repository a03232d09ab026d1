#include "mainwindow/RunWindow.h"

#include <cstdio>

namespace ombrel {

int runWindow(int, char**) {
    std::fputs("usage: ombrel protect|restore [options] FILE...\n", stderr);
    return 2;
}

} // namespace ombrel
