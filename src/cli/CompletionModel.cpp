/*
 * Turns the option and command lists that the parser and the help text use into plain data for
 * shell completion. Each option's names get their dashes, and its value name sets what a
 * completion should offer after it. completionModel() gathers the security levels, the program
 * options and each command's documented options, and dashedNames() flattens the names of a list of
 * options in order.
 */
#include "cli/CompletionModel.h"

#include <QCommandLineOption>

#include "cli/CommandList.h"
#include "engine/SecurityLevel.h"

namespace ombrel::cli {
namespace {

CompletedOption completed(const QCommandLineOption& option) {
    CompletedOption result;
    for (const QString& name : option.names()) {
        result.dashedNames << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    result.description = option.description();
    const QString valueName = option.valueName();
    // Only the value name decides the kind. "LEVEL" completes level names and "PATH" completes
    // files. Any other value name still takes a value, and no value name means the option is a
    // flag.
    result.value = valueName.isEmpty()                    ? CompletedOption::Value::None
                   : valueName == QStringLiteral("LEVEL") ? CompletedOption::Value::Level
                   : valueName == QStringLiteral("PATH")  ? CompletedOption::Value::Path
                                                          : CompletedOption::Value::Other;
    return result;
}

QList<CompletedOption> completed(const QList<QCommandLineOption>& options) {
    QList<CompletedOption> result;
    for (const QCommandLineOption& option : options) {
        result << completed(option);
    }
    return result;
}

} // namespace

CompletionModel completionModel() {
    CompletionModel model;
    model.levels = passwordLevels();
    // Key-file levels are added after the password levels, skipping any already present, so a
    // level in both lists appears once, at its place among the password levels.
    for (const QString& level : keyFileLevels()) {
        if (!model.levels.contains(level)) {
            model.levels << level;
        }
    }
    model.programOptions = completed(programOptions());
    for (const std::unique_ptr<Command>& command : allCommands()) {
        model.commands << CompletedCommand{command->name(), command->description(),
                                           completed(command->documentedOptions())};
    }
    return model;
}

QStringList dashedNames(const QList<CompletedOption>& options) {
    QStringList names;
    for (const CompletedOption& option : options) {
        names << option.dashedNames;
    }
    return names;
}

} // namespace ombrel::cli
