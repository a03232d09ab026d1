#include <cstdio>

int main(int, char**) {
    std::fputs("usage: ombrel protect|restore [options] FILE...\n", stderr);
    return 2;
}
