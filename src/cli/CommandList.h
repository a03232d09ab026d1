#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "cli/Command.h"

namespace ombrel::cli {

// Every command, in the order the usage text lists them.
std::vector<std::unique_ptr<Command>> allCommands();

// The command of that name, or null.
std::unique_ptr<Command> commandNamed(const QString& name);

// The usage lines of every command and their notes, as printed after a usage error.
QString usageText();

// "ombrel --help": the usage text and the list of commands.
QString generalHelpText();

} // namespace ombrel::cli
