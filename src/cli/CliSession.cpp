/*
 * Readies a command-line run from the stored settings and the options, then drives a per-file step
 * over the inputs. prepareSession writes first-run defaults into an empty store, creates the
 * folders and loads the settings. It then chooses the level and, after it, the key. Each chooser
 * returns an exit status only when the run must stop, so a bad level is reported before any
 * password is read.
 */
#include "cli/CliSession.h"

#include <ostream>

#include <QFileInfo>

#include "cli/CliIo.h"
#include "cli/PasswordInput.h"
#include "cli/TerminalProgress.h"
#include "engine/SecureBytes.h"
#include "engine/SecurityLevel.h"

namespace ombrel::cli {

CliSession::CliSession() : folders(ProgramFolders::fromEnvironment()) {}

void printError(CliIo& io, const QString& message) {
    io.err << "ombrel: " << message.toStdString() << '\n';
}

namespace {

// --share forces High and ignores --level. A given level must belong to the list for the key kind
// in use. With none given, the stored level is used, or High when it does not parse or does not
// fit that kind; a note goes to standard output only in key-file mode.
std::optional<ExitStatus> chooseLevel(CliSession& session, const CliOptions& options, CliIo& io,
                                      const QString& storedLevel) {
    const bool keyFileMode = !options.keyFile.isEmpty();
    if (options.share) {
        session.key.level = SecurityLevel::High;
        return std::nullopt;
    }
    if (options.level) {
        const bool fits = keyFileMode ? isKeyFileLevel(*options.level) : isPasswordLevel(*options.level);
        if (!fits) {
            printError(
                io, QStringLiteral("level '%1' is not one of %2")
                        .arg(*options.level,
                             (keyFileMode ? keyFileLevels() : passwordLevels()).join(QStringLiteral(", "))));
            return ExitUsage;
        }
        session.key.level = *levelFromText(*options.level);
        return std::nullopt;
    }
    session.key.level = levelFromText(storedLevel).value_or(SecurityLevel::High);
    if (keyFileMode && !isKeyFileLevel(storedLevel)) {
        session.key.level = SecurityLevel::High;
        io.out << "Switched to High SL\n";
    } else if (!keyFileMode && !isPasswordLevel(storedLevel)) {
        session.key.level = SecurityLevel::High;
    }
    return std::nullopt;
}

std::optional<ExitStatus> chooseKey(CliSession& session, const CliOptions& options, CliIo& io) {
    if (options.share) {
        session.key.shareFormat = true;
        session.key.shareKeyText = session.live.shareKeyText;
        return std::nullopt;
    }
    if (!options.keyFile.isEmpty()) {
        const QFileInfo keyFile(options.keyFile);
        if (!keyFile.isFile()) {
            printError(io, QStringLiteral("key file not found: ") + options.keyFile);
            return ExitFailed;
        }
        session.key.keyFileMode = true;
        session.key.keyFilePath = keyFile.absoluteFilePath();
        // Without --key-length, the key file's whole size is the key length.
        session.key.keyFileLength = options.keyLength.value_or(keyFile.size());
        return std::nullopt;
    }
    // An empty password, however readPassword gets it, ends the run as a usage error.
    session.key.password = readPassword(io);
    if (session.key.password.isEmpty()) {
        printError(io, QStringLiteral("Please enter a password"));
        return ExitUsage;
    }
    return std::nullopt;
}

} // namespace

std::optional<ExitStatus> prepareSession(CliSession& session, const CliOptions& options, CliIo& io) {
    if (session.store.isEmpty() && !session.store.writeFirstRunDefaults()) {
        printError(io, QStringLiteral("cannot write the settings store ") + session.store.fileName());
        return ExitFailed;
    }
    session.folders.createFolders();
    const StartupSettings settings = loadSettings(session.store, session.folders);
    session.live = settings.live;
    // The effective default extension replaces the stored one in the session's copy.
    session.live.defExt = settings.live.effectiveDefExt();
    if (const auto status = chooseLevel(session, options, io, settings.currentLevel)) {
        return status;
    }
    return chooseKey(session, options, io);
}

int runOverFiles(const QStringList& files, TerminalProgress& progress,
                 const std::function<bool(const QString&)>& step) {
    progress.logStatus(QStringLiteral("Selected: %1 file(s)").arg(files.size()));
    progress.logStatus(QStringLiteral("-------------------"));
    progress.logStatus(QStringLiteral(" "));
    bool allDone = true;
    for (const QString& path : files) {
        if (TerminalProgress::interrupted()) {
            break;
        }
        // The step comes first so it still runs for every file after a failure; with allDone
        // first, the && would skip it. An interrupt stops before the next file and makes the run
        // fail even if every finished step succeeded.
        allDone = step(path) && allDone;
    }
    progress.logStatus(QStringLiteral("----- Done -----"));
    return allDone && !TerminalProgress::interrupted() ? ExitOk : ExitFailed;
}

} // namespace ombrel::cli
