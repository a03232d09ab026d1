#include "tools/monitor/WriterCheck.h"

#include <cerrno>
#include <fcntl.h>

namespace ombrel {

Writers writersOf(int descriptor) {
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
        return Writers::None;
    }
    // EAGAIN: a writer has it open. EACCES (not the owner), EINVAL (no leases here) and the
    // rest say nothing about writers.
    return errno == EAGAIN ? Writers::Writing : Writers::CannotTell;
}

} // namespace ombrel
