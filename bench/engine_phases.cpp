// Splits the time of protecting one large file into its phases (start-up of the executable,
// key building, reading, the key transform, progress reporting, writing, the final flush and
// move), each timed with the engine's own parts on a warm page cache, next to `cat` of the same
// file. Then times the executable itself, `ombrel protect` and `ombrel restore`, each in pairs
// alternating with `cat`, and checks their medians against cat and their peak memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/EncodingKey.h"
#include "engine/Progress.h"
#include "engine/SourceFile.h"
#include "files/SafeOutputFile.h"
#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/CommonOptions.h"
#include "support/EngineRuns.h"
#include "support/TestData.h"
#include "support/Timing.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

using Clock = std::chrono::steady_clock;
// Fresh memory touched before each timed run, beyond the size of the file it writes (see primeMemory()).
constexpr qint64 kPrimeSlack = 256 * kMib;

// The executable's bounds: its time over cat's (medians of alternating pairs), its peak memory.
constexpr double kMaxExecutableRatio = 1.2;
constexpr qint64 kMaxExecutablePeakMib = 22;

struct Phases {
    std::vector<double> cat, startup, key, read, transformOnly, transformTracked, readTransform, plainLoop,
        write, commit, whole;
};

EncodingKey benchKey(const QString& fileDate, qint64 length) {
    KeyRequest request;
    request.password = QStringLiteral("bench-password");
    request.level = SecurityLevel::High;
    SilentProgress sink;
    ProgressTracker tracker(sink);
    return std::move(buildEncodingKey(request, fileDate, length, tracker).value());
}

// Reads the file in the engine's blocks, handing each block to work.
bool readBlocks(const QString& path, qint64 size,
                const std::function<bool(SecureBytes&, qint64, qint64)>& work) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    SecureBytes block(static_cast<std::size_t>(kBlockSize));
    for (qint64 position = 1; position <= size; position += kBlockSize) {
        const qint64 wanted = std::min(size - position + 1, kBlockSize);
        if (in.read(reinterpret_cast<char*>(block.data()), wanted) != wanted ||
            !work(block, position, wanted)) {
            return false;
        }
    }
    return true;
}

// Counts what a progress display would be sent, as the command line's terminal line is.
class CountingProgress : public ProgressSink {
public:
    void showProgress(int) override { ++shown; }
    void logStatus(const QString&) override {}
    PollResult poll() override {
        ++polls;
        return PollResult::Continue;
    }
    int shown = 0;
    int polls = 0;
};

