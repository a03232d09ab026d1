#pragma once

#include <memory>
#include <vector>

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include "cli/Command.h"

namespace ombrel::cli {

// Every command, in the order the usage text lists them.
std::vector<std::unique_ptr<Command>> allCommands();

// The command of that name, or null.
std::unique_ptr<Command> commandNamed(const QString& name);

// The usage lines of every command and their notes, as printed after a usage error.
QString usageText();

// The options that stand in place of a command: --help, --version, --paths.
QList<QCommandLineOption> programOptions();

// What each exit status means.
struct ExitMeaning {
    int status;
    QString meaning;
};
QList<ExitMeaning> exitMeanings();

// "ombrel --help": the usage text, the commands, the program options and the exit statuses.
QString generalHelpText();

} // namespace ombrel::cli
