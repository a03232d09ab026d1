/*
 * Holds the helpers that benchmarks share: printing the verdict, taking medians and elapsed
 * seconds, comparing files through cmp, and timing a cat baseline through a shell. It also prints
 * result rows to stdout. The printing checks return whether a bound held, so that callers can fold
 * them into the exit status.
 */
#include "support/Timing.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "support/TestData.h"

namespace ombrel::bench {

int printVerdict(int outcome) {
    std::printf("%s\n", outcome == kPassed        ? "PASS"
                        : outcome == kBoundMissed ? "FAIL: a bound was missed"
                                                  : "ERROR: the benchmark could not run");
    return outcome;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // For {3, 1, 2, 4}, sorting gives 1, 2, 3, 4, middle is 2, and the result is (2 + 3) / 2 =
    // 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double secondsOf(const std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool sameContent(const QString& a, const QString& b) {
    // cmp -s prints nothing and exits zero only when the bytes match, so any other outcome reads
    // as different.
    return runChild(QStringLiteral("/usr/bin/cmp"), {QStringLiteral("-s"), a, b}).succeeded();
}

void removeOutput(const QString& path) {
    QFile::remove(path);
    ::sync();
}

bool timedCat(const QString& input, const QString& output, bool synced, qint64 primeSlack,
              std::vector<double>& seconds) {
    // Priming runs before the child starts, so it lies outside the timed child.
    primeMemory(QFileInfo(input).size() + primeSlack);
    const QString script = synced ? QStringLiteral("cat \"$1\" > \"$2\" && sync -d \"$2\"")
                                  : QStringLiteral("cat \"$1\" > \"$2\"");
    // The paths go in as $1 and $2, with "sh" as $0, so the shell never parses names with spaces
    // or quotes as script text.
    const ChildRun run = runChild(QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), script, QStringLiteral("sh"), input, output});
    // The output is removed even when cat failed, so no file is left behind for the next run.
    removeOutput(output);
    if (!run.succeeded()) {
        std::fprintf(stderr, "cat failed\n");
        return false;
    }
    seconds.push_back(run.seconds);
    return true;
}

void printRow(const char* name, const std::vector<double>& seconds, qint64 bytes) {
    const double middle = median(seconds);
    std::printf("  %-22s %8.3f s %9.1f MiB/s   runs:", name, middle,
                static_cast<double>(bytes) / kMib / middle);
    for (const double s : seconds) {
        std::printf(" %.3f", s);
    }
    std::printf("\n");
}

bool printRatio(const char* name, double value, double cat, double maxRatio) {
    // With value 1.5 and cat 1.0 the ratio is 1.50, within a bound of 2.0; a ratio equal to the
    // bound still passes.
    const double ratio = value / cat;
    const bool ok = ratio <= maxRatio;
    std::printf("  %-22s %8.2f   (at most %.2f)  %s\n", name, ratio, maxRatio, ok ? "ok" : "TOO SLOW");
    return ok;
}

bool printPeak(const char* name, const ChildRun& run, qint64 maxPeakMib) {
    const double mib = static_cast<double>(run.peakRssBytes) / kMib;
    // The bound is compared in bytes: a maxPeakMib of 100 allows up to 104857600.
    const bool ok = run.peakRssBytes <= maxPeakMib * kMib;
    std::printf("  %-22s %8.1f MiB peak RSS (at most %lld MiB)  %s\n", name, mib,
                static_cast<long long>(maxPeakMib), ok ? "ok" : "TOO MUCH");
    return ok;
}

} // namespace ombrel::bench
