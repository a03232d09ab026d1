/*
 * Implements split: one file is cut into a CHL and an SRC piece, named after --output or after the
 * file itself. The parse step rejects an --output with no name before its first ".". run then
 * names the pieces, has FileSplitter prepare a plan and carry out the split without replacing
 * existing files, and maps the result to an exit status.
 */
#include "cli/SplitCommand.h"

#include <QCommandLineParser>

#include "cli/CliIo.h"
#include "cli/SplitOutcome.h"
#include "cli/TerminalProgress.h"
#include "tools/splitter/FileSplitter.h"
#include "tools/splitter/PieceNames.h"

namespace ombrel::cli {
namespace {

const QString kOutput = QStringLiteral("output");

} // namespace

SplitCommand::SplitCommand()
    : Command(QStringLiteral("split"), QStringLiteral("Cuts a file into a CHL and an SRC piece.")) {}

QString SplitCommand::synopsis() const {
    return QStringLiteral("split [--output NAME] FILE");
}

QList<QCommandLineOption> SplitCommand::options() const {
    return {QCommandLineOption(kOutput,
                               QStringLiteral("Name the pieces as the splitter window does: NAME up to the "
                                              "first \".\" of its file name, then .chl and .src."),
                               QStringLiteral("NAME"))};
}

void SplitCommand::describeArguments(QCommandLineParser& parser) const {
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to split."));
}

QString SplitCommand::takeArguments(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        return files.isEmpty() ? QStringLiteral("no file given") : QStringLiteral("split takes one file");
    }
    file_ = absoluteArgument(files.first());
    // Without --output, value() gives an empty string, and run treats an empty output_ as no
    // --output.
    output_ = absoluteArgument(parser.value(kOutput));
    // Only an explicit --output is checked here. A file whose own name cannot give piece names is
    // caught in run.
    if (parser.isSet(kOutput) && !pieceNamesFor(output_)) {
        return QStringLiteral("--output needs a file name before its first \".\"");
    }
    return {};
}

std::optional<int> SplitCommand::prepareInput(CliIo&) {
    return std::nullopt;
}

int SplitCommand::run(CliIo& io) {
    // Without --output the pieces are named from the file's own path, and only then can the naming
    // fail with a message asking for --output.
    const std::optional<PieceNames> pieces = pieceNamesFor(output_.isEmpty() ? file_ : output_);
    if (!pieces) {
        printError(io,
                   QStringLiteral("cannot name the pieces of ") + file_ + QStringLiteral(": give --output"));
        return ExitFailed;
    }
    TerminalProgress progress(io);
    FileSplitter splitter(progress, neverReplace());
    SplitPlan plan;
    SplitResult result = splitter.prepareSplit(file_, plan);
    // split runs only when the plan was prepared. Otherwise the preparation's result is what
    // exitStatusFor reports.
    if (result.done()) {
        result = splitter.split(plan, *pieces);
    }
    return exitStatusFor(result, io);
}

} // namespace ombrel::cli
