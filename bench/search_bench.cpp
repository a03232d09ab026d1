// Times the file search over a generated tree against `find TREE -name '*part*'` in the same
// run, with each match mode, and checks that its peak memory stays flat as the tree grows.
// Exits 1 when a bound is missed, 2 when the benchmark itself cannot run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/ChildProcess.h"
#include "support/CommonOptions.h"
#include "support/TestData.h"
#include "support/Timing.h"
#include "tools/search/FolderWalk.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

// The bound on each match mode's median time over find's median, for example 0.30 s against 0.20 s
// gives 1.5 and passes; timeSearches fails on it only at the largest tree size.
constexpr double kMaxRatio = 2.0;
// Every generated folder holds this many files, so generateTree makes files / 10 folders, and
// parseOptions refuses any tree size below it because a smaller one would give no folder at all.
constexpr int kFilesPerFolder = 10;
// Peak memory may grow by this much from the smallest tree to the largest.
constexpr qint64 kMaxGrowthMib = 4;

// Parsed settings; a non-empty childTree makes main run one search in this process instead of the
// benchmark.
struct SearchOptions {
    int runs = 3;
    QString dir;
    QList<qint64> fileCounts = {10000, 100000};
    bool memory = true;
    QString childTree; // set in a child started by the benchmark itself
};

// Fills options from the command line and returns false with error set on any bad value.
bool parseOptions(const QStringList& arguments, SearchOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the file search against find over the same tree and checks peak memory."));
    parser.addHelpOption();
    const QCommandLineOption runs = runsOption(QStringLiteral("Timed runs of each search."));
    const QCommandLineOption dir = dirOption();
    const QCommandLineOption counts(QStringLiteral("file-counts"), QStringLiteral("Tree sizes in files."),
                                    QStringLiteral("N,N..."), QStringLiteral("10000,100000"));
    const QCommandLineOption noMemory(QStringLiteral("no-memory"), QStringLiteral("Skip the memory check."));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("Internal: search TREE and exit."),
                                   QStringLiteral("search"));
    parser.addOptions({runs, dir, counts, noMemory, child});
    parser.addPositionalArgument(QStringLiteral("TREE"), QStringLiteral("With --child: the tree."));
    if (!parseOrShowHelp(parser, arguments, error) || !readRuns(parser.value(runs), options.runs, error)) {
        return false;
    }
    options.dir = parser.value(dir);
    options.memory = !parser.isSet(noMemory);
    options.fileCounts.clear();
    // SkipEmptyParts accepts "10000,,100000" as two sizes; a value of only commas leaves the list
    // empty, and runBenchmark then builds and times nothing.
    for (const QString& part : parser.value(counts).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 count = part.trimmed().toLongLong(&ok);
        if (!ok || count < kFilesPerFolder) {
            error = QStringLiteral("--file-counts needs numbers of at least 10, separated by commas");
            return false;
        }
        options.fileCounts.append(count);
    }
    // Ascending order is relied on later: the last size is the one whose time bound is checked,
    // and the memory check compares the first (smallest) peak with the last (largest). Duplicate
    // sizes are kept and each is run.
    std::sort(options.fileCounts.begin(), options.fileCounts.end());
    if (parser.isSet(child)) {
        // The child needs --dir because it puts its pending folder under that directory.
        if (parser.positionalArguments().size() != 1 || options.dir.isEmpty()) {
            error = QStringLiteral("--child needs --dir and one TREE");
            return false;
        }
        options.childTree = parser.positionalArguments().constFirst();
    }
    return true;
}

// Creates or truncates an empty file; O_CLOEXEC keeps the descriptor out of the child processes
// this benchmark starts, and success needs both the open and the close to succeed.
bool createEmptyFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

// `files` files in files / 10 folders on two levels; one file in seven has "part" in its name.
bool generateTree(const QString& tree, qint64 files) {
    // Example with 100000 files: 10000 folders, top = ceil(sqrt(10000)) = 100, so 100 top folders
    // each with e1 to e99 beneath. With 10000 files: 1000 folders, top = 32, and 31 full groups of
    // 32 make 992, leaving 8 for the last. A count not divisible by 10 loses its remainder, which
    // the printed total shows.
    const qint64 folders = files / kFilesPerFolder;
    const auto top = static_cast<qint64>(std::ceil(std::sqrt(static_cast<double>(folders))));
    qint64 made = 0;
    qint64 fileNumber = 0;
    for (qint64 t = 0; t < top && made < folders; ++t) {
        const QString topFolder = tree + QStringLiteral("/d%1").arg(t);
        QList<QString> all = {topFolder};
        // This bound stops the last top folder from taking more folders than are left, as in the
        // group of 8 above.
        for (qint64 s = 1; s < top && made + static_cast<qint64>(all.size()) < folders; ++s) {
            all.append(topFolder + QStringLiteral("/e%1").arg(s));
        }
        for (const QString& folder : all) {
            if (!QDir().mkpath(folder)) {
                return false;
            }
            for (int f = 0; f < kFilesPerFolder; ++f, ++fileNumber) {
                // Numbers 0, 7, 14, and so on get the "part" name, so 10000 files hold 1429
                // matches, and report-part-7.dat, which the exact-match mode looks for, lies in
                // the first folder.
                const QString name = fileNumber % 7 == 0 ? QStringLiteral("/report-part-%1.dat")
                                                         : QStringLiteral("/file-%1.txt");
                if (!createEmptyFile(QFile::encodeName(folder + name.arg(fileNumber)))) {
                    return false;
                }
            }
        }
        made += static_cast<qint64>(all.size());
    }
    std::printf("Tree of %lld files in %lld folders written\n", static_cast<long long>(fileNumber),
                static_cast<long long>(made));
    return true;
}

