/*
 * Writes a strong file. It builds a header with fresh salt and nonce and a payload size covering
 * the contents record plus the data. It then derives the file keys, MACs the header and writes it.
 * After that it runs a BatchPipeline whose fill step reads the payload through PayloadReader,
 * whose work step seals each chunk with the worker's own ChunkCipher, and whose drain step writes
 * sealed batches to out in order. Progress counts plain payload bytes, and each pipeline ending
 * maps to one WriteEnd.
 */
#include "engine/strong/StrongWriter.h"

#include <memory>

#include "engine/Progress.h"
#include "engine/strong/BatchPipeline.h"
#include "engine/strong/ChunkCipher.h"
#include "engine/strong/PipelineProgress.h"
#include "engine/strong/StrongKeys.h"
#include "engine/strong/WorkerPool.h"
#include "files/DeviceIo.h"

namespace ombrel::strong {
namespace {

// writeFully's error text is dropped; WriteEnd carries no message, only success matters here.
bool writeAll(QIODevice& out, const std::uint8_t* data, std::size_t size) {
    return writeFully(out, reinterpret_cast<const char*>(data), static_cast<qint64>(size), QString()).ok();
}

// The payload in order: the contents record, then the source's bytes.
class PayloadReader {
public:
    PayloadReader(QByteArray record, QIODevice& source) : record_(std::move(record)), source_(source) {}

    // Serves the record first, then the source, across batch boundaries: with a 40-byte record and
    // size 100000, the first call copies 40 bytes and reads 99960 from the source, and every later
    // call takes 0 from the record. A short source read fails the fill.
    bool read(std::uint8_t* into, std::size_t size) {
        const std::size_t fromRecord = std::min(size, static_cast<std::size_t>(record_.size()) - recordUsed_);
        std::copy_n(record_.constData() + recordUsed_, fromRecord, into);
        recordUsed_ += fromRecord;
        const qint64 wanted = static_cast<qint64>(size - fromRecord);
        return wanted == 0 ||
               readFully(source_, reinterpret_cast<char*>(into + fromRecord), wanted) == wanted;
    }

private:
    QByteArray record_;
    std::size_t recordUsed_ = 0;
    QIODevice& source_;
};

} // namespace

WriteEnd writeStrongFile(QIODevice& source, qint64 dataSize, const Contents& contents,
                         const LockedBytes& secret, const KdfCost& cost, QIODevice& out,
                         ProgressTracker& tracker) {
    const QByteArray record = encodeContents(contents);
    Header header;
    header.cost = cost;
    // The record counts as payload, so it is sealed like the data and begins chunk 0, where the
    // reader expects it.
    header.payloadSize = static_cast<std::uint64_t>(record.size()) + static_cast<std::uint64_t>(dataSize);
    // Salt and nonce are fresh for every file; without randomness no keys can be made, hence
    // NoKeys.
    if (!fillRandom(header.salt.data(), header.salt.size()) ||
        !fillRandom(header.nonce.data(), header.nonce.size())) {
        return WriteEnd::NoKeys;
    }
    std::optional<FileKeys> keys = deriveFileKeys(secret, header);
    if (!keys) {
        return WriteEnd::NoKeys;
    }
    HeaderBytes bytes = encodeHeader(header);
    // The MAC is computed over the encoded header and then copied into its slot at kMacOffset;
    // nothing reaches out before the MAC is in place.
    const auto mac = headerMac(keys->headerKey, bytes);
    if (!mac) {
        return WriteEnd::NoKeys;
    }
    std::copy(mac->begin(), mac->end(), bytes.begin() + kMacOffset);
    if (!writeAll(out, bytes.data(), bytes.size())) {
        return WriteEnd::WriteFailed;
    }

    // One ChunkCipher per pipeline worker, picked by the worker number each task receives, so
    // threads never share a cipher.
    BatchPipeline pipeline(WorkerPool::threadsForThisMachine());
    std::vector<std::unique_ptr<ChunkCipher>> ciphers;
    for (int i = 0; i < pipeline.workers(); ++i) {
        ciphers.push_back(std::make_unique<ChunkCipher>(keys->payloadKey));
        if (!ciphers.back()->valid()) {
            return WriteEnd::NoKeys;
        }
    }
    // Only the chunk with this index is sealed as the last; the reader opens it with the same
    // flag.
    const std::uint64_t lastChunk = chunkCount(header.payloadSize) - 1;
    PayloadReader payload(record, source);
    PipelineProgress progress(tracker, header.payloadSize);
    std::uint64_t written = 0;
    WriteEnd drainEnd = WriteEnd::Done;
    progress.start();
    const PipelineEnd end = pipeline.run(
        header.payloadSize, [&](Batch& batch) { return payload.read(batch.plain.data(), batch.plainSize); },
        [&](Batch& batch, int worker) {
            for (std::size_t k = 0; k < batch.chunks; ++k) {
                const std::uint64_t index = batch.firstChunk + k;
                if (!ciphers[static_cast<std::size_t>(worker)]->seal(
                        batch.plain.data() + k * kChunkSize, batch.chunkSize(k), index, index == lastChunk,
                        batch.sealed.data() + k * kSealedChunkSize)) {
                    return false;
                }
            }
            return true;
        },
        [&](Batch& batch) {
            if (!writeAll(out, batch.sealed.data(), batch.sealedSize())) {
                drainEnd = WriteEnd::WriteFailed;
                return false;
            }
            // written counts plain bytes, not sealed ones, to match the total handed to
            // PipelineProgress.
            written += batch.plainSize;
            if (!progress.advance(written)) {
                drainEnd = WriteEnd::Stopped;
                return false;
            }
            return true;
        });
    switch (end) {
    case PipelineEnd::Finished:
        // An abort asked for while the last batches went through still stops the file.
        return tracker.pollNow() == PollResult::Continue ? WriteEnd::Done : WriteEnd::Stopped;
    case PipelineEnd::FillStopped:
        // The fill only fails when the source errs or ends before dataSize bytes.
        return WriteEnd::ReadFailed;
    case PipelineEnd::WorkFailed:
        // A chunk that could not be sealed is reported as NoKeys.
        return WriteEnd::NoKeys;
    case PipelineEnd::DrainStopped:
        break;
    }
    return drainEnd;
}

} // namespace ombrel::strong
