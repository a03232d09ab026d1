/*
 * Rotates three preallocated secure blocks: the caller fills one from nextBlock and hands it over
 * with submit, and a one-thread pool writes them in order. Each slot's future holds its last
 * write, so a block is reused only once that write has returned. A shared failed flag makes later
 * writes, nextBlock and finish all report failure.
 */
#include "engine/WriteBehind.h"

#include <system_error>

#include "files/DeviceIo.h"

namespace ombrel {

WriteBehind::WriteBehind(QIODevice& out, std::size_t blockSize) : out_(out) {
    for (SecureBytes& block : blocks_) {
        block = SecureBytes(blockSize);
    }
    try {
        writer_.emplace(1);
    } catch (const std::system_error&) {
        // Out of threads: the caller's thread writes, as it would without this class.
    }
}

WriteBehind::~WriteBehind() {
    abandon();
    writer_.reset();
}

std::uint8_t* WriteBehind::nextBlock() {
    // next_ counts submitted blocks, so slots run 0, 1, 2, 0 and so on; submit uses the same slot
    // that nextBlock just gave.
    const std::size_t slot = next_ % kBlocks;
    return settle(slot) && !failed_ ? blocks_[slot].data() : nullptr;
}

void WriteBehind::submit(std::size_t size) {
    const std::size_t slot = next_++ % kBlocks;
    if (!writer_) {
        failed_ = failed_ || !write(slot, size);
        return;
    }
    writes_[slot] = writer_->submit([this, slot, size](int) { return write(slot, size); });
}

bool WriteBehind::finish() {
    bool written = true;
    for (std::size_t slot = 0; slot < kBlocks; ++slot) {
        // settle comes first so every slot's future is waited on, even after a failure.
        written = settle(slot) && written;
    }
    return written && !failed_;
}

bool WriteBehind::write(std::size_t slot, std::size_t size) {
    if (failed_) {
        return false;
    }
    const bool written = static_cast<bool>(writeFully(
        out_, reinterpret_cast<const char*>(blocks_[slot].data()), static_cast<qint64>(size), QString()));
    if (!written) {
        failed_ = true;
    }
    return written;
}

bool WriteBehind::settle(std::size_t slot) {
    return !writes_[slot].valid() || writes_[slot].get();
}

} // namespace ombrel
