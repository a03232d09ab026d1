// Times protect and restore of one large file against `cat` of the same file in the same run,
// and checks the peak memory of both operations on large inputs. Exits 1 when a bound is
// missed, 2 when the benchmark itself cannot run.

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>

#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/EngineRuns.h"
#include "support/FileBenchmark.h"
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
    EngineRuns engine(scratch);
    Timings timings;
    const bool ran = timeRounds(options.runs, timings, [&](bool verify, Timings& into) {
        return timeOneRound(engine, input, scratch, verify, into);
    });
    if (!ran) {
        return kCannotRun;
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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    return fileBenchmarkMain("engine_bench", options, engineBenchmarkSteps(false, kMaxPeakMib, runTimings));
}
