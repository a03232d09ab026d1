// Times splitting a large file into its two pieces and rebuilding it, against `cat` of the same
// file in the same run, and checks the peak memory of both on large inputs. Exits 1 when a
// bound is missed, 2 when the benchmark itself cannot run.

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

#include "engine/Progress.h"
#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/TestData.h"
#include "support/Timing.h"
#include "tools/splitter/FileSplitter.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr double kMaxRatio = 1.5;
constexpr qint64 kMaxPeakMib = 64;
constexpr qint64 kPrimeSlack = 256 * kMib;

SplitResult splitFile(const QString& input, const PieceNames& pieces) {
    SilentProgress sink;
    FileSplitter splitter(sink, neverReplace());
    SplitPlan plan;
    const SplitResult prepared = splitter.prepareSplit(input, plan);
    return prepared.done() ? splitter.split(plan, pieces) : prepared;
}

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
    const PieceNames pieces{scratch + QStringLiteral("/pieces")};
    const QString rebuilt = scratch + QStringLiteral("/rebuilt.dat");
    const qint64 prime = QFileInfo(input).size() + kPrimeSlack;

    // Each operation runs once untimed first, like engine_bench's restore: on a virtual machine
    // the first write into memory the guest has not used lately costs several times more, and
    // the outputs need pages beyond those cat's output took.
    const SplitResult warmUpSplit = splitFile(input, pieces);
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
    removeOutput(rebuilt);
    removePieces(pieces);
    return ok;
}

int runTimings(const BenchOptions& options, const QString& scratch, const QString& input) {
    const qint64 bytes = options.sizeMib * kMib;
    std::printf("Timing: %lld MiB input, median of %d runs, warm page cache\n",
                static_cast<long long>(options.sizeMib), options.runs);
    std::fflush(stdout);
    // A first round, not counted, settles the disk's allocation and checks the rebuilt bytes.
    Timings warmUpRound;
    if (!timeOneRound(input, scratch, true, warmUpRound)) {
        return kCannotRun;
    }
    Timings timings;
    for (int run = 0; run < options.runs; ++run) {
        if (!timeOneRound(input, scratch, false, timings)) {
            return kCannotRun;
        }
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

int checkMemory(qint64 sizeMib, const QString& scratch, const QString& input, bool inputReady) {
    std::printf("Peak memory: %lld MiB input, each operation in its own process\n",
                static_cast<long long>(sizeMib));
    std::fflush(stdout);
    if (!inputReady && !writeTestFile(input, sizeMib * kMib)) {
        return kCannotRun;
    }
    QString srcPiece;
    const ChildRun split = runOperationChild(QStringLiteral("split"), input, scratch, srcPiece);
    if (!split.succeeded() || srcPiece.isEmpty()) {
        std::fprintf(stderr, "split in a child process failed\n");
        return kCannotRun;
    }
    QString rebuilt;
    const ChildRun rebuild = runOperationChild(QStringLiteral("rebuild"), srcPiece, scratch, rebuilt);
    const bool rebuiltOk = rebuild.succeeded() && !rebuilt.isEmpty() && sameContent(input, rebuilt);
    removePieces(*piecesForSource(srcPiece));
    if (!rebuilt.isEmpty()) {
        removeOutput(rebuilt);
    }
    if (!rebuiltOk) {
        std::fprintf(stderr, "rebuild in a child process failed or gave different bytes\n");
        return kCannotRun;
    }
    const bool splitOk = printPeak("split", split, kMaxPeakMib);
    const bool rebuildOk = printPeak("rebuild", rebuild, kMaxPeakMib);
    std::printf("  %-22s %8.3f s / %.3f s (process start included)\n", "split / rebuild time", split.seconds,
                rebuild.seconds);
    std::fflush(stdout);
    return splitOk && rebuildOk ? kPassed : kBoundMissed;
}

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
    std::printf("%s\n%lld\n", local(output).constData(), static_cast<long long>(ownPeakRss()));
    return 0;
}

bool enoughRoom(const BenchOptions& options, const QString& parent) {
    qint64 largest = options.timing ? options.sizeMib : 0;
    if (options.memory) {
        for (const qint64 size : options.memorySizesMib) {
            largest = std::max(largest, size);
        }
    }
    // Input, the two pieces and the rebuilt file at once, and some slack.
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
    const QString parent = options.dir.isEmpty() ? QDir::tempPath() : options.dir;
    if (!enoughRoom(options, parent)) {
        return kCannotRun;
    }
    QTemporaryDir scratchDir(parent + QStringLiteral("/ombrel-bench-XXXXXX"));
    if (!scratchDir.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder in %s\n", local(parent).constData());
        return kCannotRun;
    }
    const QString scratch = scratchDir.path();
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
    options.description =
        QStringLiteral("Times split and rebuild against cat of the same file and checks peak memory.");
    options.childModes = {QStringLiteral("split"), QStringLiteral("rebuild")};
    QString error;
    if (!parseBenchOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "splitter_bench: %s\n", local(error).constData());
        return kCannotRun;
    }
    if (!options.childMode.isEmpty()) {
        return runChildMode(options);
    }
    return runBenchmark(options);
}
