#pragma once

#include <iosfwd>

#include <QString>

namespace ombrel::cli {

// The streams a command-line run talks through; tests hand in string streams.
struct CliIo {
    std::istream& in;
    std::ostream& out; // status-log lines
    std::ostream& err; // errors and the progress line
    bool inIsTerminal = false;
    bool errIsTerminal = false;
    bool inWasClosed = false; // standard input was closed at start (it now reads /dev/null)
};

// "ombrel: MESSAGE" on standard error.
void printError(CliIo& io, const QString& message);

} // namespace ombrel::cli
