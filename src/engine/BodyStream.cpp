/*
 * Streams a body from one device to another through the coverage transform, then turns the
 * stream's outcome into an operation result. streamBody runs an inline loop for bodies of at most
 * one block and a write-behind writer for larger ones. Both walk positions 1..count in blocks of
 * kBlockSize and stop at the first read, transform or write failure. unfinishedStream and
 * stoppedResult then map Stopped, ReadFailed and WriteFailed to an aborted, monitor-stopped or
 * failed result whose message names the file involved.
 */
#include "engine/BodyStream.h"

#include "engine/CoverageTransform.h"
#include "engine/Progress.h"
#include "engine/WriteBehind.h"
#include "files/DeviceIo.h"

namespace ombrel {

namespace {

// Reads, transforms and writes on the caller's thread, one block at a time.
StreamOutcome streamInline(QIODevice& in, QIODevice& out, CoverageTransform& transform, qint64 count,
                           ProgressTracker& tracker) {
    // The buffer is never bigger than the body: a 300-byte body gets 300 bytes, and a zero-byte
    // body skips the loop and finishes at once.
    SecureBytes block(static_cast<std::size_t>(std::min(count, kBlockSize)));
    char* bytes = reinterpret_cast<char*>(block.data());
    for (qint64 position = 1; position <= count;) {
        const qint64 wanted = std::min(count - position + 1, kBlockSize);
        if (readFully(in, bytes, wanted) != wanted) {
            return StreamOutcome::ReadFailed; // an error, or the file shrank under us
        }
        if (!transform.apply(block.data(), position, wanted, tracker)) {
            return StreamOutcome::Stopped;
        }
        if (!writeFully(out, bytes, wanted, QString())) {
            return StreamOutcome::WriteFailed;
        }
        position += wanted;
    }
    return StreamOutcome::Finished;
}

} // namespace

StreamOutcome streamBody(QIODevice& in, QIODevice& out, CoverageTransform& transform, qint64 count,
                         ProgressTracker& tracker) {
    if (count <= kBlockSize) {
        return streamInline(in, out, transform, count, tracker);
    }
    // Larger bodies are written behind: the output's copy overlaps reading and transforming.
    WriteBehind writer(out, static_cast<std::size_t>(kBlockSize));
    qint64 position = 1;
    while (position <= count) {
        // The last block is short: a body of 2.5 MiB goes as 1 MiB, 1 MiB, then 0.5 MiB.
        const qint64 wanted = std::min(count - position + 1, kBlockSize);
        std::uint8_t* block = writer.nextBlock();
        // A null buffer from the writer is reported as a write failure.
        if (block == nullptr) {
            return StreamOutcome::WriteFailed;
        }
        if (readFully(in, reinterpret_cast<char*>(block), wanted) != wanted) {
            return StreamOutcome::ReadFailed; // an error, or the file shrank under us
        }
        if (!transform.apply(block, position, wanted, tracker)) {
            return StreamOutcome::Stopped;
        }
        writer.submit(static_cast<std::size_t>(wanted));
        position += wanted;
    }
    // Submitted blocks are written on the writer's thread, so only finish tells whether all of
    // them reached the output.
    return writer.finish() ? StreamOutcome::Finished : StreamOutcome::WriteFailed;
}

OperationResult stoppedResult(const ProgressTracker& tracker) {
    // A MonitorStop poll result becomes MonitorStopped; any other stop counts as an abort.
    return withStatus(tracker.stopReason() == PollResult::MonitorStop ? OperationStatus::MonitorStopped
                                                                      : OperationStatus::Aborted);
}

std::optional<OperationResult> unfinishedStream(StreamOutcome outcome, const ProgressTracker& tracker,
                                                const StreamEnds& ends) {
    switch (outcome) {
    case StreamOutcome::Finished:
        return std::nullopt;
    case StreamOutcome::Stopped:
        return stoppedResult(tracker);
    case StreamOutcome::ReadFailed:
        return withStatus(OperationStatus::Failed, QStringLiteral("Cannot read ") + ends.sourcePath +
                                                       QStringLiteral(": it changed or became unreadable"));
    case StreamOutcome::WriteFailed:
        // Leaves the switch so that the one remaining case, a write failure, reports the sink's
        // own error text.
        break;
    }
    return withStatus(OperationStatus::Failed, QStringLiteral("Cannot write ") + ends.outputName +
                                                   QStringLiteral(": ") + ends.sink.errorString());
}

} // namespace ombrel
