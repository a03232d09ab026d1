// Protects a 200 MiB file through the real main window while a 5 ms timer notes every gap
// between its ticks, and prints the worst gap of each run against the bound (50 ms): the
// window must keep answering while it works. Exits 1 when the median worst gap is over the
// bound, 2 when the benchmark cannot run.

#include <cstdio>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "engine/ExtensionTail.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Session.h"
#include "mainwindow/Startup.h"
#include "platform/SystemClock.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "support/CommonOptions.h"
#include "support/EngineRuns.h"
#include "support/QuietPlatform.h"
#include "support/TestData.h"
#include "support/Timing.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr qint64 kFileBytes = 200 * kMib;
constexpr qint64 kMaxGapMs = 50;
constexpr int kTickMs = 5;

struct GapOptions {
    int runs = 3;
    QString dir;
};

bool parseOptions(const QStringList& arguments, GapOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures the main window's worst event-loop gap during a 200 MiB protect."));
    parser.addHelpOption();
    const QCommandLineOption runs = runsOption(QStringLiteral("Measured protects."));
    const QCommandLineOption dir = dirOption();
    parser.addOptions({runs, dir});
    if (!parseOrShowHelp(parser, arguments, error) || !readRuns(parser.value(runs), options.runs, error)) {
        return false;
    }
    options.dir = parser.value(dir);
    return true;
}

struct GapRun {
    qint64 worstMs = 0;
    int ticks = 0;
    double seconds = 0;
};

// Triggers the command from the event loop, as a menu click comes, while the ticker runs.
GapRun measureGaps(QAction* command) {
    GapRun run;
    QTimer ticker;
    ticker.setInterval(kTickMs);
    QElapsedTimer clock;
    qint64 last = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        run.worstMs = qMax(run.worstMs, now - last);
        last = now;
        ++run.ticks;
    });
    QEventLoop loop;
    QTimer::singleShot(20, &loop, [&] {
        command->trigger();
        loop.quit();
    });
    clock.start();
    ticker.start();
    loop.exec();
    ticker.stop();
    // The last stretch, from the final tick to the command's return.
    run.worstMs = qMax(run.worstMs, clock.elapsed() - last);
    run.seconds = static_cast<double>(clock.elapsed()) / 1000;
    return run;
}

// Points the program folder and the settings at the scratch folder, so that nothing of the
// user's own is read or changed.
void isolate(const QString& scratch) {
    const QString program = scratch + QStringLiteral("/program");
    QDir().mkpath(program);
    qputenv("OMBREL_HOME", program.toUtf8());
    isolateSettings(scratch);
}

bool waitForExposed(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QStringList dataFiles(const ProgramFolders& folders) {
    return QDir(folders.data()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// One protect of source through the window; false with the reason on stderr when the run
// did not end with exactly one protected file of the right size.
bool protectOnce(MainWindow& window, const ProgramFolders& folders, const QuietUi& ui, const QString& source,
                 GapRun& run) {
    auto* password = window.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    auto* protect = window.findChild<QAction*>(QStringLiteral("mnuEncrypth"));
    if (password == nullptr || protect == nullptr) {
        std::fprintf(stderr, "the window has no txtPassword field or mnuEncrypth entry\n");
        return false;
    }
    password->setText(QStringLiteral("bench password"));
    window.openFiles({source});
    if (!protect->isEnabled()) {
        std::fprintf(stderr, "mnuEncrypth is disabled with the file selected\n");
        return false;
    }
    run = measureGaps(protect);
    if (!ui.asked.isEmpty()) {
        std::fprintf(stderr, "the window asked: %s\n",
                     local(ui.asked.join(QStringLiteral("; "))).constData());
        return false;
    }
    const QStringList written = dataFiles(folders);
    const bool one = written.size() == 1;
    const QString output = one ? folders.data() + QLatin1Char('/') + written.first() : QString();
    // The source's bytes followed by the extension tail.
    const bool sized = one && QFileInfo(output).size() == kFileBytes + kTailSize;
    if (one) {
        removeOutput(output);
    }
    if (!sized) {
        std::fprintf(stderr, "the protect did not leave one file of the expected size in Data\n");
        return false;
    }
    return true;
}

int runBenchmark(const GapOptions& options) {
    QTemporaryDir scratch(scratchParent(options.dir) + QStringLiteral("/window_gaps-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        return kCannotRun;
    }
    isolate(scratch.path());
    const QString source = scratch.path() + QStringLiteral("/work/big.bin");
    QDir().mkpath(QFileInfo(source).absolutePath());
    if (!writeTestFile(source, kFileBytes) || !warmUp(source)) {
        return kCannotRun;
    }

    const ProgramFolders folders = ProgramFolders::fromEnvironment();
    SettingsStore store;
    QuietUi ui;
    ClosedShell shell;
    SilentSounds sounds;
    SystemClock clock;
    if (!prepareStart(store, folders, ui)) {
        std::fprintf(stderr, "the program folder could not be prepared\n");
        return kCannotRun;
    }
    // The browser starts beside the test file rather than in the user's folders.
    store.save(QStringLiteral("StartupFolder"), QFileInfo(source).absolutePath());
    MainWindow window(Platform{ui, shell, sounds, clock}, folders, store);
    if (window.load() != 0) {
        std::fprintf(stderr, "the window did not load\n");
        return kCannotRun;
    }
    window.show();
    if (!waitForExposed(window)) {
        std::fprintf(stderr, "the window was never shown\n");
        return kCannotRun;
    }
    window.session().setCurrentLevel(QStringLiteral("High"));

    std::printf("200 MiB protect through the main window (level High), ticks every %d ms, %d runs\n", kTickMs,
                options.runs);
    std::vector<double> worst;
    for (int number = 1; number <= options.runs; ++number) {
        GapRun run;
        if (!protectOnce(window, folders, ui, source, run)) {
            return kCannotRun;
        }
        std::printf("  run %-3d worst gap %4lld ms   %5d ticks   %.2f s\n", number,
                    static_cast<long long>(run.worstMs), run.ticks, run.seconds);
        worst.push_back(static_cast<double>(run.worstMs));
    }
    const double middle = median(worst);
    const bool within = middle <= static_cast<double>(kMaxGapMs);
    std::printf("  median worst gap %.0f ms (bound %lld ms) %s\n", middle, static_cast<long long>(kMaxGapMs),
                within ? "ok" : "MISSED");
    return within ? kPassed : kBoundMissed;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    GapOptions options;
    QString error;
    if (!parseOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "%s\n", local(error).constData());
        return kCannotRun;
    }
    return runBenchmark(options);
}
