/*
 * Drives a file benchmark: fileBenchmarkMain parses the command line and either hands a child mode
 * to steps.runChildMode or runs the whole benchmark. runFileBenchmark checks free space, makes a
 * temporary scratch folder, writes the input, runs the timings and then the peak memory check for
 * each listed size. Step results are combined with std::max, so the largest code seen is what
 * printVerdict gets.
 */
#include "support/FileBenchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/CommonOptions.h"
#include "support/TestData.h"
#include "support/Timing.h"

namespace ombrel::bench {
namespace {

bool enoughRoom(const BenchOptions& options, const QString& parent) {
    // Only the sizes of enabled parts count; with timing and memory both off, largest stays 0 and
    // 256 MiB is still required.
    qint64 largest = options.timing ? options.sizeMib : 0;
    if (options.memory) {
        for (const qint64 size : options.memorySizesMib) {
            largest = std::max(largest, size);
        }
    }
    // The input and the operations' outputs at once, and some slack.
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

} // namespace

int fileBenchmarkMain(const char* name, BenchOptions& options, const FileBenchmarkSteps& steps) {
    QString error;
    if (!parseBenchOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "%s: %s\n", name, local(error).constData());
        return kCannotRun;
    }
    if (!options.childMode.isEmpty()) {
        return steps.runChildMode(options);
    }
    return runFileBenchmark(options, steps);
}

int runFileBenchmark(const BenchOptions& options, const FileBenchmarkSteps& steps) {
    const QString parent = scratchParent(options.dir);
    if (!enoughRoom(options, parent)) {
        return kCannotRun;
    }
    // QTemporaryDir replaces the X's with a unique name and removes the folder with its contents
    // when it goes out of scope, including on the early returns below.
    QTemporaryDir scratchDir(parent + QStringLiteral("/ombrel-bench-XXXXXX"));
    if (!scratchDir.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder in %s\n", local(parent).constData());
        return kCannotRun;
    }
    const QString scratch = scratchDir.path();
    // Runs before anything is written, so the settings location points into scratch before any
    // step uses it.
    if (steps.prepareScratch) {
        steps.prepareScratch(scratch);
    }
    std::printf("Scratch folder: %s\n", local(scratch).constData());

    const QString input = scratch + QStringLiteral("/bench-input.dat");
    // Tracks the size the input file now has; 0 means no input written yet.
    qint64 inputMib = 0;
    int outcome = kPassed;
    if (options.timing) {
        const auto start = std::chrono::steady_clock::now();
        if (!writeTestFile(input, options.sizeMib * kMib) || !warmUp(input)) {
            return kCannotRun;
        }
        inputMib = options.sizeMib;
        std::printf("Test file written and read once in %.1f s\n", secondsOf(start));
        std::printf("Timing: %lld MiB input, median of %d runs, warm page cache\n",
                    static_cast<long long>(options.sizeMib), options.runs);
        std::fflush(stdout);
        outcome = std::max(outcome, steps.timeRuns(options, scratch, input));
    }
    if (options.memory) {
        for (const qint64 sizeMib : options.memorySizesMib) {
            std::printf("Peak memory: %lld MiB input, each operation in its own process\n",
                        static_cast<long long>(sizeMib));
            std::fflush(stdout);
            // The input is rewritten only for a new size; with the defaults the 1024 MiB file from
            // the timings is reused and only the 3072 MiB one is written.
            if (sizeMib != inputMib) {
                QFile::remove(input);
                inputMib = sizeMib;
                if (!writeTestFile(input, sizeMib * kMib)) {
                    outcome = kCannotRun;
                    break;
                }
            }
            outcome = std::max(outcome, steps.checkMemory(scratch, input));
            // A failure to run stops the remaining sizes; a missed bound does not.
            if (outcome == kCannotRun) {
                break;
            }
        }
    }
    return printVerdict(outcome);
}

int checkChildPair(const QString& first, const QString& second, const QString& scratch, const QString& input,
                   const std::function<void(const QString&)>& removeFirstOutput, qint64 maxPeakMib) {
    QString firstOutput;
    const ChildRun firstRun = runOperationChild(first, input, scratch, firstOutput);
    // Without the first output there is nothing to restore, so the second child is not started.
    if (!firstRun.succeeded() || firstOutput.isEmpty()) {
        std::fprintf(stderr, "%s in a child process failed\n", local(first).constData());
        return kCannotRun;
    }
    QString secondOutput;
    const ChildRun secondRun = runOperationChild(second, firstOutput, scratch, secondOutput);
    const bool secondOk =
        secondRun.succeeded() && !secondOutput.isEmpty() && sameContent(input, secondOutput);
    // Both outputs are removed before the result is judged, so a failed comparison still leaves
    // the scratch folder clear for the next size.
    removeFirstOutput(firstOutput);
    if (!secondOutput.isEmpty()) {
        removeOutput(secondOutput);
    }
    if (!secondOk) {
        std::fprintf(stderr, "%s in a child process failed or gave different bytes\n",
                     local(second).constData());
        return kCannotRun;
    }
    return printPeakPair(local(first).constData(), firstRun, local(second).constData(), secondRun,
                         maxPeakMib);
}

int printPeakPair(const char* firstName, const ChildRun& first, const char* secondName,
                  const ChildRun& second, qint64 maxPeakMib) {
    // Both peaks are printed before they are combined, so a miss by the first still shows the
    // second's figure.
    const bool firstOk = printPeak(firstName, first, maxPeakMib);
    const bool secondOk = printPeak(secondName, second, maxPeakMib);
    const QByteArray both = QByteArray(firstName) + " / " + secondName + " time";
    std::printf("  %-22s %8.3f s / %.3f s (process start included)\n", both.constData(), first.seconds,
                second.seconds);
    std::fflush(stdout);
    return firstOk && secondOk ? kPassed : kBoundMissed;
}

} // namespace ombrel::bench
