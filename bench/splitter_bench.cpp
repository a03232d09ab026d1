// Times splitting a large file into its two pieces and rebuilding it, against `cat` of the same
// file in the same run, and checks the peak memory of both on large inputs. Exits 1 when a
// bound is missed, 2 when the benchmark itself cannot run.

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "engine/Progress.h"
#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/FileBenchmark.h"
#include "support/TestData.h"
#include "support/Timing.h"
#include "tools/splitter/FileSplitter.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

// Split and rebuild medians may each be at most 1.5 times cat's median; with cat at 2.0 s, split
// may take up to 3.0 s.
constexpr double kMaxRatio = 1.5;
// The peak memory bound handed to checkChildPair for the split and rebuild child processes.
constexpr qint64 kMaxPeakMib = 64;
// Added to the input size to give how much memory primeMemory touches before each timed operation.
constexpr qint64 kPrimeSlack = 256 * kMib;

// Planning comes first; only a plan that prepared successfully is split, otherwise prepareSplit's
// own failure is returned unchanged.
SplitResult splitFile(const QString& input, const PieceNames& pieces) {
    SilentProgress sink;
    FileSplitter splitter(sink, neverReplace());
    SplitPlan plan;
    const SplitResult prepared = splitter.prepareSplit(input, plan);
    return prepared.done() ? splitter.split(plan, pieces) : prepared;
}

// Same order as splitFile: a failed prepareRebuild is returned as the result without a rebuild.
SplitResult rebuildFile(const PieceNames& pieces, const QString& output) {
    SilentProgress sink;
    FileSplitter splitter(sink, neverReplace());
    RebuildPlan plan;
    const SplitResult prepared = splitter.prepareRebuild(pieces, plan);
    return prepared.done() ? splitter.rebuild(plan, output) : prepared;
}

void removePieces(const PieceNames& pieces) {
    QFile::remove(pieces.chl());
    removeOutput(pieces.src());
}

// Seconds per counted round, one vector per operation, in the same order across vectors.
struct Timings {
    std::vector<double> cat;
    std::vector<double> split;
    std::vector<double> rebuild;
};

// One round: cat, split, rebuild; with verify, the rebuilt file is compared with the input.
bool timeOneRound(const QString& input, const QString& scratch, bool verify, Timings& timings) {
    if (!timedCat(input, scratch + QStringLiteral("/cat-output.dat"), false, kPrimeSlack, timings.cat)) {
        return false;
    }
    // The same piece names and rebuilt path serve both the warm-up and the timed run, so each
    // warm-up's output is removed before the timed run writes it again.
    const PieceNames pieces{scratch + QStringLiteral("/pieces")};
    const QString rebuilt = scratch + QStringLiteral("/rebuilt.dat");
    const qint64 prime = QFileInfo(input).size() + kPrimeSlack;

    // Each operation runs once untimed first, like engine_bench's restore: on a virtual machine
    // the first write into memory the guest has not used lately costs several times more, and
    // the outputs need pages beyond those cat's output took.
    const SplitResult warmUpSplit = splitFile(input, pieces);
    // Removal comes before the check, so a warm-up that failed part-way leaves no pieces behind
    // either.
    removePieces(pieces);
    if (!warmUpSplit.done()) {
        std::fprintf(stderr, "split failed: %s\n", local(warmUpSplit.error).constData());
        return false;
    }
    primeMemory(prime);
    auto start = std::chrono::steady_clock::now();
    const SplitResult split = splitFile(input, pieces);
    timings.split.push_back(secondsOf(start));
    if (!split.done()) {
        std::fprintf(stderr, "split failed: %s\n", local(split.error).constData());
        return false;
    }
    ::sync();
    const SplitResult warmUp = rebuildFile(pieces, rebuilt);
    removeOutput(rebuilt);
    if (!warmUp.done()) {
        std::fprintf(stderr, "rebuild failed: %s\n", local(warmUp.error).constData());
        // The split's pieces are cleared here too, since this early return skips the cleanup at
        // the end.
        removePieces(pieces);
        return false;
    }
    primeMemory(prime);
    start = std::chrono::steady_clock::now();
    const SplitResult rebuild = rebuildFile(pieces, rebuilt);
    timings.rebuild.push_back(secondsOf(start));
    bool ok = rebuild.done();
    if (!ok) {
        std::fprintf(stderr, "rebuild failed: %s\n", local(rebuild.error).constData());
    } else if (verify && !sameContent(input, rebuilt)) {
        std::fprintf(stderr, "the rebuilt file differs from the original\n");
        ok = false;
    }
    // Runs on every path past the rebuild, success or failure, so the next round starts from an
    // empty scratch folder.
    removeOutput(rebuilt);
    removePieces(pieces);
    return ok;
}

int runTimings(const BenchOptions& options, const QString& scratch, const QString& input) {
    const qint64 bytes = options.sizeMib * kMib;
    Timings timings;
    // Any failed round stops the timing and gives kCannotRun; the verify flag comes from
    // timeRounds.
    const bool ran = timeRounds(options.runs, timings, [&](bool verify, Timings& into) {
        return timeOneRound(input, scratch, verify, into);
    });
    if (!ran) {
        return kCannotRun;
    }
    printRow("cat", timings.cat, bytes);
    printRow("split", timings.split, bytes);
    printRow("rebuild", timings.rebuild, bytes);
    const double cat = median(timings.cat);
    const bool splitOk = printRatio("split / cat", median(timings.split), cat, kMaxRatio);
    const bool rebuildOk = printRatio("rebuild / cat", median(timings.rebuild), cat, kMaxRatio);
    std::fflush(stdout);
    return splitOk && rebuildOk ? kPassed : kBoundMissed;
}

// In a child this runs one operation and reports its output path: the SRC piece after a split, the
// rebuilt file after a rebuild. A childFile that piecesForSource does not accept as a SRC piece
// becomes a failure, and any failure returns 1.
int runChildMode(const BenchOptions& options) {
    QString output;
    SplitResult result;
    if (options.childMode == QStringLiteral("split")) {
        const PieceNames pieces{options.dir + QStringLiteral("/child-pieces")};
        result = splitFile(options.childFile, pieces);
        output = pieces.src();
    } else {
        const auto pieces = piecesForSource(options.childFile);
        output = options.dir + QStringLiteral("/child-rebuilt.dat");
        result = pieces ? rebuildFile(*pieces, output)
                        : splitFailure(SplitStatus::Failed, QStringLiteral("not a SRC piece"));
    }
    if (!result.done()) {
        std::fprintf(stderr, "%s failed: %s\n", local(options.childMode).constData(),
                     local(result.error).constData());
        return 1;
    }
    reportToParent(output);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    options.description =
        QStringLiteral("Times split and rebuild against cat of the same file and checks peak memory.");
    options.childModes = {QStringLiteral("split"), QStringLiteral("rebuild")};
    FileBenchmarkSteps steps;
    steps.timeRuns = runTimings;
    // Peak memory is measured by running split and then rebuild in child processes; the callback
    // deletes the pieces found from the SRC piece path.
    steps.checkMemory = [](const QString& scratch, const QString& input) {
        return checkChildPair(
            QStringLiteral("split"), QStringLiteral("rebuild"), scratch, input,
            [](const QString& srcPiece) { removePieces(*piecesForSource(srcPiece)); }, kMaxPeakMib);
    };
    steps.runChildMode = runChildMode;
    return fileBenchmarkMain("splitter_bench", options, steps);
}