// read(2), XOR against a repeated 64 KiB key, write(2), 1 MiB blocks: the plain loop the
// engine is held against.
bool plainLoop(const QString& input, const QString& output) {
    const int in = ::open(QFile::encodeName(input).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(output).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Whole 64-bit words, as any C programmer would write it; a block's tail of less than a word
    // is left as it is, which the timing cannot see.
    constexpr std::size_t kKeyWords = 64 * 1024 / sizeof(std::uint64_t);
    std::vector<std::uint64_t> block(kBlockSize / sizeof(std::uint64_t)),
        keyStream(kKeyWords, 0x5a5a5a5a5a5a5a5a);
    bool ok = in >= 0 && out >= 0;
    for (ssize_t got = 0; ok && (got = ::read(in, block.data(), kBlockSize)) > 0;) {
        const std::size_t words = static_cast<std::size_t>(got) / sizeof(std::uint64_t);
        for (std::size_t i = 0; i < words; ++i) {
            block[i] ^= keyStream[i % kKeyWords];
        }
        ok = ::write(out, block.data(), static_cast<std::size_t>(got)) == got;
    }
    if (in >= 0) {
        ::close(in);
    }
    if (out >= 0) {
        ::close(out);
    }
    return ok;
}

bool oneRound(EngineRuns& engine, const SourceFile& source, const QString& scratch, Phases& phases) {
    const qint64 size = source.size;
    auto keyStart = Clock::now();
    const EncodingKey key = benchKey(source.fileDate, size + 3);
    phases.key.push_back(secondsOf(keyStart));
    SilentProgress sink;
    ProgressTracker tracker(sink);

    // Start-up and shut-down of the executable, doing nothing else.
    const ChildRun version = runChild(QString::fromUtf8(OMBREL_EXECUTABLE), {QStringLiteral("--version")},
                                      QStringLiteral("/dev/null"));
    if (!version.succeeded()) {
        return false;
    }
    phases.startup.push_back(version.seconds);

    const qint64 prime = size + kPrimeSlack;
    if (!timedCat(source.path, scratch + QStringLiteral("/cat-output.dat"), false, kPrimeSlack, phases.cat)) {
        return false;
    }

    auto start = Clock::now();
    if (!readBlocks(source.path, size, [](SecureBytes&, qint64, qint64) { return true; })) {
        return false;
    }
    phases.read.push_back(secondsOf(start));

    SecureBytes block(static_cast<std::size_t>(kBlockSize));
    CoverageTransform inMemory(SecurityLevel::High, size + 3, key);
    start = Clock::now();
    for (qint64 position = 1; position <= size; position += kBlockSize) {
        inMemory.apply(block.data(), position, std::min(size - position + 1, kBlockSize), tracker);
    }
    phases.transformOnly.push_back(secondsOf(start));

    CountingProgress counting;
    ProgressTracker countedTracker(counting);
    CoverageTransform tracked(SecurityLevel::High, size + 3, key);
    start = Clock::now();
    for (qint64 position = 1; position <= size; position += kBlockSize) {
        tracked.apply(block.data(), position, std::min(size - position + 1, kBlockSize), countedTracker);
    }
    phases.transformTracked.push_back(secondsOf(start));

    CoverageTransform transform(SecurityLevel::High, size + 3, key);
    start = Clock::now();
    readBlocks(source.path, size, [&](SecureBytes& data, qint64 position, qint64 wanted) {
        return transform.apply(data.data(), position, wanted, tracker);
    });
    phases.readTransform.push_back(secondsOf(start));

    primeMemory(prime);
    const QString plainOutput = scratch + QStringLiteral("/plain-output.dat");
    start = Clock::now();
    if (!plainLoop(source.path, plainOutput)) {
        return false;
    }
    phases.plainLoop.push_back(secondsOf(start));
    removeOutput(plainOutput);

    CoverageTransform writing(SecurityLevel::High, size + 3, key);
    SafeOutputFile out(engine.folders().data());
    primeMemory(prime);
    start = Clock::now();
    const bool written =
        out.open() && readBlocks(source.path, size, [&](SecureBytes& data, qint64 position, qint64 wanted) {
            return writing.apply(data.data(), position, wanted, tracker) && out.write(data.data(), wanted);
        });
    phases.write.push_back(secondsOf(start));
    const QString committed = engine.folders().data() + QStringLiteral("/phases.zor");
    start = Clock::now();
    if (!written || !out.commit(committed, Existing::Replace)) {
        return false;
    }
    phases.commit.push_back(secondsOf(start));
    QFile::remove(committed);
    ::sync();

    primeMemory(prime);
    start = Clock::now();
    const OperationResult whole = engine.protect(source.path);
    phases.whole.push_back(secondsOf(start));
    QFile::remove(whole.outputPath);
    ::sync();
    return whole.done();
}

void printPhase(const char* name, const std::vector<double>& seconds, double cat) {
    std::printf("  %-34s %8.3f s   %5.2f x cat\n", name, median(seconds), median(seconds) / cat);
}

struct ExecutablePairs {
    std::vector<double> cat, run;
    qint64 peakRssBytes = 0;
};

// `ombrel COMMAND FILE` with the password from a file on standard input, as a user would run it.
// Its peak memory comes from /usr/bin/time, which starts it from a small process of its own:
// a child of this benchmark would inherit the benchmark's own peak.
ChildRun runExecutable(const QString& command, const QString& file, const QString& passwordFile,
                       const QString& scratch) {
    const QString peakFile = scratch + QStringLiteral("/peak.txt");
    ChildRun run =
        runChild(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec /usr/bin/time -f %M -o \"$4\" \"$0\" \"$1\" \"$2\" < \"$3\""),
                  QString::fromUtf8(OMBREL_EXECUTABLE), command, file, passwordFile, peakFile},
                 QStringLiteral("/dev/null"));
    QFile peak(peakFile);
    run.peakRssBytes = peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toLongLong() * 1024 : -1;
    return run;
}

// Times cat and the executable in alternating pairs; output() names what a run wrote.
bool timePairs(int pairs, const QString& command, const QString& file, const QString& scratch,
               const std::function<QString()>& output, ExecutablePairs& into) {
    const QString passwordFile = scratch + QStringLiteral("/password.txt");
    QFile password(passwordFile);
    if (!password.open(QIODevice::WriteOnly) || password.write("bench-password\n") < 0) {
        return false;
    }
    password.close();
    for (int pair = 0; pair <= pairs; ++pair) {
        std::vector<double> cat;
        if (!timedCat(file, scratch + QStringLiteral("/cat-output.dat"), false, kPrimeSlack, cat)) {
            return false;
        }
        primeMemory(QFileInfo(file).size() + kPrimeSlack);
        const ChildRun run = runExecutable(command, file, passwordFile, scratch);
        const QString written = output();
        if (!run.succeeded() || written.isEmpty()) {
            std::fprintf(stderr, "engine_phases: ombrel %s failed\n", local(command).constData());
            return false;
        }
        if (command != QStringLiteral("protect")) {
            removeOutput(written); // the protected file stays for the restores
        } else if (pair < pairs) {
            removeOutput(written);
        }
        if (pair == 0) {
            continue; // the first pair, on freshly allocated disk space, is not counted
        }
        into.cat.push_back(cat.front());
        into.run.push_back(run.seconds);
        into.peakRssBytes = std::max(into.peakRssBytes, run.peakRssBytes);
    }
    return true;
}

