/*
 * XORs the covered parts of a stream with an encoding key, block by block, and works out which
 * runs a security level covers. The constructor computes the runs once and prepares a key stream
 * long enough to XOR a large chunk in one pass. apply intersects each block with each run and
 * passes the overlap to forEachPercentStep, which reports progress while each step is XORed
 * through xorWithKey. finishedRuns_ carries over between calls.
 */
#include "engine/CoverageTransform.h"

#include <algorithm>
#include <cstring>

#include "engine/PercentSteps.h"
#include "engine/SecurityLevel.h"

namespace ombrel {
namespace {

// A key shorter than this is repeated to at least 64 KiB, so the XOR loop does not restart every
// few bytes.
constexpr std::size_t kMinKeyStream = 64 * 1024;

// out ^= in, a machine word at a time: several times faster than bytes at the usual -O2.
void xorBytes(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, std::size_t count) {
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        std::uint64_t a[4];
        std::uint64_t b[4];
        std::memcpy(a, out + i, sizeof a);
        std::memcpy(b, in + i, sizeof b);
        a[0] ^= b[0];
        a[1] ^= b[1];
        a[2] ^= b[2];
        a[3] ^= b[3];
        std::memcpy(out + i, a, sizeof a);
    }
    for (; i < count; ++i) {
        out[i] ^= in[i];
    }
}

} // namespace

std::vector<CoverageRun> coverageRuns(SecurityLevel level, qint64 length) {
    const int parts = coverageParts(level);
    const qint64 end = length / parts;
    std::vector<CoverageRun> runs;
    // Data shorter than parts bytes covers nothing: a length of 2 with three parts gives end 0 and
    // no runs.
    if (end < 1) {
        return runs;
    }
    if (parts == 3) {
        // The second run ends at the last byte; its percent counts over the whole length.
        runs.push_back({1, end, 50, end});
        runs.push_back({length - end, length, 100, length});
    } else {
        runs.push_back({1, end, 100, end});
    }
    return runs;
}

CoverageTransform::CoverageTransform(SecurityLevel level, qint64 length, const EncodingKey& key)
    : runs_(coverageRuns(level, length)), cycle_(key.cycleLength()), keyStream_(key.bytes.data()),
      keyStreamSize_(cycle_) {
    if (cycle_ < kMinKeyStream) {
        // Rounded up so the stream holds a whole number of cycles: a 3-byte key gives 21846
        // repeats, or 65538 bytes.
        const std::size_t repeats = (kMinKeyStream + cycle_ - 1) / cycle_;
        repeatedKey_ = SecureBytes(cycle_ * repeats);
        // The key once, then what is filled copied after itself: doubling, never byte by byte.
        std::copy_n(key.bytes.data(), cycle_, repeatedKey_.data());
        for (std::size_t filled = cycle_; filled < repeatedKey_.size();) {
            // Each pass copies at most what is already filled, and the last pass is cut to what is
            // left: 3, then 6, then 12 bytes, and so on.
            const std::size_t copied = std::min(filled, repeatedKey_.size() - filled);
            std::copy_n(repeatedKey_.data(), copied, repeatedKey_.data() + filled);
            filled += copied;
        }
        keyStream_ = repeatedKey_.data();
        keyStreamSize_ = repeatedKey_.size();
    }
}

void CoverageTransform::xorWithKey(std::uint8_t* data, qint64 count, qint64 keyPhase) const {
    std::size_t phase = static_cast<std::size_t>(keyPhase) % cycle_;
    auto remaining = static_cast<std::size_t>(count);
    const std::size_t streamSize = keyStreamSize_;
    while (remaining > 0) {
        // The stream holds a whole number of cycles, so a chunk never runs past its end. Example:
        // cycle 8, phase 5 and 100000 bytes give 65531 bytes, then phase 0 and 34469 more.
        const std::size_t chunk = std::min(remaining, streamSize - phase);
        xorBytes(data, keyStream_ + phase, chunk);
        data += chunk;
        remaining -= chunk;
        phase = (phase + chunk) % cycle_;
    }
}

bool CoverageTransform::apply(std::uint8_t* data, qint64 firstPosition, qint64 size,
                              ProgressTracker& tracker) {
    const qint64 lastPosition = firstPosition + size - 1;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const CoverageRun& run = runs_[r];
        const qint64 from = std::max(firstPosition, run.first);
        const qint64 to = std::min(lastPosition, run.last);
        if (from <= to) {
            const bool going = forEachPercentStep(
                from, to, run.percentFactor, run.percentDenominator, tracker, [&](qint64 a, qint64 b) {
                    // The key phase counts from the run's first position, not the block's, so a
                    // run split over several blocks keeps its key alignment.
                    xorWithKey(data + (a - firstPosition), b - a + 1, a - run.first);
                });
            if (!going) {
                return false;
            }
        }
        // The finishedRuns_ == r test counts each run once and in order, even when later blocks
        // also lie past its end.
        if (run.last <= lastPosition && finishedRuns_ == r) {
            ++finishedRuns_;
            if (r + 1 < runs_.size()) {
                tracker.show(50); // between the two runs of "Med"
            }
        }
    }
    // This final poll lets a stop request take effect even in blocks that lie outside every run.
    return tracker.pollIfDue() == PollResult::Continue;
}

} // namespace ombrel
