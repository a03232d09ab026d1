/*
 * Implements rebuild. At parse time it takes exactly one SRC piece and derives both the piece
 * names and the target. At run time FileSplitter prepares a rebuild plan and then rebuilds into
 * the target, with existing files never replaced. The parse step fails when the argument is not
 * the SRC piece or when --output yields no file name. Whichever splitter step ends the run, its
 * result becomes the exit status through exitStatusFor.
 */
#include "cli/RebuildCommand.h"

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

RebuildCommand::RebuildCommand()
    : Command(QStringLiteral("rebuild"), QStringLiteral("Puts a split file back together from its pieces.")) {
}

QString RebuildCommand::synopsis() const {
    return QStringLiteral("rebuild [--output PATH] PIECE.src");
}

QList<QCommandLineOption> RebuildCommand::options() const {
    return {QCommandLineOption(kOutput,
                               QStringLiteral("Write the data file here; a file name without \".\" gets "
                                              "\".dat\". Default: beside the pieces, with \".dat\"."),
                               QStringLiteral("PATH"))};
}

void RebuildCommand::describeArguments(QCommandLineParser& parser) const {
    parser.addPositionalArgument(QStringLiteral("PIECE.src"),
                                 QStringLiteral("The SRC piece; the CHL piece lies beside it."));
}

QString RebuildCommand::takeArguments(const QCommandLineParser& parser) {
    const QStringList pieces = parser.positionalArguments();
    if (pieces.size() != 1) {
        return pieces.isEmpty() ? QStringLiteral("no piece given")
                                : QStringLiteral("rebuild takes one piece");
    }
    // Made absolute, so the derived piece names and the default target carry full paths.
    source_ = absoluteArgument(pieces.first());
    const std::optional<PieceNames> names = piecesForSource(source_);
    if (!names) {
        return QStringLiteral("the piece to rebuild from is the one ending in .src");
    }
    // With --output, rebuiltFileName gives the final name. Without it, the target is the pieces'
    // shared base with ".dat" appended.
    target_ = parser.isSet(kOutput) ? rebuiltFileName(absoluteArgument(parser.value(kOutput)))
                                    : names->base + QStringLiteral(".dat");
    // Only rebuiltFileName can produce an empty name here, since the default always ends in
    // ".dat".
    if (target_.isEmpty()) {
        return QStringLiteral("--output needs a file name");
    }
    return {};
}

std::optional<int> RebuildCommand::prepareInput(CliIo&) {
    return std::nullopt;
}

int RebuildCommand::run(CliIo& io) {
    TerminalProgress progress(io);
    FileSplitter splitter(progress, neverReplace());
    RebuildPlan plan;
    // Dereferenced without a check because takeArguments already refused a source that has no
    // piece names.
    SplitResult result = splitter.prepareRebuild(*piecesForSource(source_), plan);
    // rebuild runs only when the plan was prepared. Otherwise the preparation's own result is what
    // exitStatusFor reports.
    if (result.done()) {
        result = splitter.rebuild(plan, target_);
    }
    return exitStatusFor(result, io);
}

} // namespace ombrel::cli
