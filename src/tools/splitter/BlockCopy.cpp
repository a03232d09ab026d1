/*
 * Copies byte ranges from an input file to a PieceOutput and reports overall progress. copy()
 * first asks the output to copy 8 MiB ranges in the kernel. When the output reports that
 * unsupported, the rest of the count falls back to copyByBlocks, which reads and writes through
 * one reused buffer. Before each range or block the tracker is polled, and a poll that does not
 * return Continue stops the copy. done_ counts across all calls, so one BlockCopy can carry
 * percentages over several pieces that share one total.
 */
#include "tools/splitter/BlockCopy.h"

#include <algorithm>

#include "engine/Progress.h"
#include "tools/splitter/PieceOutput.h"

namespace ombrel {
namespace {

constexpr qint64 kBlockSize = 1024 * 1024;
// What the kernel copies between two polls of the caller.
constexpr qint64 kRangeSize = 8 * kBlockSize;

} // namespace

BlockCopy::BlockCopy(ProgressTracker& tracker, qint64 total) : tracker_(tracker), total_(total) {}

CopyOutcome BlockCopy::copy(QFile& in, qint64 count, PieceOutput& out) {
    while (count > 0) {
        // Polling once per range bounds how long a stop request can wait to be seen.
        if (tracker_.pollIfDue() != PollResult::Continue) {
            return CopyOutcome::Stopped;
        }
        // The range is capped by the bytes still wanted. For example, 20 MiB is copied as 8, 8 and
        // 4 MiB.
        const qint64 range = std::min(count, kRangeSize);
        const PieceOutput::RangeCopy copied = out.copyRange(in.handle(), in.pos(), range);
        // Unsupported leaves count as it is, so the block loop takes over from the first uncopied
        // byte.
        if (copied == PieceOutput::RangeCopy::Unsupported) {
            break;
        }
        if (copied != PieceOutput::RangeCopy::Done) {
            return copied == PieceOutput::RangeCopy::ReadFailed ? CopyOutcome::ReadFailed
                                                                : CopyOutcome::WriteFailed;
        }
        // The position is moved past the range here, so the next range and any block fallback
        // start after it.
        if (!in.seek(in.pos() + range)) {
            return CopyOutcome::ReadFailed;
        }
        count -= range;
        advance(range);
    }
    return copyByBlocks(in, count, out);
}

CopyOutcome BlockCopy::copyByBlocks(QFile& in, qint64 count, PieceOutput& out) {
    if (count > 0 && block_.empty()) {
        // The buffer is sized once and reused, at most 1 MiB and no larger than the total. For
        // example, a 300-byte total gets a 300-byte buffer, and a 5 MiB total gets 1 MiB. The
        // minimum of 1 keeps a zero total from giving an empty buffer.
        block_.resize(static_cast<std::size_t>(std::clamp<qint64>(total_, 1, kBlockSize)));
    }
    while (count > 0) {
        if (tracker_.pollIfDue() != PollResult::Continue) {
            return CopyOutcome::Stopped;
        }
        const qint64 wanted = std::min(count, static_cast<qint64>(block_.size()));
        qint64 filled = 0;
        // Short reads are repeated until the block is full, and a read of 0 or less ends the copy.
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
        advance(wanted);
    }
    return CopyOutcome::Finished;
}

void BlockCopy::advance(qint64 bytes) {
    done_ += bytes;
    // The percent is of the whole total. For example, 3 MiB done of 12 MiB shows 25. The max with
    // 1 avoids dividing by zero.
    tracker_.show(static_cast<int>(done_ * 100 / std::max<qint64>(total_, 1)));
}

} // namespace ombrel
