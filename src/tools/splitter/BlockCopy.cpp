#include "tools/splitter/BlockCopy.h"

#include <algorithm>

#include "engine/Progress.h"
#include "tools/splitter/PieceOutput.h"

namespace ombrel {
namespace {

constexpr qint64 kBlockSize = 1024 * 1024;

} // namespace

BlockCopy::BlockCopy(ProgressTracker& tracker, qint64 total)
    : tracker_(tracker), total_(total),
      block_(static_cast<std::size_t>(std::clamp<qint64>(total, 1, kBlockSize))) {}

CopyOutcome BlockCopy::copy(QFile& in, qint64 count, PieceOutput& out) {
    while (count > 0) {
        if (tracker_.pollIfDue() != PollResult::Continue) {
            return CopyOutcome::Stopped;
        }
        const qint64 wanted = std::min(count, static_cast<qint64>(block_.size()));
        qint64 filled = 0;
        while (filled < wanted) {
            const qint64 got = in.read(block_.data() + filled, wanted - filled);
            if (got <= 0) {
                return CopyOutcome::ReadFailed; // an error, or the file shrank under us
            }
            filled += got;
        }
        if (!out.write(block_.data(), wanted)) {
            return CopyOutcome::WriteFailed;
        }
        count -= wanted;
        done_ += wanted;
        tracker_.show(static_cast<int>(done_ * 100 / std::max<qint64>(total_, 1)));
    }
    return CopyOutcome::Finished;
}

} // namespace ombrel
