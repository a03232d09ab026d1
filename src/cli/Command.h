#pragma once

#include <optional>

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace ombrel::cli {

struct CliIo;

enum ExitStatus { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// One command of "ombrel NAME [options] ARGUMENTS". A run has two steps, so that the caller
// can create the application object (which opens descriptors of its own) only once the
// arguments are parsed and the password is read: prepare(), then run().
class Command {
public:
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const QString& name() const { return name_; }
    const QString& description() const { return description_; }
    // The usage line(s) after "ombrel "; further lines come indented already.
    virtual QString synopsis() const = 0;
    // Lines printed below the usage lines; commands that share them return the same text.
    virtual QString usageNotes() const { return {}; }

    // Parses the arguments after the command name and reads the input the run needs. A status
    // means the run is over already: help shown, a usage error or refused input reported.
    std::optional<int> prepare(const QStringList& arguments, CliIo& io);
    // Does the work once prepare() gave no status; returns the exit status.
    virtual int run(CliIo& io) = 0;
    // prepare() and run() in one go.
    int execute(const QStringList& arguments, CliIo& io);

    QString helpText() const;
    // --help and the command's own options, in the order the help text lists them.
    QList<QCommandLineOption> documentedOptions() const;

protected:
    Command(QString name, QString description);

    // The command's own options; --help is added to them.
    virtual QList<QCommandLineOption> options() const = 0;
    // Names the positional arguments in the help text.
    virtual void describeArguments(QCommandLineParser& parser) const = 0;
    // Takes the parsed values; returns a usage error when they do not fit together.
    virtual QString takeArguments(const QCommandLineParser& parser) = 0;
    // Checks what can be checked before the work starts and reads standard input.
    virtual std::optional<int> prepareInput(CliIo& io) = 0;

private:
    void buildParser(QCommandLineParser& parser) const;
    QString parseError(const QCommandLineParser& parser, const QStringList& arguments) const;

    QString name_;
    QString description_;
};

} // namespace ombrel::cli
