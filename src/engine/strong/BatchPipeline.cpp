/*
 * Keeps a fixed set of batch buffers circulating. The calling thread fills free batches and
 * submits them to the worker pool, then waits on the oldest in-flight batch and drains it, so
 * output leaves in payload order. Each round refills before it drains. The loop stops at the first
 * fill, work or drain refusal, then waits for every batch still held by a worker.
 */
#include "engine/strong/BatchPipeline.h"

#include <deque>
#include <memory>

#include "engine/strong/WorkerPool.h"

namespace ombrel::strong {

PipelineEnd BatchPipeline::run(std::uint64_t payloadSize, const Fill& fill, const Work& work,
                               const Drain& drain) {
    const std::uint64_t chunks = chunkCount(payloadSize);
    // Rounded up: 40 chunks make 3 batches, the last holding 8 chunks.
    const std::uint64_t batches = (chunks + kBatchChunks - 1) / kBatchChunks;
    // Two batches a worker: one being worked on, one waiting; plus the one being read and
    // the one being written.
    const std::size_t depth = static_cast<std::size_t>(
        std::min<std::uint64_t>(batches, static_cast<std::uint64_t>(2 * workers_ + 2)));

    std::vector<std::unique_ptr<Batch>> slots;
    std::deque<Batch*> free;
    for (std::size_t i = 0; i < depth; ++i) {
        slots.push_back(std::make_unique<Batch>());
        free.push_back(slots.back().get());
    }
    std::deque<Batch*> inFlight;
    WorkerPool pool(workers_);
    PipelineEnd end = PipelineEnd::Finished;

    std::uint64_t next = 0;
    while (end == PipelineEnd::Finished && (next < batches || !inFlight.empty())) {
        while (end == PipelineEnd::Finished && next < batches && !free.empty()) {
            Batch& batch = *free.front();
            batch.firstChunk = next * kBatchChunks;
            batch.chunks =
                static_cast<std::size_t>(std::min<std::uint64_t>(kBatchChunks, chunks - batch.firstChunk));
            batch.plainSize = static_cast<std::size_t>(std::min<std::uint64_t>(
                kBatchChunks * kChunkSize, payloadSize - batch.firstChunk * kChunkSize));
            if (!fill(batch)) {
                end = PipelineEnd::FillStopped;
                break;
            }
            free.pop_front();
            // The task captures batch by reference; slots owns it until run returns, and it goes
            // back to free only after done has been read.
            batch.done = pool.submit([&work, &batch](int worker) { return work(batch, worker); });
            inFlight.push_back(&batch);
            ++next;
        }
        if (end != PipelineEnd::Finished || inFlight.empty()) {
            break;
        }
        Batch& oldest = *inFlight.front();
        inFlight.pop_front();
        if (!oldest.done.get()) {
            end = PipelineEnd::WorkFailed;
        } else if (!drain(oldest)) {
            end = PipelineEnd::DrainStopped;
        }
        free.push_back(&oldest);
    }
    // The workers still hold batches: let them finish before the batches go.
    for (Batch* batch : inFlight) {
        // Only futures still pending here are waited on; their results no longer matter once the
        // loop has ended.
        batch->done.wait();
    }
    return end;
}

} // namespace ombrel::strong
