// Times protect and restore of one large file against `cat` of the same file in the same run,
// and checks the peak memory of both operations on large inputs. Exits 1 when a bound is
// missed, 2 when the benchmark itself cannot run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/EngineRuns.h"
#include "support/TestData.h"
#include "support/Timing.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr double kMaxRatio = 1.5;
constexpr qint64 kMaxPeakMib = 64;
// Fresh memory touched before each timed run, beyond the size of the file it writes.
constexpr qint64 kPrimeSlack = 256 * kMib;

struct Timings {
    std::vector<double> cat;
    std::vector<double> catSynced;
    std::vector<double> protect;
    std::vector<double> restore;
};

// One round: cat, cat with a flush, protect, restore; with verify, the restored file is compared
// with the input.
bool timeOneRound(EngineRuns& engine, const QString& input, const QString& scratch, bool verify,
                  Timings& timings) {
    const QString catOutput = scratch + QStringLiteral("/cat-output.dat");
    if (!timedCat(input, catOutput, false, kPrimeSlack, timings.cat) ||
        !timedCat(input, catOutput, true, kPrimeSlack, timings.catSynced)) {
        return false;
    }

    const qint64 prime = QFileInfo(input).size() + kPrimeSlack;
    primeMemory(prime);
    auto start = std::chrono::steady_clock::now();
    const OperationResult protectedFile = engine.protect(input);
    timings.protect.push_back(secondsOf(start));
    if (!protectedFile.done()) {
        std::fprintf(stderr, "protect failed: %s\n", local(protectedFile.error).constData());
        return false;
    }

    // Like every other timed run, restore starts with no write-back pending from the one before,
    // and after one untimed restore of the same file: on a virtual machine the first write into
    // memory the guest has not used yet costs several times more, and cat never pays that.
    ::sync();
    const OperationResult warmUp = engine.restore(protectedFile.outputPath);
    if (warmUp.done()) {
        removeOutput(warmUp.outputPath);
    }
    primeMemory(prime);
    start = std::chrono::steady_clock::now();
    const OperationResult restored = engine.restore(protectedFile.outputPath);
    timings.restore.push_back(secondsOf(start));
    bool ok = restored.done();
    if (!ok) {
        std::fprintf(stderr, "restore failed: %s\n", local(restored.error).constData());
    } else if (verify && !sameContent(input, restored.outputPath)) {
        std::fprintf(stderr, "the restored file differs from the original\n");
        ok = false;
    }
    removeOutput(restored.outputPath);
    removeOutput(protectedFile.outputPath);
    return ok;
}

int runTimings(const BenchOptions& options, const QString& scratch, const QString& input) {
    const qint64 bytes = options.sizeMib * kMib;
    std::printf("Timing: %lld MiB input, median of %d runs, warm page cache\n",
                static_cast<long long>(options.sizeMib), options.runs);
    std::fflush(stdout);
    EngineRuns engine(scratch);
    // A first round, not counted, settles the disk's allocation and checks the restored bytes.
    Timings warmUpRound;
    if (!timeOneRound(engine, input, scratch, true, warmUpRound)) {
        return kCannotRun;
    }
    Timings timings;
    for (int run = 0; run < options.runs; ++run) {
        if (!timeOneRound(engine, input, scratch, false, timings)) {
            return kCannotRun;
        }
    }
    printRow("cat", timings.cat, bytes);
    printRow("cat + fdatasync (ref.)", timings.catSynced, bytes);
    printRow("protect", timings.protect, bytes);
    printRow("restore", timings.restore, bytes);
    const double cat = median(timings.cat);
    const bool protectOk = printRatio("protect / cat", median(timings.protect), cat, kMaxRatio);
    const bool restoreOk = printRatio("restore / cat", median(timings.restore), cat, kMaxRatio);
    std::printf("  %-22s %8.2f   (reference only)\n", "protect / cat+fdatasync",
                median(timings.protect) / median(timings.catSynced));
    std::fflush(stdout);
    return protectOk && restoreOk ? kPassed : kBoundMissed;
}

