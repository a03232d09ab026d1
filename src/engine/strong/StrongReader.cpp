/*
 * Reads a strong file and hands its proved plaintext to a DecodedSink. readStrongFile first checks
 * the fixed-size header. It then derives the file keys from the secret and that header, checks the
 * header MAC, and requires the file size to equal what the header's payload size implies. Only
 * then does it run a BatchPipeline: the fill step pulls sealed bytes through SealedReader, the
 * work step opens each chunk with the worker's own ChunkCipher, and the drain step passes
 * plaintext in order to PayloadSplitter, which peels off the contents record before the file's
 * bytes. Each way the pipeline can end maps to one ReadEnd.
 */
#include "engine/strong/StrongReader.h"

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

// Fills a batch's sealed bytes from the file; tells an early end from a failing device.
class SealedReader {
public:
    explicit SealedReader(QIODevice& in) : in_(in) {}

    // readFully gives -1 on a device error and a short count when the data runs out, so a short
    // batch becomes ReadFailed or Incomplete; end_ keeps that verdict for the caller to report
    // after the pipeline stops.
    bool read(std::uint8_t* into, std::size_t size) {
        const qint64 got = readFully(in_, reinterpret_cast<char*>(into), static_cast<qint64>(size));
        if (got != static_cast<qint64>(size)) {
            end_ = got < 0 ? ReadEnd::ReadFailed : ReadEnd::Incomplete;
            return false;
        }
        return true;
    }
    // Past the last chunk the file must end.
    bool atEnd() {
        // A one-byte read answers 0 only when nothing follows; a byte found here means data was
        // added after the last chunk, which is reported like any other change.
        char extra = 0;
        const qint64 got = in_.read(&extra, 1);
        if (got != 0) {
            end_ = got < 0 ? ReadEnd::ReadFailed : ReadEnd::WrongKeyOrChanged;
            return false;
        }
        return true;
    }
    ReadEnd end() const { return end_; }

private:
    QIODevice& in_;
    // Stays Done until a read fails, so end() only tells something after the fill has stopped.
    ReadEnd end_ = ReadEnd::Done;
};

// Takes the proved payload apart: the contents record at the start of the first chunk, the
// file's bytes after it.
class PayloadSplitter {
public:
    PayloadSplitter(DecodedSink& sink, std::uint64_t payloadSize) : sink_(sink), payloadSize_(payloadSize) {}

    // Only the batch holding chunk 0 carries the record: with a 40-byte record and a first batch
    // of 100000 plain bytes, start() is told payloadSize - 40 and write() gets the remaining 99960
    // bytes; later batches go to the sink whole.
    ReadEnd take(const Batch& batch) {
        std::size_t skip = 0;
        if (batch.firstChunk == 0) {
            // The record lies inside the first chunk, never beyond it.
            const auto parse = parseContents(batch.plain.data(), batch.chunkSize(0));
            // These bytes already passed their tag, so a record that does not parse is treated as
            // a wrong key or a changed file.
            if (!parse) {
                return ReadEnd::WrongKeyOrChanged;
            }
            skip = parse->size;
            if (!sink_.start(parse->contents, payloadSize_ - skip)) {
                return ReadEnd::SinkStopped;
            }
        }
        if (batch.plainSize > skip && !sink_.write(batch.plain.data() + skip, batch.plainSize - skip)) {
            return ReadEnd::SinkStopped;
        }
        return ReadEnd::Done;
    }

private:
    DecodedSink& sink_;
    std::uint64_t payloadSize_;
};

} // namespace

// Maps each header verdict to the read result of the same name; KdfRefused leaves the switch so
// that every path returns a value.
ReadEnd headerEnd(HeaderCheck check) {
    switch (check) {
    case HeaderCheck::Ok:
        return ReadEnd::Done;
    case HeaderCheck::NotStrong:
        return ReadEnd::NotStrong;
    case HeaderCheck::Incomplete:
        return ReadEnd::Incomplete;
    case HeaderCheck::UnknownVersion:
        return ReadEnd::UnknownVersion;
    case HeaderCheck::KdfRefused:
        break;
    }
    return ReadEnd::KdfRefused;
}

