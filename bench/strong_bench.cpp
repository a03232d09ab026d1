// Times strong protect and restore of one large file against age (X25519 recipient) and `cat`
// of the same file in the same run, key derivation included, and checks the peak memory of both
// operations. Exits 1 when a bound is missed, 2 when the benchmark itself cannot run.

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/EngineRuns.h"
#include "support/FileBenchmark.h"
#include "support/TestData.h"
#include "support/Timing.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr double kMaxRatioToAge = 1.0;
constexpr double kAimRatioToAge = 0.8;
// 64 MiB of it is the key derivation's.
constexpr qint64 kMaxPeakMib = 96;
constexpr qint64 kPrimeSlack = 256 * kMib;

struct Timings {
    std::vector<double> cat;
    std::vector<double> ageEncrypt;
    std::vector<double> protect;
    std::vector<double> ageDecrypt;
    std::vector<double> restore;
    // The same runs' processor time (user and system): less at the mercy of other work on the machine.
    std::vector<double> ageEncryptCpu;
    std::vector<double> protectCpu;
    std::vector<double> ageDecryptCpu;
    std::vector<double> restoreCpu;
};

// age and its key pair in the scratch folder.
struct Age {
    QString program;
    QString identity;
    QString recipient;
};

bool makeAgeKey(const QString& scratch, Age& age) {
    age.program = QStandardPaths::findExecutable(QStringLiteral("age"));
    const QString keygen = QStandardPaths::findExecutable(QStringLiteral("age-keygen"));
    if (age.program.isEmpty() || keygen.isEmpty()) {
        std::fprintf(stderr, "age is not installed (Debian package age)\n");
        return false;
    }
    age.identity = scratch + QStringLiteral("/age-key.txt");
    const QString recipientFile = scratch + QStringLiteral("/age-recipient.txt");
    if (!runChild(keygen, {QStringLiteral("-o"), age.identity}).succeeded() ||
        !runChild(keygen, {QStringLiteral("-y"), age.identity}, recipientFile).succeeded()) {
        std::fprintf(stderr, "age-keygen failed\n");
        return false;
    }
    QFile file(recipientFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    age.recipient = QString::fromLatin1(file.readAll()).trimmed();
    return !age.recipient.isEmpty();
}

// Every timed run starts with no write-back pending and its output's memory primed.
void settle(qint64 prime) {
    ::sync();
    primeMemory(prime);
}

bool timedAge(const Age& age, const QStringList& arguments, qint64 prime, std::vector<double>& seconds,
              std::vector<double>& cpu) {
    settle(prime);
    const ChildRun run = runChild(age.program, arguments);
    if (!run.succeeded()) {
        std::fprintf(stderr, "age %s failed\n", local(arguments.join(QLatin1Char(' '))).constData());
        return false;
    }
    seconds.push_back(run.seconds);
    cpu.push_back(run.cpuSeconds);
    return true;
}

// Strong protect or restore in a child of this program, as age runs in a child: both pay for
// starting a process and begin with fresh memory.
bool timedStrong(const QString& mode, const QString& file, const QString& scratch, qint64 prime,
                 std::vector<double>& seconds, std::vector<double>& cpu, QString& output) {
    settle(prime);
    const ChildRun run = runOperationChild(mode, file, scratch, output);
    if (!run.succeeded() || output.isEmpty()) {
        std::fprintf(stderr, "strong %s failed\n", local(mode).constData());
        return false;
    }
    seconds.push_back(run.seconds);
    cpu.push_back(run.cpuSeconds);
    return true;
}

// Takes an output away once checked, so that the next run finds the page cache as the last did.
bool checkedAndRemoved(const QString& output, const QString& input, bool verify) {
    const bool same = !verify || sameContent(input, output);
    if (!same) {
        std::fprintf(stderr, "%s differs from the original\n", local(output).constData());
    }
    removeOutput(output);
    return same;
}

// One round: cat, then age and strong protect, then age and strong restore. Which of each pair
// goes first alternates between rounds, so neither always meets the disk and memory as the other
// left them.
bool timeOneRound(const Age& age, const QString& input, const QString& scratch, bool verify,
                  Timings& timings) {
    const qint64 prime = QFileInfo(input).size() + kPrimeSlack;
    if (!timedCat(input, scratch + QStringLiteral("/cat-output.dat"), false, kPrimeSlack, timings.cat)) {
        return false;
    }
    const bool ageFirst = timings.cat.size() % 2 == 1;
    const QString sealed = scratch + QStringLiteral("/age-output.age");
    const QString opened = scratch + QStringLiteral("/age-output.dat");
    QString protectedFile;
    QString restored;
    const auto ageEncrypt = [&] {
        return timedAge(age, {QStringLiteral("-r"), age.recipient, QStringLiteral("-o"), sealed, input},
                        prime, timings.ageEncrypt, timings.ageEncryptCpu);
    };
    const auto protect = [&] {
        return timedStrong(QStringLiteral("protect"), input, scratch, prime, timings.protect,
                           timings.protectCpu, protectedFile);
    };
    const auto ageDecrypt = [&] {
        return timedAge(age,
                        {QStringLiteral("-d"), QStringLiteral("-i"), age.identity, QStringLiteral("-o"),
                         opened, sealed},
                        prime, timings.ageDecrypt, timings.ageDecryptCpu) &&
               checkedAndRemoved(opened, input, verify);
    };
    const auto restore = [&] {
        return timedStrong(QStringLiteral("restore"), protectedFile, scratch, prime, timings.restore,
                           timings.restoreCpu, restored) &&
               checkedAndRemoved(restored, input, verify);
    };
    const bool ok = (ageFirst ? ageEncrypt() && protect() : protect() && ageEncrypt()) &&
                    (ageFirst ? ageDecrypt() && restore() : restore() && ageDecrypt());
    for (const QString& output : {protectedFile, sealed}) {
        if (!output.isEmpty()) {
            removeOutput(output);
        }
    }
    return ok;
}

bool printAgeRatio(const char* name, double value, double age) {
    const double ratio = value / age;
    const bool ok = ratio <= kMaxRatioToAge;
    std::printf("  %-22s %8.2f   (at most %.2f, aim %.2f)  %s\n", name, ratio, kMaxRatioToAge, kAimRatioToAge,
                !ok                       ? "TOO SLOW"
                : ratio <= kAimRatioToAge ? "ok, on aim"
                                          : "ok");
    return ok;
}

int runTimings(const BenchOptions& options, const QString& scratch, const QString& input) {
    Age age;
    if (!makeAgeKey(scratch, age)) {
        return kCannotRun;
    }
    const qint64 bytes = options.sizeMib * kMib;
    Timings timings;
    const bool ran = timeRounds(options.runs, timings, [&](bool verify, Timings& into) {
        return timeOneRound(age, input, scratch, verify, into);
    });
    if (!ran) {
        return kCannotRun;
    }
    printRow("cat", timings.cat, bytes);
    printRow("age -r (encrypt)", timings.ageEncrypt, bytes);
    printRow("strong protect", timings.protect, bytes);
    printRow("age -d (decrypt)", timings.ageDecrypt, bytes);
    printRow("strong restore", timings.restore, bytes);
    const double cat = median(timings.cat);
    const bool protectOk =
        printAgeRatio("protect / age -r", median(timings.protect), median(timings.ageEncrypt));
    const bool restoreOk =
        printAgeRatio("restore / age -d", median(timings.restore), median(timings.ageDecrypt));
    std::printf("  %-22s %8.2f   (reference)\n", "protect / cat", median(timings.protect) / cat);
    std::printf("  %-22s %8.2f   (reference)\n", "restore / cat", median(timings.restore) / cat);
    std::printf("  %-22s %8.2f   (reference)\n", "age -r / cat", median(timings.ageEncrypt) / cat);
    std::printf("  %-22s %8.2f   (reference)\n", "age -d / cat", median(timings.ageDecrypt) / cat);
    std::printf("  %-22s %8.2f   (reference; %.3f s / %.3f s)\n", "protect / age -r, CPU",
                median(timings.protectCpu) / median(timings.ageEncryptCpu), median(timings.protectCpu),
                median(timings.ageEncryptCpu));
    std::printf("  %-22s %8.2f   (reference; %.3f s / %.3f s)\n", "restore / age -d, CPU",
                median(timings.restoreCpu) / median(timings.ageDecryptCpu), median(timings.restoreCpu),
                median(timings.ageDecryptCpu));
    std::fflush(stdout);
    return protectOk && restoreOk ? kPassed : kBoundMissed;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    options.description = QStringLiteral(
        "Times strong protect and restore against age and cat of the same file and checks peak memory.");
    return fileBenchmarkMain("strong_bench", options, engineBenchmarkSteps(true, kMaxPeakMib, runTimings));
}
