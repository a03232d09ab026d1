/*
 * Restores a classic protected file to a chosen target or into memory, and hands strong files to
 * the strong operations. restoreWith is the shared front: it refuses inputs shorter than the tail,
 * builds the key over the whole length, opens the source and calls a decode step. Both decode
 * steps read and decode the extension tail first. They then run the transform over body positions
 * 1..bodySize and then over the tail positions. Every entry point resets the shown progress to 0
 * at the end.
 */
#include "engine/RestoreEngine.h"

#include <optional>

#include <QFile>
#include <QFileInfo>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/ExtensionTail.h"
#include "engine/Progress.h"
#include "engine/strong/StrongOperations.h"
#include "files/SafeOutputFile.h"

namespace ombrel {
namespace {

bool readTail(QFile& in, qint64 length, ExtensionTail& tail) {
    // The last kTailSize bytes are read, then the file seeks back to 0 so the body is read from
    // its first byte. A failed seek or a short read gives false.
    return in.seek(length - kTailSize) &&
           in.read(reinterpret_cast<char*>(tail.data()), kTailSize) == kTailSize && in.seek(0);
}

// Reads the tail and decodes the extension it holds; the result ends the restore when the
// tail cannot be read or the extension is not one a file could have.
std::optional<OperationResult> readExtension(const RestoreRequest& request, QFile& in, const EncodingKey& key,
                                             ExtensionTail& tail, QString& extension) {
    if (!readTail(in, request.source.size, tail)) {
        return withStatus(OperationStatus::Failed, QStringLiteral("Cannot read ") + request.source.path);
    }
    extension = decodeExtensionTail(tail, key);
    // An extension that fails the check gives InvalidFile, the status for a wrong password, level,
    // date or key file, rather than Failed.
    if (!isValidExtension(extension)) {
        return withStatus(OperationStatus::InvalidFile, QStringLiteral("Invalid File"));
    }
    return std::nullopt;
}

OperationResult restoreInto(const RestoreRequest& request, QFile& in, const EncodingKey& key,
                            ProgressTracker& tracker) {
    const qint64 length = request.source.size;
    ExtensionTail tail{};
    QString extension;
    if (auto refused = readExtension(request, in, key, tail, extension)) {
        return *refused;
    }
    const QString target = request.chooseTarget ? request.chooseTarget(extension) : QString();
    // With no chooser, or an empty answer, the result is Cancelled before any output is opened.
    // The decoded extension is still returned.
    if (target.isEmpty()) {
        OperationResult cancelled = withStatus(OperationStatus::Cancelled);
        cancelled.extension = extension;
        return cancelled;
    }

    // The output is written in the target's folder and takes the target name only at the commit
    // below. existingTarget decides what happens when a file is already there.
    SafeOutputFile out(QFileInfo(target).absolutePath());
    if (Status opened = out.open(); !opened) {
        return withStatus(OperationStatus::Failed, opened.error());
    }
    tracker.show(0);
    CoverageTransform transform(request.key.level, length, key);
    // Positions are 1-based: the body is 1..bodySize and the tail is bodySize+1..length.
    const qint64 bodySize = length - kTailSize;
    QIODevice& source = tapped(request.taps.source, in);
    QIODevice& sink = tapped(request.taps.sink, out.device());
    // A result here means the body stream did not finish, and the restore ends before any commit.
    if (auto unfinished = unfinishedStream(streamBody(source, sink, transform, bodySize, tracker), tracker,
                                           {request.source.path, sink, out.outputName()})) {
        return *unfinished;
    }
    // The tail positions run through the transform too; their result is dropped.
    if (!transform.apply(tail.data(), bodySize + 1, kTailSize, tracker)) {
        return stoppedResult(tracker);
    }
    tracker.show(0);
    // Only now does the output take the target name; a failed commit reports Failed.
    if (Status committed = out.commit(target, request.existingTarget); !committed) {
        return withStatus(OperationStatus::Failed, committed.error());
    }
    OperationResult result = withStatus(OperationStatus::Done);
    result.outputPath = target;
    result.extension = extension;
    return result;
}

// Reads the whole body into content, transforming it block by block as the stream does.
OperationResult decodeIntoMemory(const RestoreRequest& request, QFile& in, const EncodingKey& key,
                                 ProgressTracker& tracker, SecureBytes& content) {
    const qint64 length = request.source.size;
    ExtensionTail tail{};
    QString extension;
    if (auto refused = readExtension(request, in, key, tail, extension)) {
        return *refused;
    }
    const qint64 bodySize = length - kTailSize;
    // content is sized for the whole body up front. A file exactly kTailSize long gives an empty
    // body, and the loop does not run.
    content.resize(static_cast<std::size_t>(bodySize));
    tracker.show(0);
    CoverageTransform transform(request.key.level, length, key);
    // Each block is at most kBlockSize bytes and lands at offset position-1. With 4-byte blocks, a
    // 10-byte body covers positions 1–4, then 5–8, then 9–10.
    for (qint64 position = 1; position <= bodySize;) {
        const qint64 wanted = std::min(bodySize - position + 1, kBlockSize);
        std::uint8_t* block = content.data() + (position - 1);
        // read may return fewer bytes than asked, so the loop repeats until the block is full. A
        // result of 0 or less means the file shrank or failed.
        for (qint64 filled = 0; filled < wanted;) {
            const qint64 got = in.read(reinterpret_cast<char*>(block) + filled, wanted - filled);
            if (got <= 0) {
                // A failed or stopped decode leaves content released, as it is at the start of
                // restoreIntoMemory.
                content.release();
                return withStatus(OperationStatus::Failed,
                                  QStringLiteral("Cannot read ") + request.source.path +
                                      QStringLiteral(": it changed or became unreadable"));
            }
            filled += got;
        }
        if (!transform.apply(block, position, wanted, tracker)) {
            content.release();
            return stoppedResult(tracker);
        }
        position += wanted;
    }
    // The tail positions go through the transform too, as in restoreInto, and their result is not
    // used.
    if (!transform.apply(tail.data(), bodySize + 1, kTailSize, tracker)) {
        content.release();
        return stoppedResult(tracker);
    }
    tracker.show(0);
    OperationResult result = withStatus(OperationStatus::Done);
    result.extension = extension;
    return result;
}

using Decode = std::function<OperationResult(QFile&, const EncodingKey&, ProgressTracker&)>;

OperationResult restoreWith(const RestoreRequest& request, ProgressSink& sink, const Clock& clock,
                            const Decode& decode) {
    ProgressTracker tracker(sink, clock);
    OperationResult result = [&] {
        const qint64 length = request.source.size;
        // Input shorter than the tail cannot hold an extension, so it is refused before any key is
        // built.
        if (length < kTailSize) {
            return withStatus(OperationStatus::InvalidFile, QStringLiteral("Invalid File"));
        }
        // The key covers the full length, tail included, matching the size plus kTailSize used
        // when protecting.
        KeyResult key = buildEncodingKey(request.key, request.source.fileDate, length, tracker);
        // A stop during key building is checked before the key's own error, so it is reported as a
        // stop rather than a failure.
        if (tracker.stopReason() != PollResult::Continue) {
            return stoppedResult(tracker);
        }
        if (!key.ok()) {
            return withStatus(OperationStatus::Failed, key.error());
        }
        QFile in(request.source.path);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            return withStatus(OperationStatus::Failed, QStringLiteral("Cannot read ") + request.source.path +
                                                           QStringLiteral(": ") + in.errorString());
        }
        return decode(in, key.value(), tracker);
    }();
    // The bar is reset on every outcome, early refusals included.
    tracker.show(0);
    return result;
}

} // namespace

