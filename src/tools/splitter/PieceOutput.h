#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace ombrel {

// One file the splitter writes: written under a temporary name in its target folder and moved
// into place by commit(). Dropped without a commit, the temporary file is removed.
class PieceOutput {
public:
    enum class RangeCopy { Done, Unsupported, ReadFailed, WriteFailed };

    virtual ~PieceOutput() = default;
    virtual bool open() = 0;
    virtual bool write(const char* data, qint64 size) = 0;
    // Appends `count` bytes of the open file `input` from `offset` without passing them through
    // this process, where the system can; Unsupported leaves it to write().
    virtual RangeCopy copyRange(int input, qint64 offset, qint64 count) {
        (void)input;
        (void)offset;
        (void)count;
        return RangeCopy::Unsupported;
    }
    // Moves the finished file to target; with replace false an existing target is kept and
    // the commit fails.
    virtual bool commit(const QString& target, bool replace) = 0;
    virtual void discard() = 0;
    virtual QString errorString() const = 0;
};

// Makes the output for a target folder; tests hand in one that fails.
using PieceOutputFactory = std::function<std::unique_ptr<PieceOutput>(const QString& folder)>;

// Outputs on disk.
PieceOutputFactory diskOutputs();

} // namespace ombrel
