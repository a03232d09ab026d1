#pragma once

#include <memory>

#include <QStringList>

namespace ombrel::cli {

struct CliIo;
class Command;

// The command named by the first argument, parsed and with its input read; or, when there
// is nothing left to run (help, version, a usage error, refused input), the exit status.
struct PreparedCommand {
    std::unique_ptr<Command> command;
    int status = 0;
};
PreparedCommand prepareCommand(const QStringList& arguments, CliIo& io);

// Runs one command ("protect ..." or "restore ...") over the given streams.
int runCli(const QStringList& arguments, CliIo& io);

} // namespace ombrel::cli
