#pragma once

#include <iosfwd>

namespace ombrel::cli {

// The streams a command-line run talks through; tests hand in string streams.
struct CliIo {
    std::istream& in;
    std::ostream& out; // status-log lines
    std::ostream& err; // errors and the progress line
    bool inIsTerminal = false;
    bool errIsTerminal = false;
};

} // namespace ombrel::cli
