#pragma once

#include <QString>

namespace ombrel::cli {

struct CliIo;

// The first line of standard input, without its line end. On a terminal it asks for it
// without echoing what is typed. The caller wipes the returned text.
QString readPassword(CliIo& io);

} // namespace ombrel::cli
