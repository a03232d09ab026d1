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

// What an empty password line means. With a key file the password is optional: a strong file
// keeps it beside the key file, empty or not.
enum class EmptyPassword { Refused, MeansNone };

// The first line of standard input, without its line end. On a terminal it asks for it
// without echoing what is typed. A line over kMaxPasswordBytes is refused; so are a closed
// input, no line at all and an empty line, unless an empty password means none.
PasswordLine readPassword(CliIo& io, EmptyPassword empty);

} // namespace ombrel::cli
