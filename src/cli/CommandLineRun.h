#pragma once

#include <memory>

#include <QStringList>

namespace ombrel::cli {

struct CliIo;
class Command;

// The command named by the first argument; or, when there is none to run (help, version,
// a usage error), the exit status.
struct CommandChoice {
    std::unique_ptr<Command> command;
    int status = 0;
};
CommandChoice chooseCommand(const QStringList& arguments, CliIo& io);

// Runs one command ("protect ..." or "restore ...") over the given streams.
int runCli(const QStringList& arguments, CliIo& io);

} // namespace ombrel::cli
