#pragma once

#include <functional>

#include <QString>

#include "support/BenchOptions.h"
#include "support/ChildProcess.h"

namespace ombrel::bench {

// What a benchmark of two operations on one large file measures; the run around it (scratch
// folder, test file, the sizes of the memory check, the verdict) is runFileBenchmark's.
struct FileBenchmarkSteps {
    // Optional: readies the scratch folder before anything runs in it.
    std::function<void(const QString& scratch)> prepareScratch;
    // Times the operations on input, already written and read once; returns an exit status.
    std::function<int(const BenchOptions& options, const QString& scratch, const QString& input)> timeRuns;
    // Checks the peak memory of the operations on input, written at the size being checked.
    std::function<int(const QString& scratch, const QString& input)> checkMemory;
    // Runs options.childMode on options.childFile in a child started by checkChildPair.
    std::function<int(const BenchOptions& options)> runChildMode;
};

// A file benchmark's main: parses the command line into options (its complaint goes to stderr
// after name), then runs as a child or the whole benchmark; returns the exit status.
int fileBenchmarkMain(const char* name, BenchOptions& options, const FileBenchmarkSteps& steps);

// Makes the scratch folder, writes the test file, runs the timings and the memory check at
// each size the options ask for, and prints PASS, FAIL or ERROR; returns the exit status.
int runFileBenchmark(const BenchOptions& options, const FileBenchmarkSteps& steps);

// round(verify, into) times one round into a set of timings. A first round, not counted, settles
// the disk's allocation and checks the output bytes (verify); then `runs` rounds fill timings.
template <typename Timings, typename Round> bool timeRounds(int runs, Timings& timings, Round round) {
    Timings uncounted;
    if (!round(true, uncounted)) {
        return false;
    }
    for (int run = 0; run < runs; ++run) {
        if (!round(false, timings)) {
            return false;
        }
    }
    return true;
}

// Runs `first` on input in a child of this program, then `second` on what it wrote in another,
// checks that the second gives back input's bytes and prints both peaks against maxPeakMib.
// removeFirstOutput takes away what the first wrote. Returns an exit status.
int checkChildPair(const QString& first, const QString& second, const QString& scratch, const QString& input,
                   const std::function<void(const QString&)>& removeFirstOutput, qint64 maxPeakMib);

// Prints both children's peaks against maxPeakMib and their times; kPassed when both are within.
int printPeakPair(const char* firstName, const ChildRun& first, const char* secondName,
                  const ChildRun& second, qint64 maxPeakMib);

} // namespace ombrel::bench
