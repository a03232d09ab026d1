/*
 * Builds a QCommandLineParser with the benchmark's options, parses the arguments and copies the
 * checked values into BenchOptions, checking the child options against the modes the benchmark
 * listed before the call. On failure the reason is in error, and fields read before the failing
 * one may already hold new values.
 */
#include "support/BenchOptions.h"

#include <QCommandLineParser>

#include "support/CommonOptions.h"

namespace ombrel::bench {
namespace {

// Writes the parsed value even when it refuses it: text that is not a whole number gives 0 and
// fails, as do "0" and "-5".
bool positiveNumber(const QString& text, qint64& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value > 0;
}

} // namespace

bool parseBenchOptions(const QStringList& arguments, BenchOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(options.description);
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size-mib"), QStringLiteral("Size of the timed file."),
                                  QStringLiteral("N"), QStringLiteral("1024"));
    const QCommandLineOption runs = runsOption(QStringLiteral("Timed runs of each operation."));
    const QCommandLineOption dir = dirOption();
    const QCommandLineOption memorySizes(QStringLiteral("memory-sizes-mib"),
                                         QStringLiteral("File sizes for the peak memory check."),
                                         QStringLiteral("N,N..."), QStringLiteral("1024,3072"));
    const QCommandLineOption noMemory(QStringLiteral("no-memory"), QStringLiteral("Skip the memory check."));
    const QCommandLineOption noTiming(QStringLiteral("no-timing"), QStringLiteral("Skip the timed runs."));
    // The allowed modes joined with bars, e.g. "protect|restore", serve as the help's value name
    // and in the error text.
    const QString modes = options.childModes.join(QLatin1Char('|'));
    const QCommandLineOption child(QStringLiteral("child"),
                                   QStringLiteral("Internal: run one operation on FILE and exit."), modes);
    parser.addOptions({size, runs, dir, memorySizes, noMemory, noTiming, child});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("With --child: the file."));
    if (!parseOrShowHelp(parser, arguments, error)) {
        return false;
    }

    qint64 number = 0;
    if (!positiveNumber(parser.value(size), options.sizeMib)) {
        error = QStringLiteral("--size-mib needs a positive number");
        return false;
    }
    if (!readRuns(parser.value(runs), options.runs, error)) {
        return false;
    }
    options.dir = parser.value(dir);
    options.timing = !parser.isSet(noTiming);
    options.memory = !parser.isSet(noMemory);
    options.memorySizesMib.clear();
    // Empty items are skipped, so "1024,,3072" gives two sizes and an empty value gives none;
    // spaces around each size are trimmed.
    for (const QString& part : parser.value(memorySizes).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!positiveNumber(part.trimmed(), number)) {
            error = QStringLiteral("--memory-sizes-mib needs positive numbers separated by commas");
            return false;
        }
        options.memorySizesMib.append(number);
    }
    options.childMode = parser.value(child);
    if (!options.childMode.isEmpty()) {
        if (!options.childModes.contains(options.childMode)) {
            error = QStringLiteral("--child takes ") + modes;
            return false;
        }
        // runOperationChild starts a child with --dir and a single path, so anything else is
        // refused.
        if (parser.positionalArguments().size() != 1 || options.dir.isEmpty()) {
            error = QStringLiteral("--child needs --dir and one FILE");
            return false;
        }
        options.childFile = parser.positionalArguments().constFirst();
    }
    return true;
}

} // namespace ombrel::bench
