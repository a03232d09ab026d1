#include "cli/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace ombrel::cli {
namespace {

bool isClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

} // namespace

StandardDescriptors openStandardDescriptors() {
    StandardDescriptors result;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!isClosed(fd)) {
            continue;
        }
        result.inWasClosed = result.inWasClosed || fd == STDIN_FILENO;
        // The lowest free number is taken, which is this one since those below are open.
        const int opened = open("/dev/null", O_RDWR);
        if (opened != fd) {
            if (opened >= 0) {
                close(opened);
            }
            result.opened = false;
        }
    }
    return result;
}

} // namespace ombrel::cli
