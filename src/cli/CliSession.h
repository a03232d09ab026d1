#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cli/CliOptions.h"
#include "engine/EncodingKey.h"
#include "settings/LiveSettings.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace ombrel::cli {

struct CliIo;
class TerminalProgress;

// What one command-line run works with: the same folders, store and settings as the
// window, and the key chosen by the options.
struct CliSession {
    CliSession();

    ProgramFolders folders;
    SettingsStore store;
    LiveSettings live;
    KeyRequest key;
};

enum ExitStatus { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Prepares the store and folders, reads the settings and builds the key request from the
// options and standard input. Prints the problem and returns a usage or failure status
// when the run cannot start.
std::optional<ExitStatus> prepareSession(CliSession& session, const CliOptions& options, CliIo& io);

// One file's work; false when it failed.
bool protectOne(CliSession& session, const QString& path, CliIo& io, TerminalProgress& progress);
bool restoreOne(CliSession& session, const CliOptions& options, const QString& path, CliIo& io,
                TerminalProgress& progress);

// Runs the step over every file between the run's header and "----- Done -----" lines;
// an interrupt stops before the next file.
int runOverFiles(const QStringList& files, TerminalProgress& progress,
                 const std::function<bool(const QString&)>& step);

void printError(CliIo& io, const QString& message);

} // namespace ombrel::cli
