// Splits the time of protecting one large file into its phases (reading, the key transform,
// writing, the final flush and move), each timed with the engine's own parts on a warm page
// cache, next to `cat` of the same file. For finding where engine_bench's time goes; it
// checks no bound.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/EncodingKey.h"
#include "engine/Progress.h"
#include "engine/SourceFile.h"
#include "files/SafeOutputFile.h"
#include "support/BenchOptions.h"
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

struct Phases {
    std::vector<double> cat, read, transformOnly, readTransform, write, commit, whole;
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

bool oneRound(EngineRuns& engine, const SourceFile& source, const QString& scratch, Phases& phases) {
    const qint64 size = source.size;
    const EncodingKey key = benchKey(source.fileDate, size + 3);
    SilentProgress sink;
    ProgressTracker tracker(sink);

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

    CoverageTransform transform(SecurityLevel::High, size + 3, key);
    start = Clock::now();
    readBlocks(source.path, size, [&](SecureBytes& data, qint64 position, qint64 wanted) {
        return transform.apply(data.data(), position, wanted, tracker);
    });
    phases.readTransform.push_back(secondsOf(start));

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
    printPhase("read 1 MiB blocks", phases.read, cat);
    printPhase("transform in memory", phases.transformOnly, cat);
    printPhase("read + transform", phases.readTransform, cat);
    printPhase("read + transform + write", phases.write, cat);
    printPhase("commit (fdatasync, date, link)", phases.commit, cat);
    printPhase("protectCurrentFile as a whole", phases.whole, cat);
    return 0;
}
