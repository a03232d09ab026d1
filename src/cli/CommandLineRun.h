#pragma once

#include <QStringList>

namespace ombrel::cli {

struct CliIo;

// Runs one command ("protect ..." or "restore ...") over the given streams.
int runCli(const QStringList& arguments, CliIo& io);

} // namespace ombrel::cli
