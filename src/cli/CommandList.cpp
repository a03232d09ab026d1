#include "cli/CommandList.h"

#include "cli/ProtectCommand.h"
#include "cli/RebuildCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/SplitCommand.h"

namespace ombrel::cli {

std::vector<std::unique_ptr<Command>> allCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<ProtectCommand>());
    commands.push_back(std::make_unique<RestoreCommand>());
    commands.push_back(std::make_unique<SplitCommand>());
    commands.push_back(std::make_unique<RebuildCommand>());
    return commands;
}

std::unique_ptr<Command> commandNamed(const QString& name) {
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
        text += (text.isEmpty() ? QStringLiteral("usage: ombrel ") : QStringLiteral("       ombrel ")) +
                command->synopsis() + QLatin1Char('\n');
        if (!command->usageNotes().isEmpty() && !notes.contains(command->usageNotes())) {
            notes << command->usageNotes();
        }
    }
    return text + notes.join(QString());
}

QString generalHelpText() {
    QString text = usageText() + QStringLiteral("\nCommands:\n");
    for (const std::unique_ptr<Command>& command : allCommands()) {
        text += QStringLiteral("  %1  %2\n").arg(command->name(), -8).arg(command->description());
    }
    return text + QStringLiteral("\nWithout a command the window opens. \"ombrel COMMAND --help\" shows a "
                                 "command's options;\n\"ombrel --version\" the version.\n");
}

} // namespace ombrel::cli
