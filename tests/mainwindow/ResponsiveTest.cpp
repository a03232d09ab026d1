// The window keeps running its event loop while a large file is protected: the progress bar
// moves and Abort stops the file with nothing written. How long the gaps between events are
// is measured by bench/window_gaps, not here: test machines are shared and noisy.
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>

#include "ProcessTestSupport.h"

namespace ombrel::test {
namespace {

constexpr qint64 kLargeFile = 200LL << 20;

// Runs the command from the event loop while a 5 ms timer counts its ticks.
struct GapMeter {
    QTimer ticker;
    int ticks = 0;

    GapMeter() {
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
    }
    void run(QAction* command) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, [&] {
            command->trigger();
            loop.quit();
        });
        ticker.start();
        loop.exec();
        ticker.stop();
    }
};

TEST(Responsive, ALargeProtectKeepsTheWindowRunningAndAbortWritesNothing) {
    ProcessHarness h;
    {
        QFile big(h.work("big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'z');
        for (qint64 i = 0; i < kLargeFile / block.size(); ++i) {
            ASSERT_EQ(big.write(block), block.size());
        }
    }
    MainWindow& w = h.startWith(QStringLiteral("pw"));
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    QList<int> shown;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) { shown << value; });

    // A whole protect.
    h.select({"big.bin"});
    GapMeter whole;
    whole.run(h.action("mnuEncrypth"));
    EXPECT_GT(whole.ticks, 5);
    ASSERT_EQ(h.dataFiles().size(), 1);
    EXPECT_EQ(QFileInfo(h.folders.data() + QLatin1Char('/') + h.dataFiles().first()).size(), kLargeFile + 3);
    EXPECT_GT(shown.size(), 50); // the bar moved through the file
    EXPECT_TRUE(shown.contains(50));

    // The same file again, stopped from Edit > StoP - Abort half way.
    shown.clear();
    QFile::remove(h.folders.data() + QLatin1Char('/') + h.dataFiles().first());
    h.select({"big.bin"});
    bool asked = false;
    bool bodyStarted = false; // the key's own progress comes first and ends at 0
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        bodyStarted = bodyStarted || (value == 0 && !shown.isEmpty());
        if (bodyStarted && value >= 50 && !asked) {
            asked = true;
            // From the event loop, as a menu click would come.
            QTimer::singleShot(0, [&] { h.trigger("mnuStop"); });
        }
    });
    GapMeter stopped;
    stopped.run(h.action("mnuEncrypth"));
    EXPECT_TRUE(asked);
    EXPECT_GT(stopped.ticks, 5);
    EXPECT_TRUE(h.dataFiles().isEmpty()); // no output, no temporary file left in Data
    // Stopped within a few blocks of half way: the body never reached its end.
    const QList<int> body = shown.mid(shown.indexOf(0));
    EXPECT_LT(*std::max_element(body.begin(), body.end()), 75);
    EXPECT_EQ(shown.last(), 0);
    EXPECT_FALSE(h.action("mnuStop")->isChecked());
    EXPECT_TRUE(h.logLines().filter(QStringLiteral("File Saved as")).size() == 1); // the first run's only
}

} // namespace
} // namespace ombrel::test
