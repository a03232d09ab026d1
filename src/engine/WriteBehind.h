#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <optional>

#include <QIODevice>

#include "engine/SecureBytes.h"
#include "engine/strong/WorkerPool.h"

namespace ombrel {

// Writes blocks to an output on a thread of its own while the caller reads and transforms the
// next ones, so that copying into the output overlaps the rest of the work. The caller leaves
// the device alone until finish() has returned or this is destroyed.
class WriteBehind {
public:
    WriteBehind(QIODevice& out, std::size_t blockSize);
    // Waits for the write under way; blocks not yet written are dropped.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // A block of blockSize bytes to fill, once its last write is done; null after a failed write.
    std::uint8_t* nextBlock();
    // Hands the first `size` bytes of the block nextBlock() gave to the writer.
    void submit(std::size_t size);
    // Waits until every submitted block is written; false when a write failed.
    bool finish();
    // Gives up an unfinished stream: the write under way ends, blocks still queued are dropped.
    void abandon() { failed_ = true; }

private:
    // One block being filled, one being written and one spare, so that neither side waits
    // for the other while their speeds wobble.
    static constexpr std::size_t kBlocks = 3;

    bool write(std::size_t slot, std::size_t size);
    // Waits for the slot's last write; false when it failed.
    bool settle(std::size_t slot);

    QIODevice& out_;
    std::array<SecureBytes, kBlocks> blocks_;
    std::array<std::future<bool>, kBlocks> writes_;
    std::size_t next_ = 0;
    std::atomic<bool> failed_{false};
    // Empty when no thread could be started: then submit() writes at once.
    std::optional<strong::WorkerPool> writer_;
};

} // namespace ombrel
