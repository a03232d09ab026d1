/*
 * Implements the argument handling and the run loop shared by protect and restore. The steps
 * depend on each other's state: takeArguments records the options and rejects bad combinations;
 * prepareInput uses those fields to check the level against the key mode, locate the key file and
 * read the password into key_; and run moves key_ into a fresh CliSession. run then prepares the
 * store, folders and settings, picks the level and calls the subclass's processFile once per file.
 * The password is wiped where run ends and in the destructor, so a command that never reached run
 * still clears it.
 */
#include "cli/ProtectedFileCommand.h"

#include <ostream>

#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/CliIo.h"
#include "cli/CliSession.h"
#include "cli/PasswordInput.h"
#include "cli/TerminalProgress.h"
#include "engine/SecureBytes.h"
#include "engine/SecurityLevel.h"
#include "files/StaleTemporaries.h"

namespace ombrel::cli {
namespace {

const QString kLevel = QStringLiteral("level");
const QString kKeyFile = QStringLiteral("key-file");
const QString kKeyLength = QStringLiteral("key-length");
const QString kShare = QStringLiteral("share");

} // namespace

ProtectedFileCommand::ProtectedFileCommand(QString name, QString description)
    : Command(std::move(name), std::move(description)) {}

// key_ still holds the password only if run was never reached, because run moves it out and resets
// it.
ProtectedFileCommand::~ProtectedFileCommand() {
    wipe(key_.password);
}

QString ProtectedFileCommand::usageNotes() const {
    return QStringLiteral(
        "The password is read from the first line of standard input (asked for on a terminal).\n"
        "With --key-file it is read too, and an empty line (or none) means no password: a strong\n"
        "file needs the key file and the password as they were; a classic file takes the key\n"
        "file alone.\n"
        "LEVEL: Low, Med, High, High+ with a password; High, Uigh, Vigh with a key file.\n");
}

QList<QCommandLineOption> ProtectedFileCommand::options() const {
    return {
        QCommandLineOption(kLevel, QStringLiteral("Security level (default: the stored level)."),
                           QStringLiteral("LEVEL")),
        QCommandLineOption(
            kKeyFile, QStringLiteral("Build the key from this file (for a strong file, with the password)."),
            QStringLiteral("PATH")),
        QCommandLineOption(kKeyLength, QStringLiteral("Use the key file's first N bytes (at least 3)."),
                           QStringLiteral("N")),
        QCommandLineOption(kShare, QStringLiteral("Use the share key and format (.isf).")),
    };
}

void ProtectedFileCommand::describeArguments(QCommandLineParser& parser) const {
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The files to work on."),
                                 QStringLiteral("FILE..."));
}

QString ProtectedFileCommand::takeArguments(const QCommandLineParser& parser) {
    // level_ stays empty when --level is absent, and chooseLevel reads that as "use the stored
    // level".
    if (parser.isSet(kLevel)) {
        level_ = parser.value(kLevel);
    }
    // Without --key-file this is an empty string, and an empty keyFile_ is what marks password
    // mode in prepareInput.
    keyFile_ = parser.value(kKeyFile);
    share_ = parser.isSet(kShare);
    files_ = parser.positionalArguments();
    if (parser.isSet(kKeyLength)) {
        bool ok = false;
        // toLongLong rejects text that is not a whole number. The bounds keep N between 1 and
        // 2147483647, the largest signed 32-bit value, so 0, -5 and 3000000000 are all refused.
        keyLength_ = parser.value(kKeyLength).toLongLong(&ok);
        if (!ok || *keyLength_ < 1 || *keyLength_ > 2147483647LL) {
            return QStringLiteral("--key-length takes a whole number of bytes");
        }
    }
    // Checked after --key-length, so a malformed length is reported before a missing file list.
    if (files_.isEmpty()) {
        return QStringLiteral("no file given");
    }
    if (keyLength_ && keyFile_.isEmpty()) {
        return QStringLiteral("--key-length goes with --key-file");
    }
    if (share_ && !keyFile_.isEmpty()) {
        return QStringLiteral("--share uses the share key; it does not take --key-file");
    }
    // level_ is set only by an explicit --level, so a stored level never trips this check.
    if (share_ && level_) {
        return QStringLiteral("--share always works at level High; it does not take --level");
    }
    return {};
}

