#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

#include "engine/SecureBytes.h"
#include "engine/strong/StrongFormat.h"

namespace ombrel::strong {

// Chunks travel in batches: few enough in flight to keep memory small, large enough that the
// threads seldom wait for each other.
constexpr std::size_t kBatchChunks = 16;

// One batch of consecutive chunks: its plain bytes and its sealed bytes (each chunk followed
// by its tag), both sized for a whole batch.
struct Batch {
    std::uint64_t firstChunk = 0;
    std::size_t chunks = 0;
    std::size_t plainSize = 0; // bytes of plain in use; sealed holds plainSize + chunks tags
    SecureBytes plain{kBatchChunks * kChunkSize};
    std::vector<std::uint8_t> sealed = std::vector<std::uint8_t>(kBatchChunks * kSealedChunkSize);
    std::future<bool> done;

    std::size_t sealedSize() const { return plainSize + chunks * kTagSize; }
    // The size of chunk k of this batch.
    std::size_t chunkSize(std::size_t k) const { return std::min(kChunkSize, plainSize - k * kChunkSize); }
};

enum class PipelineEnd {
    Finished,
    FillStopped,  // fill answered false
    WorkFailed,   // work answered false for some batch
    DrainStopped, // drain answered false
};

// Runs a payload of `payloadSize` bytes through fill (the calling thread: reads a batch), work
// (a worker thread: seals or opens the batch's chunks) and drain (the calling thread again:
// takes the batches in order). The threads overlap, so reading, both cores' sealing and
// writing go on at once. Every batch in flight has finished when this returns.
class BatchPipeline {
public:
    using Fill = std::function<bool(Batch&)>;
    using Work = std::function<bool(Batch&, int worker)>;
    using Drain = std::function<bool(Batch&)>;

    explicit BatchPipeline(int workers) : workers_(workers) {}
    int workers() const { return workers_; }

    PipelineEnd run(std::uint64_t payloadSize, const Fill& fill, const Work& work, const Drain& drain);

private:
    int workers_;
};

} // namespace ombrel::strong
