#pragma once

#include <QString>

namespace ombrel::cli {

struct CliIo;

struct PasswordLine {
    QString password; // the caller wipes it
    QString error;    // why no password was taken; empty when it was
};

// The first line of standard input, without its line end. On a terminal it asks for it
// without echoing what is typed. A closed input, no line at all and an empty line are refused.
PasswordLine readPassword(CliIo& io);

} // namespace ombrel::cli
