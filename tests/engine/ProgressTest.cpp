/*
 * Checks that the percents CoverageTransform reports through a ProgressTracker match a simple
 * per-byte reference, however the data is split into blocks. It also checks how the ETA line is
 * worded and that it is logged exactly once. byteLoopPercents derives the expected sequence from
 * coverageRuns, inserting 50 between runs. The tests compare that sequence with what a
 * RecordingSink captured.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/CoverageTransform.h"
#include "engine/Progress.h"
#include "support/RecordingSink.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// What a loop that shows its percent after every byte displays, changes only.
QList<int> byteLoopPercents(SecurityLevel level, qint64 length, bool* reachesOne) {
    QList<int> shown;
    auto show = [&](int p) {
        // Only changes are kept, so the many bytes that share a percent within a run leave a
        // single entry, as the sink records them.
        if (shown.isEmpty() || shown.last() != p) {
            shown << p;
        }
        // reachesOne tells the caller whether 1% was ever shown, which decides below whether one
        // ETA line is expected in the log.
        if (p == 1) {
            *reachesOne = true;
        }
    };
    const auto runs = coverageRuns(level, length);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (qint64 p = runs[r].first; p <= runs[r].last; ++p) {
            // Integer division truncates, so a run's percent climbs from its factor-scaled start;
            // the cast to int happens after the division.
            show(int(runs[r].percentFactor * p / runs[r].percentDenominator));
        }
        // Between two runs the reference shows 50 once, and skips it when the run just finished
        // already showed 50.
        if (r + 1 < runs.size()) {
            if (shown.last() != 50) {
                shown << 50;
            }
        }
    }
    return shown;
}

EncodingKey testKey() {
    EncodingKey key;
    key.bytes = SecureBytes(8);
    key.keyLength = 8;
    return key;
}

} // namespace

TEST(Progress, BlocksShowWhatAByteLoopShows) {
    // A fixed seed makes the irregular block sizes, and so any failure, repeat from run to run.
    std::mt19937 random(7);
    for (const SecurityLevel level : {SecurityLevel::Low, SecurityLevel::Med, SecurityLevel::High}) {
        for (const qint64 length : {4LL, 11LL, 60LL, 99LL, 100LL, 250LL, 7777LL, 123457LL}) {
            bool reachesOne = false;
            const QList<int> expected = byteLoopPercents(level, length, &reachesOne);

            RecordingSink sink;
            // The clock is frozen at 100.0, so no time passes between reports and the tracker's
            // timing never varies.
            ProgressTracker tracker(sink, [] { return 100.0; });
            const EncodingKey key = testKey();
            CoverageTransform transform(level, length, key);
            std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
            // Irregular blocks: the split must not change what is shown.
            qint64 position = 1;
            while (position <= length) {
                // Positions are 1-based, so length - position + 1 bytes remain; each block takes 1
                // to 5000 bytes, clipped to what is left.
                const qint64 size = std::min<qint64>(length - position + 1, 1 + random() % 5000);
                ASSERT_TRUE(transform.apply(data.data() + position - 1, position, size, tracker));
                position += size;
            }
            EXPECT_EQ(sink.percents, expected) << levelText(level).toStdString() << " " << length;
            // One ETA line is logged exactly when the reference reached 1%, and none otherwise.
            EXPECT_EQ(sink.log.size(), reachesOne ? 1 : 0) << levelText(level).toStdString() << " " << length;
        }
    }
}

TEST(Progress, EtaText) {
    struct Case {
        // The remaining time is taken as (now - start) times 99. For example 125/99 seconds
        // elapsed gives 125 s, shown as 0:2:5; 2.5 s rounds to 2.
        double start, now;
        QString text;
    } cases[] = {
        {10.0, 10.0, QStringLiteral("ETA: 0:0:0")},
        {0.0, 125.0 / 99.0, QStringLiteral("ETA: 0:2:5")},
        {0.0, 3723.0 / 99.0, QStringLiteral("ETA: 1:2:3")},
        {0.0, 2.5 / 99.0, QStringLiteral("ETA: 0:0:2")}, // halves round to even
    };
    for (const Case& c : cases) {
        EXPECT_EQ(etaText(c.start, c.now), c.text);
    }
}

TEST(Progress, EtaIsLoggedOnceFromTheStartAtZeroPercent) {
    RecordingSink sink;
    double clock = 1000.0;
    ProgressTracker tracker(sink, [&] { return clock; });
    // At 0% the start time 1000 is recorded; at 1% two seconds have passed, so the ETA is 2 × 99 =
    // 198 s, or 0:3:18. The second reach(1) and reach(2) add no line.
    tracker.reach(0);
    clock = 1002.0;
    tracker.reach(1);
    tracker.reach(1);
    tracker.reach(2);
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("ETA: 0:3:18")});
}
