#include "engine/ProtectEngine.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "engine/BodyStream.h"
#include "engine/CoverageTransform.h"
#include "engine/ExtensionTail.h"
#include "engine/OutputNaming.h"
#include "engine/Progress.h"
#include "engine/Recorder.h"
#include "engine/strong/StrongOperations.h"
#include "files/DeviceIo.h"
#include "files/SafeOutputFile.h"
#include "platform/Clock.h"
#include "settings/CounterFile.h"
#include "settings/KnownTypes.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/TextItems.h"

namespace ombrel {
namespace {

// Names taken by other programs between the choice and the commit, one after another.
constexpr int kNamingAttempts = 1000;

OperationResult failed(const QString& error) {
    return withStatus(OperationStatus::Failed, error);
}

// Runs the transform over the body and the three tail positions and writes the tail.
OperationResult writeProtectedBody(const ProtectRequest& request, const EncodingKey& key, SafeOutputFile& out,
                                   ProgressTracker& tracker) {
    const qint64 bodySize = request.source.size;
    const qint64 length = bodySize + kTailSize;
    CoverageTransform transform(request.key.level, length, key);

    QFile in;
    if (Status opened = openSourceBytes(request.source, in); !opened) {
        return failed(opened.error());
    }
    QIODevice& source = tapped(request.taps.source, in);
    QIODevice& sink = tapped(request.taps.sink, out.device());
    if (auto unfinished = unfinishedStream(streamBody(source, sink, transform, bodySize, tracker), tracker,
                                           {request.source.path, sink, out.outputName()})) {
        return *unfinished;
    }
    // The tail positions take part in the runs (and their progress) before the tail replaces them.
    ExtensionTail grown{};
    if (!transform.apply(grown.data(), bodySize + 1, kTailSize, tracker)) {
        return stoppedResult(tracker);
    }
    tracker.show(0);
    if (tracker.pollNow() != PollResult::Continue) {
        return stoppedResult(tracker);
    }
    const ExtensionTail tail = encodeExtensionTail(request.source.extension, key);
    if (Status written =
            writeFully(sink, reinterpret_cast<const char*>(tail.data()), kTailSize, out.outputName());
        !written) {
        return failed(written.error());
    }
    return withStatus(OperationStatus::Done);
}

// The classic body: the key from password, level and date, the transform and the tail.
OperationResult writeClassicProtectedFile(const ProtectRequest& request, SafeOutputFile& out,
                                          ProgressTracker& tracker) {
    if (request.source.size <= 0) {
        return failed(QStringLiteral("Failed to open file"));
    }
    // The tail keeps the extension in Windows-1252; one that could not come back as a
    // file-name part would make the protected file unrestorable.
    if (!restoredExtensionFor(request.source.extension)) {
        return failed(unkeepableExtensionText(request.source.extension));
    }
    KeyResult key =
        buildEncodingKey(request.key, request.source.fileDate, request.source.size + kTailSize, tracker);
    if (tracker.stopReason() != PollResult::Continue) {
        return stoppedResult(tracker);
    }
    if (!key.ok()) {
        return failed(key.error());
    }
    if (Status opened = out.open(); !opened) {
        return failed(opened.error());
    }
    return writeProtectedBody(request, key.value(), out, tracker);
}

} // namespace

bool protectsStrongly(const ProtectRequest& request, const SettingsStore& store) {
    return !request.key.shareFormat && (request.strongRequested || store.value(Setting::StrongProtection));
}

OperationResult protectCurrentFile(const ProtectRequest& request, const ProgramFolders& folders,
                                   SettingsStore& store, ProgressSink& sink, const Clock& clock) {
    ProgressTracker tracker(sink, clock);
    const bool strongFormat = protectsStrongly(request, store);
    OperationResult result = [&] {
        SafeOutputFile out(folders.data());
        out.setSyncToDisk(request.syncToDisk);
        OperationResult body = strongFormat ? writeStrongProtectedFile(request, out, tracker)
                                            : writeClassicProtectedFile(request, out, tracker);
        if (!body.done()) {
            return body;
        }

        NamingSettings naming;
        naming.prsrvName = request.live.prsrvName;
        naming.prsrvChars = request.live.prsrvChars;
        naming.prsrvSep = request.live.prsrvSep;
        naming.defFnm = request.live.defFnm;
        naming.extension = strongFormat              ? strong::strongExtension()
                           : request.key.shareFormat ? QStringLiteral("isf")
                                                     : request.live.effectiveDefExt();
        // The counter is taken, the name chosen and the file placed under one lock, so that runs
        // in parallel neither reuse a number nor lower it.
        CounterLock counter(folders.counterFile());
        if (!counter.held()) {
            return failed(counter.error());
        }
        // A store that cannot be read again keeps its values; the counter file still holds the floor.
        static_cast<void>(store.reread());
        qint64 fileCount = std::max(store.value(Setting::FileCount), counter.stored());
        // The classic key depends on the date, so the protected file carries the source's calendar
        // date; a strong file keeps the date inside and shows only when it was written.
        if (!strongFormat) {
            out.setModificationTime(outputModificationTime(request.source.fileDate, clock.now().time()));
        }
        const qint64 written = out.device().pos();
        NamingResult name;
        for (int attempt = 0;; ++attempt) {
            name = chooseOutputName(folders.data(), request.source.path, naming, fileCount,
                                    [](const QString& path) { return QFileInfo::exists(path); });
            for (const QString& line : name.logLines) {
                tracker.log(line);
            }
            // Whatever the naming settings say, the output lands directly in Data.
            if (QFileInfo(name.outputPath).absolutePath() != QFileInfo(folders.data()).absoluteFilePath()) {
                return failed(QStringLiteral("The output name ") + name.outputPath +
                              QStringLiteral(" would leave the Data folder"));
            }
            Status committed = out.commit(name.outputPath, Existing::Keep);
            if (committed) {
                break;
            }
            // Something outside the lock took the name in the meantime: the next one is free.
            if (!out.targetExisted() || attempt >= kNamingAttempts) {
                out.discard();
                return failed(committed.error());
            }
            fileCount = name.fileCount + (naming.prsrvName ? 1 : 0);
        }
        store.save(Setting::FileCount, name.fileCount);
        counter.write(name.fileCount);
        tracker.log(QStringLiteral("File Saved as: ") + name.outputPath);
        rememberProtectedType(request.source.extension, folders);
        if (request.recorderOn) {
            appendRecorderLine(folders, request.source.path, name.outputPath, levelText(request.key.level));
            tracker.log(QStringLiteral("WARNING Automatic Recorder is ON"));
        }
        OperationResult saved;
        saved.status = OperationStatus::Done;
        saved.outputPath = name.outputPath;
        saved.outputSize = written;
        return saved;
    }();
    tracker.show(0);
    return result;
}

} // namespace ombrel
