#pragma once

#include <chrono>
#include <vector>

#include <QByteArray>
#include <QString>

#include "support/ChildProcess.h"

namespace ombrel::bench {

constexpr qint64 kMib = 1024 * 1024;

// Exit statuses every benchmark shares.
constexpr int kPassed = 0;
constexpr int kBoundMissed = 1;
constexpr int kCannotRun = 2;

// Prints PASS, FAIL or ERROR for an exit status and returns it.
int printVerdict(int outcome);

inline QByteArray local(const QString& text) {
    return text.toLocal8Bit();
}

double median(std::vector<double> values);
double secondsOf(std::chrono::steady_clock::time_point start);

// Whether two files hold the same bytes (cmp).
bool sameContent(const QString& a, const QString& b);

// Removes an output and lets the disk settle, so that no run pays for an earlier one's write-back.
void removeOutput(const QString& path);

// Times `cat input > output` (with synced, followed by `sync -d output`) after priming memory
// for the input's size plus primeSlack, and removes the output.
bool timedCat(const QString& input, const QString& output, bool synced, qint64 primeSlack,
              std::vector<double>& seconds);

// "  name   median s   MiB/s   runs: ..."
void printRow(const char* name, const std::vector<double>& seconds, qint64 bytes);
// Prints value / cat against its bound; true when within it.
bool printRatio(const char* name, double value, double cat, double maxRatio);
// Prints a child's peak resident set against its bound; true when within it.
bool printPeak(const char* name, const ChildRun& run, qint64 maxPeakMib);

} // namespace ombrel::bench