int checkMemory(qint64 sizeMib, const QString& scratch, const QString& input, bool inputReady) {
    std::printf("Peak memory: %lld MiB input, each operation in its own process\n",
                static_cast<long long>(sizeMib));
    std::fflush(stdout);
    if (!inputReady && !writeTestFile(input, sizeMib * kMib)) {
        return kCannotRun;
    }
    QString protectedFile;
    const ChildRun protect = runOperationChild(QStringLiteral("protect"), input, scratch, protectedFile);
    if (!protect.succeeded() || protectedFile.isEmpty()) {
        std::fprintf(stderr, "protect in a child process failed\n");
        return kCannotRun;
    }
    QString restoredFile;
    const ChildRun restore =
        runOperationChild(QStringLiteral("restore"), protectedFile, scratch, restoredFile);
    const bool restoredOk =
        restore.succeeded() && !restoredFile.isEmpty() && sameContent(input, restoredFile);
    removeOutput(protectedFile);
    if (!restoredFile.isEmpty()) {
        removeOutput(restoredFile);
    }
    if (!restoredOk) {
        std::fprintf(stderr, "restore in a child process failed or gave different bytes\n");
        return kCannotRun;
    }
    const bool protectOk = printPeak("protect", protect, kMaxPeakMib);
    const bool restoreOk = printPeak("restore", restore, kMaxPeakMib);
    std::printf("  %-22s %8.3f s / %.3f s (process start included)\n", "protect / restore time",
                protect.seconds, restore.seconds);
    std::fflush(stdout);
    return protectOk && restoreOk ? kPassed : kBoundMissed;
}

int runChildMode(const BenchOptions& options) {
    isolateSettings(options.dir);
    EngineRuns engine(options.dir);
    const bool protecting = options.childMode == QStringLiteral("protect");
    const OperationResult result =
        protecting ? engine.protect(options.childFile) : engine.restore(options.childFile);
    if (!result.done()) {
        std::fprintf(stderr, "%s failed: %s\n", local(options.childMode).constData(),
                     local(result.error).constData());
        return 1;
    }
    std::printf("%s\n%lld\n", local(result.outputPath).constData(), static_cast<long long>(ownPeakRss()));
    return 0;
}

QString scratchParent(const BenchOptions& options) {
    return options.dir.isEmpty() ? QDir::tempPath() : options.dir;
}

bool enoughRoom(const BenchOptions& options, const QString& parent) {
    qint64 largest = options.timing ? options.sizeMib : 0;
    if (options.memory) {
        for (const qint64 size : options.memorySizesMib) {
            largest = std::max(largest, size);
        }
    }
    // Input, protected file and restored file at once, and some slack.
    const qint64 needed = (3 * largest + 256) * kMib;
    const qint64 available = freeBytes(parent);
    if (available < needed) {
        std::fprintf(stderr, "%s has %lld MiB free; the benchmark needs %lld MiB\n",
                     local(parent).constData(), static_cast<long long>(available / kMib),
                     static_cast<long long>(needed / kMib));
        return false;
    }
    return true;
}

int runBenchmark(const BenchOptions& options) {
    const QString parent = scratchParent(options);
    if (!enoughRoom(options, parent)) {
        return kCannotRun;
    }
    QTemporaryDir scratchDir(parent + QStringLiteral("/ombrel-bench-XXXXXX"));
    if (!scratchDir.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder in %s\n", local(parent).constData());
        return kCannotRun;
    }
    const QString scratch = scratchDir.path();
    isolateSettings(scratch);
    std::printf("Scratch folder: %s\n", local(scratch).constData());

    const QString input = scratch + QStringLiteral("/bench-input.dat");
    qint64 inputMib = 0;
    int outcome = kPassed;
    if (options.timing) {
        const auto start = std::chrono::steady_clock::now();
        if (!writeTestFile(input, options.sizeMib * kMib) || !warmUp(input)) {
            return kCannotRun;
        }
        inputMib = options.sizeMib;
        std::printf("Test file written and read once in %.1f s\n", secondsOf(start));
        outcome = std::max(outcome, runTimings(options, scratch, input));
    }
    if (options.memory) {
        for (const qint64 sizeMib : options.memorySizesMib) {
            const bool ready = sizeMib == inputMib;
            if (!ready) {
                QFile::remove(input);
                inputMib = sizeMib;
            }
            outcome = std::max(outcome, checkMemory(sizeMib, scratch, input, ready));
            if (outcome == kCannotRun) {
                break;
            }
        }
    }
    std::printf("%s\n", outcome == kPassed        ? "PASS"
                        : outcome == kBoundMissed ? "FAIL: a bound was missed"
                                                  : "ERROR: the benchmark could not run");
    return outcome;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    QString error;
    if (!parseBenchOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "engine_bench: %s\n", local(error).constData());
        return kCannotRun;
    }
    if (!options.childMode.isEmpty()) {
        return runChildMode(options);
    }
    return runBenchmark(options);
}
