#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ombrel::cli {

// What the shells' completion scripts offer, read off the same command list the parser uses,
// so that the bash, zsh and fish scripts cannot offer something the program refuses.
struct CompletedOption {
    enum class Value { None, Level, Path, Other };
    QStringList dashedNames; // "-h", "--help"
    QString description;
    Value value = Value::None;
};

struct CompletedCommand {
    QString name;
    QString description;
    QList<CompletedOption> options; // --help first, as the help text lists them
};

struct CompletionModel {
    QStringList levels; // every security level, those of key files included
    QList<CompletedOption> programOptions;
    QList<CompletedCommand> commands;
};

CompletionModel completionModel();

// The dashed names of the options, in order.
QStringList dashedNames(const QList<CompletedOption>& options);

} // namespace ombrel::cli
