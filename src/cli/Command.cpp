/*
 * Base of the subcommands: each one supplies its options, argument description, argument handling,
 * input preparation and run, and this class turns them into a QCommandLineParser. execute calls
 * prepare, which parses, answers --help, and rejects usage errors with the usage text. prepare
 * then hands over to the subcommand's hooks. The command runs only when prepare returned no
 * status.
 */
#include "cli/Command.h"

#include <ostream>

#include <QCommandLineParser>

#include "cli/CliIo.h"
#include "cli/CommandList.h"

namespace ombrel::cli {
namespace {

const QCommandLineOption& helpOption() {
    // One static instance, so isSet(helpOption()) tests the very option buildParser added.
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Shows this help."));
    return option;
}

void reportUsageError(CliIo& io, const QString& message) {
    printError(io, message);
    io.err << usageText().toStdString();
}

// One-letter names take one dash and longer names two, since the parser reports names without
// their dashes.
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

Command::Command(QString name, QString description)
    : name_(std::move(name)), description_(std::move(description)) {}

Command::~Command() = default;

void Command::buildParser(QCommandLineParser& parser) const {
    // "-level" reads as "--level", never as "-l -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(description_);
    parser.addOption(helpOption());
    parser.addOptions(options());
    describeArguments(parser);
}

QString Command::parseError(const QCommandLineParser& parser, const QStringList& arguments) const {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        return QStringLiteral("unknown option '%1'").arg(dashed(unknown.first()));
    }
    // A value option given last has nothing after it to take.
    if (!arguments.isEmpty()) {
        // Only the first name of each value option is compared with the last argument, and a match
        // replaces the parser's own error text.
        const QString& last = arguments.last();
        for (const QCommandLineOption& option : options()) {
            if (!option.valueName().isEmpty() && dashed(option.names().constFirst()) == last) {
                return QStringLiteral("%1 needs a value").arg(last);
            }
        }
    }
    return parser.errorText();
}

std::optional<int> Command::prepare(const QStringList& arguments, CliIo& io) {
    QCommandLineParser parser;
    buildParser(parser);
    // The parser takes the program name first.
    const bool parsed = parser.parse(QStringList{QStringLiteral("ombrel")} + arguments);
    // Help is checked before the parse result, so --help answers even when other arguments are
    // wrong.
    if (parser.isSet(helpOption())) {
        io.out << helpText().toStdString();
        return ExitOk;
    }
    if (!parsed) {
        reportUsageError(io, parseError(parser, arguments));
        return ExitUsage;
    }
    for (const QCommandLineOption& option : options()) {
        const QString name = option.names().constFirst();
        // optionNames() lists each occurrence, so a second use of an option counts 2 and is
        // refused, instead of letting one value win.
        if (parser.optionNames().count(name) > 1) {
            reportUsageError(io, QStringLiteral("%1 is given more than once").arg(dashed(name)));
            return ExitUsage;
        }
        // An explicitly empty value, as from an empty quoted argument, counts as missing.
        if (!option.valueName().isEmpty() && parser.isSet(name) && parser.value(name).isEmpty()) {
            reportUsageError(io, QStringLiteral("%1 needs a value").arg(dashed(name)));
            return ExitUsage;
        }
    }
    if (const QString error = takeArguments(parser); !error.isEmpty()) {
        reportUsageError(io, error);
        return ExitUsage;
    }
    return prepareInput(io);
}

int Command::execute(const QStringList& arguments, CliIo& io) {
    if (const auto status = prepare(arguments, io)) {
        return *status;
    }
    return run(io);
}

QString Command::helpText() const {
    QCommandLineParser parser;
    buildParser(parser);
    // The parser's first line names the executable's path; ours names the command.
    QString text = parser.helpText();
    // Everything before the first newline is cut, keeping the newline, and the command's synopsis
    // takes its place.
    text.remove(0, text.indexOf(QLatin1Char('\n')));
    text.prepend(QStringLiteral("Usage: ombrel ") + synopsis());
    const QString notes = usageNotes();
    return notes.isEmpty() ? text : text + QLatin1Char('\n') + notes;
}

QList<QCommandLineOption> Command::documentedOptions() const {
    // The help option comes first, then the command's own options in their order.
    return QList<QCommandLineOption>{helpOption()} + options();
}

} // namespace ombrel::cli
