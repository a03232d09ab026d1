#include "cli/CommandLine.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "cli/ByteNames.h"
#include "cli/CliIo.h"
#include "cli/Command.h"
#include "cli/CommandLineRun.h"
#include "cli/CommandList.h"
#include "cli/PathsCommand.h"
#include "cli/StandardDescriptors.h"

namespace ombrel::cli {

CommandChoice chooseCommand(const QStringList& arguments, CliIo& io) {
    CommandChoice choice;
    if (arguments.isEmpty()) {
        printError(io, QStringLiteral("no command given"));
        io.err << usageText().toStdString();
        choice.status = ExitUsage;
        return choice;
    }
    const QString& first = arguments.first();
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        io.out << generalHelpText().toStdString();
        return choice;
    }
    if (first == QStringLiteral("--version")) {
        io.out << "ombrel " OMBREL_VERSION "\n";
        return choice;
    }
    if (first == QStringLiteral("--paths")) {
        choice.command = std::make_unique<PathsCommand>();
        return choice;
    }
    choice.command = commandNamed(first);
    if (!choice.command) {
        printError(io, QStringLiteral("unknown command '%1'").arg(first));
        io.err << usageText().toStdString();
        choice.status = ExitUsage;
    }
    return choice;
}

int runCli(const QStringList& arguments, CliIo& io) {
    const CommandChoice choice = chooseCommand(arguments, io);
    return choice.command ? choice.command->execute(arguments.mid(1), io) : choice.status;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Protect and restore write only into the program's folders, so their files may be
    // reached through a stand-in link; commands that write beside their input may not.
    const bool standIns = argc > 1 && (qstrcmp(argv[1], "protect") == 0 || qstrcmp(argv[1], "restore") == 0);
    for (int i = 1; i < argc; ++i) {
        arguments << (standIns ? argumentPath(argv[i]) : QFile::decodeName(argv[i]));
    }
    return arguments;
}

bool opensWindow(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return true;
    }
    // A file manager hands over files; an option, a command or a mistyped command word is
    // the command line's, which reports what it does not know.
    const QString& first = arguments.first();
    return !first.startsWith(QLatin1Char('-')) && !commandNamed(first) && QFileInfo(first).isFile();
}

int runCommandLine(int argc, char** argv, const StandardDescriptors& descriptors) {
    // A closed output pipe makes the write fail, which ends the run cleanly, instead of
    // killing the program half-way through a file.
    std::signal(SIGPIPE, SIG_IGN);
    const QStringList arguments = argumentsOf(argc, argv);
    CliIo io{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    io.inWasClosed = descriptors.inWasClosed;
    const CommandChoice choice = chooseCommand(arguments, io);
    if (!choice.command) {
        return choice.status;
    }
    // The password is read before the application object opens descriptors of its own.
    if (const auto status = choice.command->prepare(arguments.mid(1), io)) {
        return *status;
    }
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return choice.command->run(io);
}

} // namespace ombrel::cli
