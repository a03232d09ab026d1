#include "tools/records/RecordsTransform.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/EncodingKey.h"
#include "engine/ExtensionTail.h"
#include "engine/Progress.h"
#include "engine/SourceFile.h"
#include "files/FileTimes.h"
#include "files/SafeOutputFile.h"
#include "platform/Clock.h"
#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

// Passes progress and log lines on and lets the window run, but never stops the transform:
// half a records file is worth nothing.
class UnstoppableProgress : public ProgressSink {
public:
    explicit UnstoppableProgress(ProgressSink& inner) : inner_(inner) {}
    void showProgress(int percent) override { inner_.showProgress(percent); }
    void logStatus(const QString& line) override { inner_.logStatus(line); }
    PollResult poll() override {
        inner_.poll();
        return PollResult::Continue;
    }

private:
    ProgressSink& inner_;
};

RecordsResult failed(const QString& error) {
    return {RecordsStatus::Failed, error};
}

// Makes a rename in the folder durable before the only other copy goes.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

RecordsFile recordsSource(RecordsDirection direction) {
    return direction == RecordsDirection::Protect ? RecordsFile::Plain : RecordsFile::Protected;
}

RecordsFile recordsTarget(RecordsDirection direction) {
    return direction == RecordsDirection::Protect ? RecordsFile::Protected : RecordsFile::Plain;
}

RecordsResult transformRecords(const RecordsRequest& request, const ProgramFolders& folders,
                               ProgressSink& sink, const Clock& clock) {
    const QString source = recordsPath(folders, recordsSource(request.direction));
    const QString target = recordsPath(folders, recordsTarget(request.direction));
    const QFileInfo before(source);
    if (!before.isFile()) {
        return failed(QStringLiteral("Cannot read ") + source + QStringLiteral(": the file is gone"));
    }
    const qint64 size = before.size();
    if (size == 0) {
        return {RecordsStatus::Empty, QString()};
    }
    const QDateTime sourceModified = modificationTimeOf(source);

    UnstoppableProgress unstoppable(sink);
    ProgressTracker tracker(unstoppable, clock);
    KeyRequest keyRequest;
    keyRequest.password = request.password;
    keyRequest.level = SecurityLevel::High;
    // The transform covers the body and the three tail positions the protect engine adds; the
    // tail itself is never written, so the body's key positions match the engine's.
    const qint64 length = size + kTailSize;
    KeyResult key = buildEncodingKey(keyRequest, fileDateText(sourceModified.date()), length, tracker);
    wipe(keyRequest.password);
    if (!key.ok()) {
        return failed(key.error());
    }
    CoverageTransform transform(SecurityLevel::High, length, key.value());

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return failed(QStringLiteral("Cannot read ") + source + QStringLiteral(": ") + in.errorString());
    }
    SafeOutputFile out(folders.root());
    if (Status opened = out.open(); !opened) {
        return failed(opened.error());
    }
    out.setSyncToDisk(SyncToDisk::Yes);
    QIODevice& from = tapped(request.taps.source, in);
    QIODevice& to = tapped(request.taps.sink, out.device());
    if (auto unfinished =
            unfinishedStream(streamBody(from, to, transform, size, tracker), tracker, {source, to, target})) {
        return failed(unfinished->error.isEmpty() ? QStringLiteral("Cannot write ") + target
                                                  : unfinished->error);
    }
    tracker.show(0);
    // Whatever was added to the source meanwhile would be lost with it.
    const QFileInfo after(source);
    if (after.size() != size || modificationTimeOf(source) != sourceModified) {
        return failed(source + QStringLiteral(" changed while it was being transformed"));
    }
    if (out.device().size() != size) {
        return failed(QStringLiteral("Cannot write ") + target +
                      QStringLiteral(": the written length is wrong"));
    }
    // The protected file needs the date its key was built from. The readable file gets it back
    // as well: deprotecting with a wrong password gives noise, and only the same date lets
    // protecting that noise with the same password give back the protected file.
    out.setModificationTime(sourceModified);
    if (Status committed = out.commit(target, Existing::Keep); !committed) {
        return failed(committed.error());
    }
    syncFolder(folders.root());
    if (QFileInfo(target).size() != size) {
        return {RecordsStatus::SourceKept, target + QStringLiteral(" does not have the length of ") + source +
                                               QStringLiteral("; both are kept")};
    }
    QFile written(source);
    if (!written.remove()) {
        return {RecordsStatus::SourceKept,
                QStringLiteral("Cannot remove ") + source + QStringLiteral(": ") + written.errorString()};
    }
    return {RecordsStatus::Done, QString()};
}

} // namespace ombrel
