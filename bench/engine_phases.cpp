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
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/EncodingKey.h"
#include "engine/Progress.h"
#include "engine/SourceFile.h"
#include "files/SafeOutputFile.h"
#include "support/BenchOptions.h"
#include "support/ChildProcess.h"
#include "support/EngineRuns.h"
#include "support/TestData.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr qint64 kMib = 1024 * 1024;
using Clock = std::chrono::steady_clock;

double secondsOf(const Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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

    const qint64 prime = size + 256 * kMib; // see primeMemory()
    const QString catOutput = scratch + QStringLiteral("/cat-output.dat");
    primeMemory(prime);
    const ChildRun cat =
        runChild(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat \"$1\" > \"$2\""),
                                             QStringLiteral("sh"), source.path, catOutput});
    QFile::remove(catOutput);
    ::sync();
    phases.cat.push_back(cat.seconds);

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

void printRow(const char* name, const std::vector<double>& seconds, double cat) {
    std::printf("  %-34s %8.3f s   %5.2f x cat\n", name, median(seconds), median(seconds) / cat);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BenchOptions options;
    QString error;
    if (!parseBenchOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "engine_phases: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    QTemporaryDir scratchDir((options.dir.isEmpty() ? QDir::tempPath() : options.dir) +
                             QStringLiteral("/ombrel-phases-XXXXXX"));
    if (!scratchDir.isValid()) {
        return 2;
    }
    const QString scratch = scratchDir.path();
    isolateSettings(scratch);
    EngineRuns engine(scratch);
    const QString input = scratch + QStringLiteral("/phases-input.dat");
    if (!writeTestFile(input, options.sizeMib * kMib) || !warmUp(input)) {
        return 2;
    }
    const SourceLoad load = loadCurrentFile(input, QStringLiteral("zor"));
    Phases phases;
    // One round more than asked: the first, on freshly allocated disk space, is not counted.
    for (int run = 0; run <= options.runs; ++run) {
        Phases round;
        if (!load.ok() || !oneRound(engine, load.value(), scratch, run == 0 ? round : phases)) {
            std::fprintf(stderr, "engine_phases: a phase failed\n");
            return 2;
        }
    }
    const double cat = median(phases.cat);
    std::printf("Protect phases: %lld MiB input, median of %d runs, warm page cache\n",
                static_cast<long long>(options.sizeMib), options.runs);
    printRow("cat", phases.cat, cat);
    printRow("read 1 MiB blocks", phases.read, cat);
    printRow("transform in memory", phases.transformOnly, cat);
    printRow("read + transform", phases.readTransform, cat);
    printRow("read + transform + write", phases.write, cat);
    printRow("commit (fdatasync, date, link)", phases.commit, cat);
    printRow("protectCurrentFile as a whole", phases.whole, cat);
    return 0;
}