// The one file in folder, or empty.
QString onlyFileIn(const QString& folder) {
    const QStringList files = QDir(folder).entryList(QDir::Files);
    return files.size() == 1 ? folder + QLatin1Char('/') + files.first() : QString();
}

bool printPairs(const char* name, const ExecutablePairs& pairs) {
    const double ratio = median(pairs.run) / median(pairs.cat);
    const double peakMib = static_cast<double>(pairs.peakRssBytes) / kMib;
    const bool ok = ratio <= kMaxExecutableRatio && pairs.peakRssBytes <= kMaxExecutablePeakMib * kMib;
    std::printf(
        "  %-18s %7.3f s   cat %7.3f s   %5.2f x cat (at most %.2f)   peak %5.1f MiB (at most %lld)  %s\n",
        name, median(pairs.run), median(pairs.cat), ratio, kMaxExecutableRatio, peakMib,
        static_cast<long long>(kMaxExecutablePeakMib), ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    QString error;
    if (!parseBenchOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "engine_phases: %s\n", local(error).constData());
        return kCannotRun;
    }
    QTemporaryDir scratchDir(scratchParent(options.dir) + QStringLiteral("/ombrel-phases-XXXXXX"));
    if (!scratchDir.isValid()) {
        return kCannotRun;
    }
    const QString scratch = scratchDir.path();
    isolateSettings(scratch);
    EngineRuns engine(scratch);
    // The executable works in the same program folder.
    qputenv("OMBREL_HOME", QFile::encodeName(engine.folders().root()));
    const QString input = scratch + QStringLiteral("/phases-input.dat");
    if (!writeTestFile(input, options.sizeMib * kMib) || !warmUp(input)) {
        return kCannotRun;
    }
    const SourceLoad load = loadCurrentFile(input, QStringLiteral("zor"));
    Phases phases;
    // One round more than asked: the first, on freshly allocated disk space, is not counted.
    for (int run = 0; run <= options.runs; ++run) {
        Phases round;
        if (!load.ok() || !oneRound(engine, load.value(), scratch, run == 0 ? round : phases)) {
            std::fprintf(stderr, "engine_phases: a phase failed\n");
            return kCannotRun;
        }
    }
    const double cat = median(phases.cat);
    std::printf("Protect phases: %lld MiB input, median of %d runs, warm page cache\n",
                static_cast<long long>(options.sizeMib), options.runs);
    printPhase("cat", phases.cat, cat);
    printPhase("start-up: ombrel --version", phases.startup, cat);
    printPhase("key building", phases.key, cat);
    printPhase("read 1 MiB blocks", phases.read, cat);
    printPhase("transform in memory", phases.transformOnly, cat);
    printPhase("transform with progress reporting", phases.transformTracked, cat);
    printPhase("plain read-XOR-write loop (C)", phases.plainLoop, cat);
    printPhase("read + transform", phases.readTransform, cat);
    printPhase("read + transform + write", phases.write, cat);
    printPhase("commit (fdatasync, date, link)", phases.commit, cat);
    printPhase("protectCurrentFile as a whole", phases.whole, cat);

    // The executable as a user runs it, against cat in alternating pairs.
    const QString data = engine.folders().data();
    ExecutablePairs protectPairs;
    ExecutablePairs restorePairs;
    if (!timePairs(
            options.runs, QStringLiteral("protect"), input, scratch, [&] { return onlyFileIn(data); },
            protectPairs) ||
        !timePairs(
            options.runs, QStringLiteral("restore"), onlyFileIn(data), scratch,
            [&] { return onlyFileIn(engine.folders().udata()); }, restorePairs)) {
        return kCannotRun;
    }
    std::printf("The executable, median of %d pairs alternating with cat:\n", options.runs);
    const bool protectOk = printPairs("ombrel protect", protectPairs);
    const bool restoreOk = printPairs("ombrel restore", restorePairs);
    return printVerdict(protectOk && restoreOk ? kPassed : kBoundMissed);
}