// Runs one search to its end; the number of matches, or -1 when the walk failed.
qint64 search(const QString& tree, const QString& pendingFolder, const QString& text, MatchMode mode) {
    // Counts matches through the fileMatched callback; any end state other than Finished gives -1,
    // which callers treat as a failed search.
    qint64 matches = 0;
    FolderWalkSetup setup;
    setup.roots = {tree};
    setup.pendingFolder = pendingFolder;
    setup.fileMatched = [&matches](const QString&) { ++matches; };
    FolderWalk walk(setup, NameMatcher(text, mode));
    return walk.runToEnd() == WalkState::Finished ? matches : -1;
}

// `find TREE -name '*part*'`, its listing into output.
ChildRun runFind(const QString& tree, const QString& output) {
    // The pattern goes to find as an argument with no shell in between, so *part* reaches find
    // unexpanded.
    return runChild(QStringLiteral("/usr/bin/find"),
                    {tree, QStringLiteral("-name"), QStringLiteral("*part*")}, output);
}

// How many lines find printed: its match count.
qint64 findCount(const QString& tree, const QString& scratch) {
    // Each generated path fits on one line, so the count of newlines equals find's match count; -1
    // when find fails or its listing cannot be read.
    const QString listing = scratch + QStringLiteral("/find-output.txt");
    const ChildRun run = runFind(tree, listing);
    QFile file(listing);
    if (!run.succeeded() || !file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const qint64 lines = file.readAll().count('\n');
    file.close();
    QFile::remove(listing);
    return lines;
}

// One timed search: its printed label, the query text and the match mode.
struct Mode {
    const char* name;
    QString text;
    MatchMode mode;
};

// With checkBound false the ratios are still printed but cannot fail the run.
int timeSearches(const SearchOptions& options, const QString& tree, const QString& scratch, qint64 files,
                 bool checkBound) {
    const QString pending = scratch + QStringLiteral("/temp");
    const qint64 expected = findCount(tree, scratch); // also warms the page cache
    const std::vector<Mode> modes = {
        {"search: name part", QStringLiteral("part"), MatchMode::NameContains},
        {"search: match extension", QStringLiteral("part.dat"), MatchMode::MatchExtension},
        {"search: exact match", QStringLiteral("report-part-7.dat"), MatchMode::ExactMatch},
    };
    // Only the name-contains mode is checked against find, since only its query means the same as
    // -name '*part*'; the other two modes are timed without a count check.
    if (expected < 0 || search(tree, pending, modes[0].text, modes[0].mode) != expected) {
        std::fprintf(stderr, "the search and find disagree on the matches in %s\n", local(tree).constData());
        return kCannotRun;
    }
    std::printf("Timing: %lld files, median of %d runs, warm cache; %lld matches of *part*\n",
                static_cast<long long>(files), options.runs, static_cast<long long>(expected));
    std::vector<double> find;
    std::vector<std::vector<double>> ours(modes.size());
    // Within each run find is timed first and then every mode in turn, so each sample of each mode
    // comes from the same round.
    for (int run = 0; run < options.runs; ++run) {
        // find's listing goes to /dev/null here, so its time holds no file writing, as the
        // in-process search writes none.
        const ChildRun found = runFind(tree, QStringLiteral("/dev/null"));
        if (!found.succeeded()) {
            return kCannotRun;
        }
        find.push_back(found.seconds);
        for (std::size_t m = 0; m < modes.size(); ++m) {
            const auto start = std::chrono::steady_clock::now();
            if (search(tree, pending, modes[m].text, modes[m].mode) < 0) {
                return kCannotRun;
            }
            ours[m].push_back(secondsOf(start));
        }
    }
    auto row = [](const char* name, const std::vector<double>& seconds) {
        std::printf("  %-32s %8.3f s   runs:", name, median(seconds));
        for (const double s : seconds) {
            std::printf(" %.3f", s);
        }
        std::printf("\n");
    };
    row("find -name '*part*'", find);
    bool ok = true;
    for (std::size_t m = 0; m < modes.size(); ++m) {
        row(modes[m].name, ours[m]);
    }
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const double ratio = median(ours[m]) / median(find);
        const bool within = ratio <= kMaxRatio;
        std::printf("  %-32s %8.2f   (at most %.2f%s)  %s\n",
                    (std::string(modes[m].name) + " / find").c_str(), ratio, kMaxRatio,
                    checkBound ? "" : ", not checked at this size",
                    within ? "ok" : (checkBound ? "TOO SLOW" : "slow"));
        // Beyond the checked size a slow mode is labelled but leaves ok unchanged.
        ok = ok && (within || !checkBound);
    }
    std::fflush(stdout);
    return ok ? kPassed : kBoundMissed;
}

