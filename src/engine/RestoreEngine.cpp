#include "engine/RestoreEngine.h"

#include <QFile>
#include <QFileInfo>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/ExtensionTail.h"
#include "engine/Progress.h"
#include "files/SafeOutputFile.h"

namespace ombrel {
namespace {

bool readTail(QFile& in, qint64 length, ExtensionTail& tail) {
    return in.seek(length - kTailSize) &&
           in.read(reinterpret_cast<char*>(tail.data()), kTailSize) == kTailSize && in.seek(0);
}

OperationResult restoreInto(const RestoreRequest& request, QFile& in, const EncodingKey& key,
                            ProgressTracker& tracker) {
    const qint64 length = request.source.size;
    ExtensionTail tail{};
    if (!readTail(in, length, tail)) {
        return withStatus(OperationStatus::Failed, QStringLiteral("Cannot read ") + request.source.path);
    }
    const QString extension = decodeExtensionTail(tail, key);
    if (!isValidExtension(extension)) {
        return withStatus(OperationStatus::InvalidFile, QStringLiteral("Invalid File"));
    }
    const QString target = request.chooseTarget ? request.chooseTarget(extension) : QString();
    if (target.isEmpty()) {
        OperationResult cancelled = withStatus(OperationStatus::Cancelled);
        cancelled.extension = extension;
        return cancelled;
    }

    SafeOutputFile out(QFileInfo(target).absolutePath());
    if (Status opened = out.open(); !opened) {
        return withStatus(OperationStatus::Failed, opened.error());
    }
    tracker.show(0);
    CoverageTransform transform(request.key.level, length, key);
    const qint64 bodySize = length - kTailSize;
    QIODevice& source = tapped(request.taps.source, in);
    QIODevice& sink = tapped(request.taps.sink, out.device());
    if (auto unfinished = unfinishedStream(streamBody(source, sink, transform, bodySize, tracker), tracker,
                                           {request.source.path, sink, out.outputName()})) {
        return *unfinished;
    }
    // The tail positions run through the transform too; their result is dropped.
    if (!transform.apply(tail.data(), bodySize + 1, kTailSize, tracker)) {
        return stoppedResult(tracker);
    }
    tracker.show(0);
    if (Status committed = out.commit(target, request.existingTarget); !committed) {
        return withStatus(OperationStatus::Failed, committed.error());
    }
    OperationResult result = withStatus(OperationStatus::Done);
    result.outputPath = target;
    result.extension = extension;
    return result;
}

} // namespace

OperationResult restoreCurrentFile(const RestoreRequest& request, ProgressSink& sink, const Clock& clock) {
    ProgressTracker tracker(sink, clock);
    OperationResult result = [&] {
        const qint64 length = request.source.size;
        if (length < kTailSize) {
            return withStatus(OperationStatus::InvalidFile, QStringLiteral("Invalid File"));
        }
        KeyResult key = buildEncodingKey(request.key, request.source.fileDate, length, tracker);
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
        return restoreInto(request, in, key.value(), tracker);
    }();
    tracker.show(0);
    return result;
}

} // namespace ombrel
