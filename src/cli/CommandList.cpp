/*
 * Keeps the list of commands and derives from it the usage lines, the general help text, the
 * program-level options and the meaning of each exit status. allCommands() makes new command
 * objects on every call, and commandNamed, usageText and generalHelpText each walk their own fresh
 * list, so these functions share no state. Usage notes that several commands return are printed
 * only once, in the order they are first met.
 */
#include "cli/CommandList.h"

#include "cli/PathsCommand.h"
#include "cli/ProtectCommand.h"
#include "cli/RebuildCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/SplitCommand.h"

namespace ombrel::cli {

// This order is the order of the usage lines, the help text, the manual page and the completion
// model; PathsCommand is not listed because it is reached through the --paths option word instead.
std::vector<std::unique_ptr<Command>> allCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<ProtectCommand>());
    commands.push_back(std::make_unique<RestoreCommand>());
    commands.push_back(std::make_unique<SplitCommand>());
    commands.push_back(std::make_unique<RebuildCommand>());
    return commands;
}

std::unique_ptr<Command> commandNamed(const QString& name) {
    // Each lookup builds every command, moves the match out of the temporary vector before that
    // vector is destroyed, and frees the rest. The comparison is exact and case-sensitive, so
    // "Protect" gives null.
    for (std::unique_ptr<Command>& command : allCommands()) {
        if (command->name() == name) {
            return std::move(command);
        }
    }
    return nullptr;
}

QString usageText() {
    QString text;
    QStringList notes;
    for (const std::unique_ptr<Command>& command : allCommands()) {
        // Only the first line gets "usage: ombrel "; the later ones are indented by seven spaces
        // so that every synopsis starts in the same column.
        text += (text.isEmpty() ? QStringLiteral("usage: ombrel ") : QStringLiteral("       ombrel ")) +
                command->synopsis() + QLatin1Char('\n');
        // Notes are compared by their whole text, so two commands that return the same notes add
        // them once.
        if (!command->usageNotes().isEmpty() && !notes.contains(command->usageNotes())) {
            notes << command->usageNotes();
        }
    }
    text += QStringLiteral("       ombrel [FILE...]\n       ombrel --help | --version | --paths\n");
    return text + notes.join(QString());
}

QList<QCommandLineOption> programOptions() {
    return {
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Shows this help; \"ombrel COMMAND --help\" shows a command's.")),
        QCommandLineOption(QStringLiteral("version"), QStringLiteral("Shows the version.")),
        QCommandLineOption(QStringLiteral("paths"), PathsCommand().description()),
    };
}

QList<ExitMeaning> exitMeanings() {
    return {
        {ExitOk, QStringLiteral("every file done")},
        {ExitFailed, QStringLiteral("any file failed")},
        {ExitUsage, QStringLiteral("usage error: nothing done")},
    };
}

QString generalHelpText() {
    QString text = usageText() + QStringLiteral("\nCommands:\n");
    for (const std::unique_ptr<Command>& command : allCommands()) {
        // A field width of -8 left-aligns the name, padding it to eight characters: "split"
        // becomes "split" followed by three spaces. A longer name is not cut.
        text += QStringLiteral("  %1  %2\n").arg(command->name(), -8).arg(command->description());
    }
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption& option : programOptions()) {
        QStringList names;
        for (const QString& name : option.names()) {
            // One-letter names get one dash and longer ones two, so {"h", "help"} becomes "-h,
            // --help", padded to 12 characters.
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        }
        text +=
            QStringLiteral("  %1  %2\n").arg(names.join(QStringLiteral(", ")), -12).arg(option.description());
    }
    text +=
        QStringLiteral("\nWithout a command the window opens, with the FILEs in its Batch list, selected.\n"
                       "\nExit status:");
    for (const ExitMeaning& exit : exitMeanings()) {
        text += QStringLiteral(" %1 %2,").arg(exit.status).arg(exit.meaning);
    }
    // Drops the comma after the last status, giving "Exit status: 0 every file done, 1 any file
    // failed, 2 usage error: nothing done."
    text.chop(1);
    return text + QStringLiteral(".\n");
}

} // namespace ombrel::cli
