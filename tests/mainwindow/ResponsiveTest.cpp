// The window keeps running its event loop while a large file is protected: events posted
// during the run are delivered before it ends, the progress bar moves, and Abort, clicked from
// the event loop, stops the file with nothing written. How long the gaps between events are is
// measured by bench/window_gaps, not here: how fast a machine writes decides nothing below.
#include <QProgressBar>
#include <QTimer>

#include "ProcessTestSupport.h"

namespace ombrel::test {
namespace {

constexpr qint64 kLargeFile = 200LL << 20;

// Calls `reached` once, the first time the bar shows `percent` or more in the file's body
// (the key's own progress comes first and ends at 0).
void onBodyPercent(QProgressBar* bar, int percent, std::function<void()> reached) {
    auto seenKey = std::make_shared<bool>(false);
    auto inBody = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [=](int value) {
        *inBody = *inBody || (value == 0 && *seenKey);
        *seenKey = true;
        if (*inBody && value >= percent && !*done) {
            *done = true;
            reached();
        }
    });
}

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

    // A whole protect. An event posted a tenth of the way in is delivered while the command
    // still runs, before the protected file is named.
    h.select({"big.bin"});
    bool commandReturned = false;
    bool delivered = false;
    bool deliveredBeforeTheEnd = false;
    onBodyPercent(bar, 10, [&] {
        QTimer::singleShot(0, bar, [&] {
            delivered = true;
            deliveredBeforeTheEnd = !commandReturned && h.dataFiles().isEmpty();
        });
    });
    h.trigger("mnuEncrypth");
    commandReturned = true;
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(deliveredBeforeTheEnd);
    ASSERT_EQ(h.dataFiles().size(), 1);
    EXPECT_EQ(QFileInfo(h.folders.data() + QLatin1Char('/') + h.dataFiles().first()).size(), kLargeFile + 3);
    EXPECT_TRUE(shown.contains(50)); // the bar moved through the file
    EXPECT_TRUE(shown.contains(99));

    // The same file again, stopped from Edit > StoP - Abort half way. The click comes from the
    // event loop, as a menu click would; the run honours it before it names anything.
    shown.clear();
    QFile::remove(h.folders.data() + QLatin1Char('/') + h.dataFiles().first());
    h.select({"big.bin"});
    bool asked = false;
    onBodyPercent(bar, 50, [&] {
        asked = true;
        QTimer::singleShot(0, bar, [&] { h.trigger("mnuStop"); });
    });
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(h.dataFiles().isEmpty()); // no output, no temporary file left in Data
    EXPECT_EQ(shown.last(), 0);
    EXPECT_FALSE(h.action("mnuStop")->isChecked());
    EXPECT_EQ(h.logLines().filter(QStringLiteral("File Saved as")).size(), 1); // the first run's only
}

} // namespace
} // namespace ombrel::test
