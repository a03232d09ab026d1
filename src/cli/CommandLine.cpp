#include "cli/CommandLine.h"

#include <iostream>
#include <memory>
#include <unistd.h>

#include <QCoreApplication>

#include "cli/CliIo.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CommandLineRun.h"
#include "cli/TerminalProgress.h"
#include "engine/SecureBytes.h"

namespace ombrel::cli {

int runCli(const QStringList& arguments, CliIo& io) {
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.ok()) {
        printError(io, parsed.error);
        io.err << usageText().toStdString();
        return ExitUsage;
    }
    const CliOptions& options = parsed.options;
    CliSession session;
    if (const auto status = prepareSession(session, options, io)) {
        wipe(session.key.password);
        return *status;
    }
    TerminalProgress progress(io);
    const int status = runOverFiles(options.files, progress, [&](const QString& path) {
        return options.command == Command::Protect ? protectOne(session, path, io, progress)
                                                   : restoreOne(session, options, path, io, progress);
    });
    wipe(session.key.password);
    return status;
}

int runCommandLine(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CliIo io{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1};
    return runCli(arguments, io);
}

} // namespace ombrel::cli
