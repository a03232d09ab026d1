#pragma once

#include <vector>

#include <QFile>

namespace ombrel {

class PieceOutput;
class ProgressTracker;

enum class CopyOutcome { Finished, Stopped, ReadFailed, WriteFailed };

// Copies byte ranges of input files to outputs, by the kernel where the output allows it and
// else through one block buffer, showing the percent of `total` bytes done and polling the
// caller every few milliseconds.
class BlockCopy {
public:
    BlockCopy(ProgressTracker& tracker, qint64 total);

    // Copies `count` bytes from the current position of in.
    CopyOutcome copy(QFile& in, qint64 count, PieceOutput& out);

private:
    CopyOutcome copyByBlocks(QFile& in, qint64 count, PieceOutput& out);
    void advance(qint64 bytes);

    ProgressTracker& tracker_;
    qint64 total_;
    qint64 done_ = 0;
    std::vector<char> block_;
};

} // namespace ombrel
