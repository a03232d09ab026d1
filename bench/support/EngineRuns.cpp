/*
 * Runs the protect and restore engines against a program folder and settings kept inside the
 * scratch area, and supplies the steps and child entry that fileBenchmarkMain uses. A child first
 * points settings at the scratch folder, then builds an EngineRuns, runs one operation and prints
 * its output path for the parent.
 */
#include "support/EngineRuns.h"

#include <cstdio>

#include <QDir>

#include "engine/Progress.h"
#include "engine/ProtectEngine.h"
#include "engine/RestoreEngine.h"
#include "engine/SourceFile.h"
#include "platform/SystemClock.h"
#include "settings/SettingsStore.h"
#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/Timing.h"

namespace ombrel::bench {
namespace {

const QString kProtectedExtension = QStringLiteral("zor");

// Protect and restore use the same fixed key, so restore can open what protect wrote.
KeyRequest benchKey() {
    KeyRequest key;
    key.password = QStringLiteral("bench-password");
    key.level = SecurityLevel::High;
    return key;
}

OperationResult notLoaded(const SourceLoad& load) {
    OperationResult result;
    result.status = OperationStatus::Failed;
    result.error = load.error();
    return result;
}

} // namespace

void isolateSettings(const QString& scratch) {
    const QString config = scratch + QStringLiteral("/config");
    QDir().mkpath(config);
    // Set in the environment, so processes spawned afterwards inherit it too.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
}

// mkpath creates the root and any missing parents before createFolders fills it; the store is
// built last, once the environment set by isolateSettings is in place.
EngineRuns::EngineRuns(const QString& scratch) : folders_(scratch + QStringLiteral("/program")) {
    QDir().mkpath(folders_.root());
    folders_.createFolders();
    store_ = std::make_unique<SettingsStore>();
}

EngineRuns::~EngineRuns() = default;

OperationResult EngineRuns::protect(const QString& input) {
    const SourceLoad load = loadCurrentFile(input, kProtectedExtension);
    if (!load.ok()) {
        return notLoaded(load);
    }
    ProtectRequest request;
    request.source = load.value();
    request.key = benchKey();
    request.live.defExt = kProtectedExtension;
    request.live.defFnm = QStringLiteral("bench");
    request.live.prsrvName = false;
    request.recorderOn = false;
    // strong is read on each call, so setting it after construction, as runEngineChild does, takes
    // effect.
    request.strongRequested = strong;
    SilentProgress sink;
    return protectCurrentFile(request, folders_, *store_, sink, SystemClock());
}

OperationResult EngineRuns::restore(const QString& protectedFile) {
    const SourceLoad load = loadCurrentFile(protectedFile, kProtectedExtension);
    if (!load.ok()) {
        return notLoaded(load);
    }
    RestoreRequest request;
    request.source = load.value();
    request.key = benchKey();
    const QString folder = folders_.udata();
    // The lambda copies the folder path; for extension "dat" it answers the UData folder plus
    // "/restored.dat".
    request.chooseTarget = [folder](const QString& extension) -> QString {
        return folder + QStringLiteral("/restored.") + extension;
    };
    request.existingTarget = Existing::Keep;
    SilentProgress sink;
    return restoreCurrentFile(request, sink, SystemClock());
}

FileBenchmarkSteps
engineBenchmarkSteps(bool strong, qint64 maxPeakMib,
                     std::function<int(const BenchOptions&, const QString&, const QString&)> timeRuns) {
    FileBenchmarkSteps steps;
    // The settings store lives in the scratch folder, never in the user's own.
    steps.prepareScratch = isolateSettings;
    steps.timeRuns = std::move(timeRuns);
    // Protects the input in one child, restores that output in a second child, and bounds both
    // peaks by maxPeakMib.
    steps.checkMemory = [maxPeakMib](const QString& scratch, const QString& input) {
        return checkChildPair(QStringLiteral("protect"), QStringLiteral("restore"), scratch, input,
                              removeOutput, maxPeakMib);
    };
    steps.runChildMode = [strong](const BenchOptions& child) { return runEngineChild(child, strong); };
    return steps;
}

int runEngineChild(const BenchOptions& options, bool strong) {
    isolateSettings(options.dir);
    EngineRuns engine(options.dir);
    engine.strong = strong;
    // Any mode other than "protect" restores; parseBenchOptions has already limited the mode to
    // childModes.
    const bool protecting = options.childMode == QStringLiteral("protect");
    const OperationResult result =
        protecting ? engine.protect(options.childFile) : engine.restore(options.childFile);
    // Exit code 1 with nothing on stdout makes the parent treat the run as failed.
    if (!result.done()) {
        std::fprintf(stderr, "%s failed: %s\n", local(options.childMode).constData(),
                     local(result.error).constData());
        return 1;
    }
    reportToParent(result.outputPath);
    return 0;
}

} // namespace ombrel::bench