std::optional<int> ProtectedFileCommand::prepareInput(CliIo& io) {
    const bool keyFileMode = !keyFile_.isEmpty();
    // Which level names are valid depends on the key mode. A key-file level without --key-file, or
    // a password level with it, is a usage error that lists the names valid in the current mode.
    if (level_ && !(keyFileMode ? isKeyFileLevel(*level_) : isPasswordLevel(*level_))) {
        printError(
            io,
            QStringLiteral("level '%1' is not one of %2")
                .arg(*level_, (keyFileMode ? keyFileLevels() : passwordLevels()).join(QStringLiteral(", "))));
        return ExitUsage;
    }
    // Share mode needs neither a password nor a key file. run fills in the share key text from the
    // live settings once they are loaded.
    if (share_) {
        key_.shareFormat = true;
        return std::nullopt;
    }
    if (keyFileMode) {
        const QFileInfo keyFile(keyFile_);
        if (!keyFile.isFile()) {
            printError(io, QStringLiteral("key file not found: ") + keyFile_);
            return ExitFailed;
        }
        key_.keyFileMode = true;
        key_.keyFilePath = keyFile.absoluteFilePath();
        // Without --key-length the key file's whole size is the key length: a 4096-byte key file
        // gives keyFileLength 4096.
        key_.keyFileLength = keyLength_.value_or(keyFile.size());
    }
    // A strong file takes the password beside the key file, as the window does; there it may be empty.
    PasswordLine line = readPassword(io, keyFileMode ? EmptyPassword::MeansNone : EmptyPassword::Refused);
    if (!line.error.isEmpty()) {
        printError(io, line.error);
        return ExitUsage;
    }
    key_.password = std::move(line.password);
    return std::nullopt;
}

void ProtectedFileCommand::chooseLevel(CliSession& session, CliIo& io, const QString& storedLevel) const {
    QString level = Level::High;
    if (share_) {
        level = Level::High;
    } else if (level_) {
        level = *level_;
    } else if (session.key.keyFileMode) {
        level = isKeyFileLevel(storedLevel) ? storedLevel : Level::High;
        if (!isKeyFileLevel(storedLevel)) {
            io.out << "Switched to High SL\n";
        }
    } else {
        // In password mode a stored key-file level falls back to High without a message.
        level = isPasswordLevel(storedLevel) ? storedLevel : Level::High;
    }
    // Runs after session.key is filled, since the choice reads keyFileMode. If the chosen text
    // does not parse, High is used.
    session.key.level = levelFromText(level).value_or(SecurityLevel::High);
}

int ProtectedFileCommand::run(CliIo& io) {
    CliSession session;
    // key_ is moved out and reset, so from here on the password lives only in the session, and the
    // destructor has nothing left to wipe.
    session.key = std::move(key_);
    key_ = KeyRequest();
    if (!session.store.startNote().isEmpty()) {
        printError(io, session.store.startNote());
    }
    // An empty store gets the first-run defaults. If they cannot be written, the run stops before
    // any file is touched and wipes the password here, because the wipe at the end is never
    // reached.
    if (session.store.isEmpty() && !session.store.writeFirstRunDefaults()) {
        printError(io, QStringLiteral("cannot write the settings store ") + session.store.fileName());
        wipe(session.key.password);
        return ExitFailed;
    }
    // The folders are created and stale temporaries removed before the settings load and before
    // any file is processed.
    session.folders.createFolders();
    removeStaleTemporaries(session.folders);
    const StartupSettings settings = loadSettings(session.store, session.folders);
    for (const QString& note : settings.refusedNotes) {
        printError(io, note);
    }
    session.live = settings.live;
    // defExt is replaced by the effective extension, which loadCurrentFile then uses for every
    // file.
    session.live.defExt = settings.live.effectiveDefExt();
    chooseLevel(session, io, settings.currentLevel);
    if (session.key.shareFormat) {
        session.key.shareKeyText = session.live.shareKeyText;
    }

    TerminalProgress progress(io);
    progress.logStatus(QStringLiteral("Selected: %1 file(s)").arg(files_.size()));
    progress.logStatus(QStringLiteral("-------------------"));
    progress.logStatus(QStringLiteral(" "));
    bool allDone = true;
    // An interrupt is only checked here between files.
    for (const QString& path : files_) {
        if (TerminalProgress::interrupted()) {
            break;
        }
        // processFile is called before the && so that one failure does not skip the remaining
        // files, while allDone keeps the record of any failure.
        allDone = processFile(session, path, io, progress) && allDone;
    }
    progress.logStatus(QStringLiteral("----- Done -----"));
    wipe(session.key.password);
    // The exit is ExitOk only if every file succeeded and no interrupt came, including one that
    // arrived after the last file.
    return allDone && !TerminalProgress::interrupted() ? ExitOk : ExitFailed;
}

} // namespace ombrel::cli