ReadEnd readStrongFile(QIODevice& in, qint64 fileSize, const LockedBytes& secret, const KdfLimits& limits,
                       DecodedSink& sink, ProgressTracker& tracker) {
    // A short read is not an error here; the byte count actually read is passed on and parseHeader
    // judges it.
    HeaderBytes bytes{};
    const qint64 got =
        readFully(in, reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (got < 0) {
        return ReadEnd::ReadFailed;
    }
    const HeaderParse parse = parseHeader(bytes.data(), static_cast<std::size_t>(got), limits);
    if (parse.check != HeaderCheck::Ok) {
        return headerEnd(parse.check);
    }
    const Header& header = parse.header;
    // The header key needed for the MAC comes out of this derivation, so the MAC can only be
    // checked after it.
    std::optional<FileKeys> keys = deriveFileKeys(secret, header);
    if (!keys) {
        return ReadEnd::NoKeys;
    }
    if (!macMatches(keys->headerKey, bytes)) {
        return ReadEnd::WrongKeyOrChanged;
    }
    // The header is proved, so its payload size says how long the file must be.
    const std::uint64_t expected = fileSizeFor(header.payloadSize);
    // A zero expected size is refused in the same way as a failed MAC.
    if (expected == 0) {
        return ReadEnd::WrongKeyOrChanged;
    }
    // Fewer bytes than the header promises means the file was cut short (Incomplete); more means
    // bytes were added (WrongKeyOrChanged).
    if (static_cast<std::uint64_t>(fileSize) < expected) {
        return ReadEnd::Incomplete;
    }
    if (static_cast<std::uint64_t>(fileSize) > expected) {
        return ReadEnd::WrongKeyOrChanged;
    }

    // One ChunkCipher per pipeline worker, picked by the worker number each task receives, so no
    // cipher is used by two threads at once; a cipher that cannot be set up is reported as NoKeys.
    BatchPipeline pipeline(WorkerPool::threadsForThisMachine());
    std::vector<std::unique_ptr<ChunkCipher>> ciphers;
    for (int i = 0; i < pipeline.workers(); ++i) {
        ciphers.push_back(std::make_unique<ChunkCipher>(keys->payloadKey));
        if (!ciphers.back()->valid()) {
            return ReadEnd::NoKeys;
        }
    }
    const std::uint64_t chunks = chunkCount(header.payloadSize);
    SealedReader sealed(in);
    PayloadSplitter splitter(sink, header.payloadSize);
    PipelineProgress progress(tracker, header.payloadSize);
    std::uint64_t done = 0;
    ReadEnd drainEnd = ReadEnd::Done;
    progress.start();
    const PipelineEnd end = pipeline.run(
        header.payloadSize,
        [&](Batch& batch) {
            // For the batch holding the last chunk, the fill also requires the device to be
            // exhausted, so trailing bytes stop the read before that batch is opened.
            return sealed.read(batch.sealed.data(), batch.sealedSize()) &&
                   (batch.firstChunk + batch.chunks < chunks || sealed.atEnd());
        },
        [&](Batch& batch, int worker) {
            for (std::size_t k = 0; k < batch.chunks; ++k) {
                const std::uint64_t index = batch.firstChunk + k;
                // Each chunk is opened with its own index and whether it is the last, the same
                // values the writer sealed it with; sealed and plain buffers advance by
                // kSealedChunkSize and kChunkSize per chunk.
                if (!ciphers[static_cast<std::size_t>(worker)]->open(
                        batch.sealed.data() + k * kSealedChunkSize, batch.chunkSize(k), index,
                        index + 1 == chunks, batch.plain.data() + k * kChunkSize)) {
                    return false;
                }
            }
            return true;
        },
        [&](Batch& batch) {
            // drainEnd records why the drain refused; it is returned only when the pipeline ends
            // with DrainStopped.
            drainEnd = splitter.take(batch);
            if (drainEnd != ReadEnd::Done) {
                return false;
            }
            // done counts plain payload bytes, record included, to match the total
            // PipelineProgress was given.
            done += batch.plainSize;
            if (!progress.advance(done)) {
                drainEnd = ReadEnd::Stopped;
                return false;
            }
            return true;
        });
    switch (end) {
    case PipelineEnd::Finished:
        // An abort asked for while the last batches went through still stops the file.
        return tracker.pollNow() == PollResult::Continue ? ReadEnd::Done : ReadEnd::Stopped;
    case PipelineEnd::FillStopped:
        // The fill stopped, so SealedReader knows whether the file was short, the device failed,
        // or bytes followed the end.
        return sealed.end();
    case PipelineEnd::WorkFailed:
        // A chunk whose tag did not prove it.
        return ReadEnd::WrongKeyOrChanged;
    case PipelineEnd::DrainStopped:
        break;
    }
    return drainEnd;
}

} // namespace ombrel::strong
