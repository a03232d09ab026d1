/*
 * Implements restore on the shared protected-file run. It adds --output, allowed with a single
 * file only. For each file it accepts the file if its extension marks it protected or its first
 * bytes mark it strong, then passes a RestoreRequest to restoreCurrentFile. The engine asks for
 * the target path through chooseTarget, passing the restored extension. The callback refuses an
 * existing file or a missing folder by returning an empty string and leaving the reason in
 * refused, which is printed when the result comes back Cancelled. A successful restore with an
 * unfamiliar extension is flagged as a hint of a wrong password or level.
 */
#include "cli/RestoreCommand.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/CliIo.h"
#include "cli/CliSession.h"
#include "cli/TerminalProgress.h"
#include "engine/Recognition.h"
#include "engine/RestoreEngine.h"
#include "engine/strong/StrongOperations.h"
#include "platform/SystemClock.h"
#include "settings/KnownTypes.h"

namespace ombrel::cli {
namespace {

const QString kOutput = QStringLiteral("output");

} // namespace

RestoreCommand::RestoreCommand()
    : ProtectedFileCommand(QStringLiteral("restore"),
                           QStringLiteral("Restores each protected file into UData, or to --output.")) {}

QString RestoreCommand::synopsis() const {
    return QStringLiteral("restore [--level LEVEL] [--key-file PATH [--key-length N]] [--share]\n"
                          "                      [--output PATH] FILE...");
}

QList<QCommandLineOption> RestoreCommand::options() const {
    return ProtectedFileCommand::options()
           << QCommandLineOption(kOutput, QStringLiteral("Write the restored file here (one file only)."),
                                 QStringLiteral("PATH"));
}

QString RestoreCommand::takeArguments(const QCommandLineParser& parser) {
    if (QString error = ProtectedFileCommand::takeArguments(parser); !error.isEmpty()) {
        return error;
    }
    output_ = parser.value(kOutput);
    // --output names one target path, so two or more files would all aim at the same place.
    if (!output_.isEmpty() && files().size() != 1) {
        return QStringLiteral("--output takes exactly one file");
    }
    return {};
}

// Where a restored file goes: the --output path, or UData under the protected file's name
// less its extension, with the restored extension.
QString RestoreCommand::targetFor(const CliSession& session, const QString& path,
                                  const QString& extension) const {
    if (!output_.isEmpty()) {
        // An --output path is only made absolute; the restored extension is not added to it.
        return QFileInfo(output_).absoluteFilePath();
    }
    // The path is UData, then the base name, then "." and the extension only when one is known, so
    // an empty extension leaves no trailing dot.
    QString target = session.folders.udata() + QLatin1Char('/') + baseNameOfPath(path);
    if (!extension.isEmpty()) {
        target += QLatin1Char('.') + extension;
    }
    return target;
}

bool RestoreCommand::processFile(CliSession& session, const QString& path, CliIo& io,
                                 TerminalProgress& progress) {
    progress.logStatus(QStringLiteral("Processing: ") + path);
    const SourceLoad load = loadCurrentFile(path, session.live.defExt);
    if (!load.ok()) {
        printError(io, load.error());
        return false;
    }
    // A strong file shows what it is by its first bytes, whatever its name.
    if (!load.value().isProtected && !isStrongFile(path)) {
        printError(io, path + QStringLiteral(" is not a protected file (its extension is not .") +
                           session.live.defExt + QStringLiteral(", .isf or .zsf)"));
        return false;
    }
    QString refused;
    RestoreRequest request;
    request.source = load.value();
    request.key = session.key;
    request.existingTarget = Existing::Keep;
    // Captures refused, session and path by reference. This is sound because the callback is used
    // within the restoreCurrentFile call below, while all three are alive.
    request.chooseTarget = [&](const QString& extension) -> QString {
        const QString target = targetFor(session, path, extension);
        if (QFileInfo::exists(target)) {
            refused = target + QStringLiteral(" exists already; it was not replaced");
            // An empty return refuses the target, and refused keeps the reason for the Cancelled
            // branch.
            return QString();
        }
        // The parent folder has to exist already, for example for an --output into a directory. It
        // is not created here.
        if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
            refused = QStringLiteral("the folder of ") + target + QStringLiteral(" does not exist");
            return QString();
        }
        return target;
    };
    const OperationResult result = restoreCurrentFile(request, progress, SystemClock());
    switch (result.status) {
    case OperationStatus::Done:
        progress.logStatus(QStringLiteral("File Saved as: ") + result.outputPath);
        // Nothing in the file tells a wrong password from a right one; an extension never seen
        // before is a cheap hint.
        if (!result.extension.isEmpty() && !isKnownFileType(result.extension, session.folders)) {
            printError(io, QStringLiteral("warning: the restored extension \"") + result.extension +
                               QStringLiteral("\" is not one seen before; if the content is garbage, the "
                                              "password or level was wrong: ") +
                               result.outputPath);
        }
        return true;
    case OperationStatus::Cancelled:
        printError(io, refused);
        return false;
    // A strong file's engine error is shown as it is. For a classic file this status is reported
    // as a wrong password or level.
    case OperationStatus::InvalidFile:
        printError(io, (result.strongFormat
                            ? result.error
                            : QStringLiteral("Invalid File (Wrong Password or Protection Level)")) +
                           QStringLiteral(": ") + path);
        return false;
    case OperationStatus::Aborted:
    case OperationStatus::MonitorStopped:
        progress.logStatus(QStringLiteral("Aborted by user"));
        return false;
    case OperationStatus::Failed:
        printError(io, result.error);
        return false;
    }
    return false;
}

} // namespace ombrel::cli
