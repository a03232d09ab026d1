#pragma once

#include <cstddef>

#include <QString>

namespace ombrel::cli {

struct CliIo;

// The longest password line taken; a longer one is refused rather than cut.
inline constexpr std::size_t kMaxPasswordBytes = 4096;

struct PasswordLine {
    QString password; // the caller wipes it
    QString error;    // why no password was taken; empty when it was
};

// The first line of standard input, without its line end. On a terminal it asks for it
// without echoing what is typed. A closed input, no line at all, an empty line and a line
// over kMaxPasswordBytes are refused.
PasswordLine readPassword(CliIo& io);

} // namespace ombrel::cli