// Runs one name-contains search in a process of its own, so the parent can read a peak memory
// belonging to the search alone; it sends the match count back and returns 1 on a failed walk.
int runChildMode(const SearchOptions& options) {
    const qint64 matches = search(options.childTree, options.dir + QStringLiteral("/temp"),
                                  QStringLiteral("part"), MatchMode::NameContains);
    if (matches < 0) {
        std::fprintf(stderr, "search failed\n");
        return 1;
    }
    reportToParent(QString::number(matches));
    return 0;
}

// For each size in ascending order: write the tree, flush it to disk, time the searches,
// optionally measure peak memory in a child, then delete the tree so only one exists at a time.
int runBenchmark(const SearchOptions& options) {
    const QString parent = scratchParent(options.dir);
    QTemporaryDir scratchDir(parent + QStringLiteral("/ombrel-bench-XXXXXX"));
    if (!scratchDir.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder in %s\n", local(parent).constData());
        return kCannotRun;
    }
    const QString scratch = scratchDir.path();
    std::printf("Scratch folder: %s\n", local(scratch).constData());
    int outcome = kPassed;
    std::vector<std::pair<qint64, ChildRun>> peaks;
    for (const qint64 files : options.fileCounts) {
        const QString tree = scratch + QStringLiteral("/tree-%1").arg(files);
        const auto start = std::chrono::steady_clock::now();
        if (!generateTree(tree, files)) {
            std::fprintf(stderr, "cannot write the tree %s\n", local(tree).constData());
            return kCannotRun;
        }
        ::sync();
        std::printf("  (in %.1f s)\n", secondsOf(start));
        // std::max keeps the worse outcome, bound missed (1) below cannot run (2); only the
        // largest size has its time bound checked.
        outcome = std::max(outcome,
                           timeSearches(options, tree, scratch, files, files == options.fileCounts.last()));
        if (outcome == kCannotRun) {
            break;
        }
        if (options.memory) {
            QString matches;
            const ChildRun run = runOperationChild(QStringLiteral("search"), tree, scratch, matches);
            // find runs once more only to print its own peak beside the search's; its success is
            // not checked.
            const ChildRun find = runFind(tree, QStringLiteral("/dev/null"));
            if (!run.succeeded()) {
                std::fprintf(stderr, "the search in a child process failed\n");
                return kCannotRun;
            }
            std::printf("  %-32s %8.1f MiB peak RSS (find: %.1f MiB)\n", "search in its own process",
                        static_cast<double>(run.peakRssBytes) / kMib,
                        static_cast<double>(find.peakRssBytes) / kMib);
            peaks.emplace_back(files, run);
        }
        QDir(tree).removeRecursively();
    }
    // Needs at least two sizes; with one, or after a failure, no growth is checked. Example: 12.0
    // MiB at 10000 files and 15.5 MiB at 100000 give +3.5 MiB, within 4.
    if (outcome != kCannotRun && peaks.size() > 1) {
        const qint64 growth = peaks.back().second.peakRssBytes - peaks.front().second.peakRssBytes;
        const bool flat = growth <= kMaxGrowthMib * kMib;
        std::printf("Peak memory from %lld to %lld files: %+.1f MiB (at most %lld MiB)  %s\n",
                    static_cast<long long>(peaks.front().first), static_cast<long long>(peaks.back().first),
                    static_cast<double>(growth) / kMib, static_cast<long long>(kMaxGrowthMib),
                    flat ? "ok" : "TOO MUCH");
        outcome = std::max(outcome, flat ? kPassed : kBoundMissed);
    }
    return printVerdict(outcome);
}

} // namespace

// With --child this process only searches the given tree and reports back; otherwise it runs the
// whole benchmark.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SearchOptions options;
    QString error;
    if (!parseOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "search_bench: %s\n", local(error).constData());
        return kCannotRun;
    }
    if (!options.childTree.isEmpty()) {
        return runChildMode(options);
    }
    return runBenchmark(options);
}
