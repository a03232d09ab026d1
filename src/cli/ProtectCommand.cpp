#include "cli/ProtectCommand.h"

#include "cli/CliIo.h"
#include "cli/CliSession.h"
#include "cli/TerminalProgress.h"
#include "engine/ProtectEngine.h"
#include "platform/SystemClock.h"

namespace ombrel::cli {

ProtectCommand::ProtectCommand()
    : ProtectedFileCommand(QStringLiteral("protect"),
                           QStringLiteral("Protects each file into Data with a password or a key file.")) {}

QString ProtectCommand::synopsis() const {
    return QStringLiteral("protect [--level LEVEL] [--key-file PATH [--key-length N]] [--share] FILE...");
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
    if (load.value().size == 0) {
        progress.logStatus(QStringLiteral("Failed to open file"));
        printError(io, path + QStringLiteral(" is empty; nothing to protect"));
        return false;
    }
    ProtectRequest request;
    request.source = load.value();
    request.key = session.key;
    request.live = session.live;
    const OperationResult result =
        protectCurrentFile(request, session.folders, session.store, progress, SystemClock());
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
