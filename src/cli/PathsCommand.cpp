/*
 * Implements the --paths command. It takes no options or arguments and reads no input. When run,
 * it prints one "label: path" line for each program folder, the settings file and the shipped
 * files, taking the locations from ProgramFolders::fromEnvironment() and the settings store.
 */
#include "cli/PathsCommand.h"

#include <ostream>

#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/CliIo.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace ombrel::cli {

// The command's name is the option word itself, so help and error messages name it as "--paths".
PathsCommand::PathsCommand()
    : Command(QStringLiteral("--paths"),
              QStringLiteral("Shows where the program keeps its folders and finds its shipped files.")) {}

QString PathsCommand::synopsis() const {
    return QStringLiteral("--paths");
}

QList<QCommandLineOption> PathsCommand::options() const {
    return {};
}

void PathsCommand::describeArguments(QCommandLineParser&) const {}

QString PathsCommand::takeArguments(const QCommandLineParser& parser) {
    // Any positional argument is a usage error: "ombrel --paths x" is refused before run() is
    // reached.
    return parser.positionalArguments().isEmpty() ? QString() : QStringLiteral("--paths takes no arguments");
}

std::optional<int> PathsCommand::prepareInput(CliIo&) {
    return std::nullopt;
}

int PathsCommand::run(CliIo& io) {
    const ProgramFolders folders = ProgramFolders::fromEnvironment();
    const SettingsStore store;
    // The sound's path is resolved only so that its folder can be printed on the Sounds line.
    const QString sound = folders.asset(QStringLiteral("/sounds/s1.wav"));
    const QList<std::pair<const char*, QString>> lines = {
        {"Program folder", folders.root()},
        {"Kept", folders.isPerUser() ? QStringLiteral("per user (installed program)")
                                     : QStringLiteral("in the program folder")},
        {"Data", folders.data()},
        {"UData", folders.udata()},
        {"temp", folders.temp()},
        {"Config", folders.config()},
        {"Settings", store.fileName()},
        {"Shipped files", folders.assetFolder()},
        {"Sounds", QFileInfo(sound).absolutePath()},
        {"Help", folders.asset(QStringLiteral("/Help/help.html"))},
        {"File types", folders.asset(QStringLiteral("/filetypes.dat"))},
    };
    for (const auto& [label, path] : lines) {
        // Each line is the label and the path, such as "Data: " followed by the folder, converted
        // to UTF-8 by toStdString(). Nothing checks that the paths exist, and the command always
        // returns ExitOk.
        io.out << label << ": " << path.toStdString() << '\n';
    }
    return ExitOk;
}

} // namespace ombrel::cli
