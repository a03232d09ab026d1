/*
 * Turns a splitter result into the process exit status, printing its message on error, and makes
 * command-line paths absolute against the working folder.
 */
#include "cli/SplitOutcome.h"

#include <QDir>

#include "cli/CliIo.h"
#include "cli/Command.h"

namespace ombrel::cli {

int exitStatusFor(const SplitResult& result, CliIo& io) {
    switch (result.status) {
    case SplitStatus::Done:
        return ExitOk;
    case SplitStatus::TargetTaken:
        printError(io, result.target + QStringLiteral(" exists already; it was not replaced"));
        return ExitFailed;
    case SplitStatus::Aborted:
        printError(io, QStringLiteral("Aborted by user"));
        return ExitFailed;
    // Every other status prints the result's own error text.
    default:
        printError(io, result.error);
        return ExitFailed;
    }
}

QString absoluteArgument(const QString& path) {
    // An empty path stays empty instead of becoming the working folder; for example, "a/b" run
    // from /home/u gives "/home/u/a/b".
    if (path.isEmpty() || QDir::isAbsolutePath(path)) {
        return path;
    }
    return QDir::currentPath() + QLatin1Char('/') + path;
}

} // namespace ombrel::cli
