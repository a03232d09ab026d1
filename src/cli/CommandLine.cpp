#include "cli/CommandLine.h"

#include <iostream>
#include <memory>
#include <unistd.h>

#include <QCoreApplication>

#include "cli/CliIo.h"
#include "cli/Command.h"
#include "cli/CommandLineRun.h"
#include "cli/CommandList.h"
#include "cli/StandardDescriptors.h"

namespace ombrel::cli {

PreparedCommand prepareCommand(const QStringList& arguments, CliIo& io) {
    PreparedCommand prepared;
    if (arguments.isEmpty()) {
        printError(io, QStringLiteral("no command given"));
        io.err << usageText().toStdString();
        prepared.status = ExitUsage;
        return prepared;
    }
    const QString& first = arguments.first();
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        io.out << generalHelpText().toStdString();
        return prepared;
    }
    if (first == QStringLiteral("--version")) {
        io.out << "ombrel " OMBREL_VERSION "\n";
        return prepared;
    }
    prepared.command = commandNamed(first);
    if (!prepared.command) {
        printError(io, QStringLiteral("unknown command '%1'").arg(first));
        io.err << usageText().toStdString();
        prepared.status = ExitUsage;
        return prepared;
    }
    if (const auto status = prepared.command->prepare(arguments.mid(1), io)) {
        prepared.command.reset();
        prepared.status = *status;
    }
    return prepared;
}

int runCli(const QStringList& arguments, CliIo& io) {
    PreparedCommand prepared = prepareCommand(arguments, io);
    return prepared.command ? prepared.command->run(io) : prepared.status;
}

int runCommandLine(int argc, char** argv, const StandardDescriptors& descriptors) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CliIo io{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    io.inWasClosed = descriptors.inWasClosed;
    // The password is read before the application object opens descriptors of its own.
    PreparedCommand prepared = prepareCommand(arguments, io);
    if (!prepared.command) {
        return prepared.status;
    }
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return prepared.command->run(io);
}

} // namespace ombrel::cli