OperationResult restoreIntoMemory(const RestoreRequest& request, ProgressSink& sink, const Clock& clock,
                                  SecureBytes& content) {
    // Released first, so content is empty on every path that does not fill it.
    content.release();
    if (isStrongFile(request.source.path)) {
        // The strong path skips the classic key and transform, so it builds its own tracker and
        // resets the bar itself.
        ProgressTracker tracker(sink, clock);
        OperationResult result = restoreStrongIntoMemory(request, tracker, content);
        tracker.show(0);
        return result;
    }
    return restoreWith(request, sink, clock,
                       [&](QFile& in, const EncodingKey& key, ProgressTracker& tracker) {
                           return decodeIntoMemory(request, in, key, tracker, content);
                       });
}

OperationResult restoreCurrentFile(const RestoreRequest& request, ProgressSink& sink, const Clock& clock) {
    // The format shows in the file itself, whatever level or extension the caller assumes.
    if (isStrongFile(request.source.path)) {
        // As in restoreIntoMemory, the strong path has its own tracker and reset, since
        // restoreWith is not used.
        ProgressTracker tracker(sink, clock);
        OperationResult result = restoreStrongFile(request, tracker);
        tracker.show(0);
        return result;
    }
    return restoreWith(request, sink, clock,
                       [&](QFile& in, const EncodingKey& key, ProgressTracker& tracker) {
                           return restoreInto(request, in, key, tracker);
                       });
}

} // namespace ombrel
