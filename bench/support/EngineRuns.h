#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "engine/Operation.h"
#include "settings/ProgramFolders.h"
#include "support/FileBenchmark.h"

namespace ombrel {
class SettingsStore;
}

namespace ombrel::bench {

// Points the per-user settings at a folder of the scratch area. Must run before any
// SettingsStore exists, so that a benchmark never touches the user's own settings.
void isolateSettings(const QString& scratch);

// A program folder and settings store inside the scratch area, and the two operations run
// with a fixed password at level "High".
class EngineRuns {
public:
    explicit EngineRuns(const QString& scratch);
    ~EngineRuns();
    EngineRuns(const EngineRuns&) = delete;
    EngineRuns& operator=(const EngineRuns&) = delete;

    // Protects input into the Data folder; the result names the protected file.
    OperationResult protect(const QString& input);
    // Restores a protected file into the UData folder as "restored.<extension>".
    OperationResult restore(const QString& protectedFile);

    const ProgramFolders& folders() const { return folders_; }

    // Protect in the strong format (restore finds the format by itself).
    bool strong = false;

private:
    ProgramFolders folders_;
    std::unique_ptr<SettingsStore> store_;
};

// The steps of a protect-and-restore benchmark around its own timings: settings kept in the
// scratch folder, both operations' peak memory checked against maxPeakMib in child processes.
FileBenchmarkSteps
engineBenchmarkSteps(bool strong, qint64 maxPeakMib,
                     std::function<int(const BenchOptions&, const QString&, const QString&)> timeRuns);

// The child side of a timed run: protects or restores options.childFile as options.childMode
// says, in the given format, and reports the output to the parent. Answers the exit code.
int runEngineChild(const BenchOptions& options, bool strong);

} // namespace ombrel::bench
