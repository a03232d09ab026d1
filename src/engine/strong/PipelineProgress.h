#pragma once

#include <cstdint>

#include "engine/Progress.h"

namespace ombrel::strong {

// Reports the share of a payload done, showing every percent in order as a byte-by-byte loop
// would, and polls the caller between batches.
class PipelineProgress {
public:
    PipelineProgress(ProgressTracker& tracker, std::uint64_t total) : tracker_(tracker), total_(total) {}

    // done bytes of the payload are through; false when the caller asked to stop.
    bool advance(std::uint64_t done) {
        const int percent = total_ == 0 ? 100 : static_cast<int>(done * 100 / total_);
        while (shown_ < percent) {
            tracker_.reach(++shown_);
        }
        return tracker_.pollIfDue() == PollResult::Continue;
    }

    void start() { tracker_.reach(0); }

private:
    ProgressTracker& tracker_;
    std::uint64_t total_;
    int shown_ = 0;
};

} // namespace ombrel::strong
