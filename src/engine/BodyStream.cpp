#include "engine/BodyStream.h"

#include "engine/CoverageTransform.h"
#include "engine/Progress.h"
#include "files/SafeOutputFile.h"

namespace ombrel {

StreamOutcome streamBody(QFile& in, SafeOutputFile& out, CoverageTransform& transform, qint64 count,
                         ProgressTracker& tracker) {
    SecureBytes block(static_cast<std::size_t>(std::min(count, kBlockSize)));
    qint64 position = 1;
    while (position <= count) {
        const qint64 wanted = std::min(count - position + 1, kBlockSize);
        qint64 filled = 0;
        while (filled < wanted) {
            const qint64 got = in.read(reinterpret_cast<char*>(block.data()) + filled, wanted - filled);
            if (got <= 0) {
                return StreamOutcome::ReadFailed; // an error, or the file shrank under us
            }
            filled += got;
        }
        if (!transform.apply(block.data(), position, wanted, tracker)) {
            return StreamOutcome::Stopped;
        }
        if (!out.write(block.data(), wanted)) {
            return StreamOutcome::WriteFailed;
        }
        position += wanted;
    }
    return StreamOutcome::Finished;
}

OperationResult stoppedResult(const ProgressTracker& tracker) {
    return withStatus(tracker.stopReason() == PollResult::MonitorStop ? OperationStatus::MonitorStopped
                                                                      : OperationStatus::Aborted);
}

std::optional<OperationResult> unfinishedStream(StreamOutcome outcome, const ProgressTracker& tracker,
                                                const QString& sourcePath, const SafeOutputFile& out) {
    switch (outcome) {
    case StreamOutcome::Finished:
        return std::nullopt;
    case StreamOutcome::Stopped:
        return stoppedResult(tracker);
    case StreamOutcome::ReadFailed:
        return withStatus(OperationStatus::Failed, QStringLiteral("Cannot read ") + sourcePath +
                                                       QStringLiteral(": it changed or became unreadable"));
    case StreamOutcome::WriteFailed:
        break;
    }
    return withStatus(OperationStatus::Failed, out.errorString());
}

} // namespace ombrel
