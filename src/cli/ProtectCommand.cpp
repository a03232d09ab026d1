/*
 * Adds the protect command on top of the shared protected-file run. It extends the shared options
 * with --strong and refuses --strong together with --share. For each file it loads the file,
 * refuses one already protected, builds a ProtectRequest from the session's key and live settings,
 * and hands it to protectCurrentFile. protectsStrongly decides the format from the request and the
 * settings store, not from --strong alone, and that decision gates both the password warning and
 * the empty-file refusal. The warning flag is kept on the command, so the warning is printed at
 * most once per run, whatever the number of files.
 */
#include "cli/ProtectCommand.h"

#include <QCommandLineParser>

#include "cli/CliIo.h"
#include "cli/CliSession.h"
#include "cli/TerminalProgress.h"
#include "engine/ProtectEngine.h"
#include "platform/SystemClock.h"

namespace ombrel::cli {
namespace {

const QString kStrong = QStringLiteral("strong");

} // namespace

ProtectCommand::ProtectCommand()
    : ProtectedFileCommand(QStringLiteral("protect"),
                           QStringLiteral("Protects each file into Data with a password or a key file.")) {}

QString ProtectCommand::synopsis() const {
    return QStringLiteral(
        "protect [--level LEVEL] [--key-file PATH [--key-length N]] [--share | --strong] FILE...");
}

QList<QCommandLineOption> ProtectCommand::options() const {
    // Appends to the shared options rather than replacing them, so the base takeArguments can
    // still read --level, --key-file, --key-length and --share.
    return ProtectedFileCommand::options() << QCommandLineOption(
               kStrong, QStringLiteral("Use the authenticated strong format (.zsf), whatever "
                                       "the Strong protection option says."));
}

QString ProtectCommand::takeArguments(const QCommandLineParser& parser) {
    // The shared checks run first, and their error, if any, is returned before --strong is looked
    // at.
    if (QString error = ProtectedFileCommand::takeArguments(parser); !error.isEmpty()) {
        return error;
    }
    strong_ = parser.isSet(kStrong);
    // The base class has already read --share, but only this command knows --strong, so the clash
    // between the two is checked here.
    if (strong_ && parser.isSet(QStringLiteral("share"))) {
        return QStringLiteral("--share files are always classic; it does not take --strong");
    }
    return {};
}

bool ProtectCommand::processFile(CliSession& session, const QString& path, CliIo& io,
                                 TerminalProgress& progress) {
    progress.logStatus(QStringLiteral("Processing: ") + path);
    const SourceLoad load = loadCurrentFile(path, session.live.defExt);
    if (!load.ok()) {
        printError(io, load.error());
        return false;
    }
    if (!load.value().hasDot) {
        printError(io, QStringLiteral("Not a valid file: ") + path);
    }
    if (load.value().isProtected) {
        printError(io, path + QStringLiteral(" is already protected; use 'ombrel restore' to restore it"));
        return false;
    }
    ProtectRequest request;
    request.source = load.value();
    request.key = session.key;
    request.live = session.live;
    request.strongRequested = strong_;
    // protectsStrongly weighs the request, which carries strong_, against the store. Its answer,
    // not strong_ alone, governs the two checks below.
    const bool strong = protectsStrongly(request, session.store);
    // The password line is read with a key file too, for strong files; a classic one ignores it.
    if (!strong && request.key.keyFileMode && !request.key.password.isEmpty() && !passwordUnusedNoted_) {
        printError(io, QStringLiteral("warning: a classic file takes the key file alone, not the password; "
                                      "--strong seals with both"));
        // Set once per command, so a run over many files warns only on the first classic file that
        // comes with an unused password.
        passwordUnusedNoted_ = true;
    }
    // The strong format keeps an empty file; the classic one has nothing to work on.
    if (load.value().size == 0 && !strong) {
        progress.logStatus(QStringLiteral("Failed to open file"));
        printError(io, path + QStringLiteral(" is empty; nothing to protect"));
        return false;
    }
    const OperationResult result =
        protectCurrentFile(request, session.folders, session.store, progress, SystemClock());
    // Done is success. Aborted and MonitorStopped are logged as a user abort with no error line.
    // Any other status prints the engine's error.
    switch (result.status) {
    case OperationStatus::Done:
        return true;
    case OperationStatus::Aborted:
    case OperationStatus::MonitorStopped:
        progress.logStatus(QStringLiteral("Aborted by user"));
        return false;
    default:
        printError(io, result.error);
        return false;
    }
}

} // namespace ombrel::cli
