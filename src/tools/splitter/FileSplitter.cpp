/*
 * Splits a data file into two pieces and rebuilds it from them. A split writes the first third, a
 * split marker, the last third and a final zero byte to the CHL piece, and the middle part to the
 * SRC piece. A rebuild finds the marker in CHL and writes the part before it, then all of SRC,
 * then the part after the marker without the final byte. Each operation has a prepare step that
 * checks the files and records their sizes in a plan, and a run step that checks targets, reopens
 * the inputs and requires their sizes to be unchanged. Pieces are written through outputs from the
 * factory, and they take their final names only through commit after every byte is written.
 */
#include "tools/splitter/FileSplitter.h"

#include <memory>
#include <optional>

#include <QFile>
#include <QFileInfo>

#include "engine/Progress.h"
#include "tools/splitter/BlockCopy.h"
#include "tools/splitter/MarkerSearch.h"
#include "tools/splitter/SplitMarker.h"
#include "tools/splitter/SplitTargets.h"

namespace ombrel {
namespace {

const QString kInvalidFile = QStringLiteral("Invalid File. Process Aborted");

QString folderOf(const QString& path) {
    return QFileInfo(path).path();
}

QString cannotRead(const QString& path) {
    return QStringLiteral("Cannot read ") + path + QStringLiteral(": it changed or became unreadable");
}

// A regular file with at least one byte; its size.
qint64 nonEmptyFileSize(const QString& path) {
    const QFileInfo info(path);
    // A directory, a missing path and an empty file all give 0, which callers treat as unusable.
    return info.isFile() ? info.size() : 0;
}

// Opens a file that the operation reads, checking that it still has the size it was planned with.
bool openUnchanged(QFile& file, qint64 plannedSize) {
    // Unbuffered means QFile's position follows what is read, which matters because BlockCopy
    // passes pos() with the raw handle. A size that differs from the plan fails just like a failed
    // open.
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.size() == plannedSize;
}

SplitResult missingPiece(const QString& piece) {
    return splitFailure(SplitStatus::MissingPiece,
                        QStringLiteral("'") + piece + QStringLiteral("' file is missing. Process Aborted"));
}

// The result of a copy that did not finish; nothing when it did.
std::optional<SplitResult> unfinished(CopyOutcome outcome, const QString& input, const PieceOutput& output) {
    switch (outcome) {
    case CopyOutcome::Finished:
        return std::nullopt;
    case CopyOutcome::Stopped:
        // A stop returns Aborted with an empty message.
        return splitFailure(SplitStatus::Aborted, {});
    case CopyOutcome::ReadFailed:
        return splitFailure(SplitStatus::Failed, cannotRead(input));
    case CopyOutcome::WriteFailed:
        break;
    }
    // A write failure takes its message from the output, not the input.
    return splitFailure(SplitStatus::Failed, output.errorString());
}

std::unique_ptr<PieceOutput> openOutput(const PieceOutputFactory& outputs, const QString& target,
                                        SplitResult& failure) {
    // The factory gets the target's folder, not the target path. The name is given later, at
    // commit.
    std::unique_ptr<PieceOutput> output = outputs(folderOf(target));
    // On failure, the output's error is stored in the caller's result and null is returned.
    if (!output->open()) {
        failure = splitFailure(SplitStatus::Failed, output->errorString());
        return nullptr;
    }
    return output;
}

} // namespace

FileSplitter::FileSplitter(ProgressSink& sink, ExistingTargetPolicy policy, PieceOutputFactory outputs)
    : sink_(sink), policy_(std::move(policy)), outputs_(std::move(outputs)) {}

SplitResult FileSplitter::prepareSplit(const QString& dataFile, SplitPlan& plan) {
    const qint64 size = nonEmptyFileSize(dataFile);
    QFile probe(dataFile);
    // A path that is missing, a directory, empty or unopenable is reported as an invalid file.
    if (size == 0 || !probe.open(QIODevice::ReadOnly)) {
        return splitFailure(SplitStatus::InvalidFile, kInvalidFile);
    }
    plan = SplitPlan{dataFile, size};
    sink_.logStatus(QStringLiteral("Data file loaded"));
    return splitDone();
}

SplitResult FileSplitter::split(const SplitPlan& plan, const PieceNames& pieces) {
    const QString chlTarget = pieces.chl();
    const QString srcTarget = pieces.src();
    std::vector<bool> replace;
    // Both targets are checked against the data file and the policy. replace follows the target
    // order: index 0 is CHL and index 1 is SRC.
    SplitResult result = checkTargets({chlTarget, srcTarget}, {plan.dataFile}, policy_, replace);
    if (!result.done()) {
        return result;
    }
    QFile in(plan.dataFile);
    if (!openUnchanged(in, plan.size)) {
        return splitFailure(SplitStatus::Failed, cannotRead(plan.dataFile));
    }
    const std::unique_ptr<PieceOutput> chl = openOutput(outputs_, chlTarget, result);
    // SRC is opened only if CHL opened. When either fails, result already holds that output's
    // error.
    const std::unique_ptr<PieceOutput> src = chl ? openOutput(outputs_, srcTarget, result) : nullptr;
    if (!src) {
        return result;
    }

    ProgressTracker tracker(sink_);
    BlockCopy copy(tracker, plan.size);
    // The layout is derived from the planned size. The two thirds and the middle are copied in
    // order from one read position.
    const SplitLayout layout{plan.size};
    if (const auto failed = unfinished(copy.copy(in, layout.third(), *chl), plan.dataFile, *chl)) {
        return *failed;
    }
    // The marker is what prepareRebuild later searches for to find where the first third ends.
    if (!chl->write(kSplitMarker.data(), kSplitMarkerSize)) {
        return splitFailure(SplitStatus::Failed, chl->errorString());
    }
    if (const auto failed = unfinished(copy.copy(in, layout.middleSize(), *src), plan.dataFile, *src)) {
        return *failed;
    }
    if (const auto failed = unfinished(copy.copy(in, layout.third(), *chl), plan.dataFile, *chl)) {
        return *failed;
    }
    // The final zero byte is why rebuild leaves the last byte of CHL out of lastPart.
    const char end = 0;
    if (!chl->write(&end, 1)) {
        return splitFailure(SplitStatus::Failed, chl->errorString());
    }

    // Both pieces are complete; only now do they take their names.
    if (!chl->commit(chlTarget, replace[0])) {
        return splitFailure(SplitStatus::Failed, chl->errorString());
    }
    if (!src->commit(srcTarget, replace[1])) {
        QFile::remove(chlTarget); // never one piece without the other
        return splitFailure(SplitStatus::Failed, src->errorString());
    }
    sink_.logStatus(QStringLiteral("File saved as: ") + srcTarget + QStringLiteral("  and ") + chlTarget);
    sink_.logStatus(QStringLiteral("Done processing Zsplit"));
    return splitDone();
}

SplitResult FileSplitter::prepareRebuild(const PieceNames& pieces, RebuildPlan& plan) {
    sink_.logStatus(QStringLiteral("Source file loaded"));
    // Sizes are checked CHL first, so a missing CHL is reported even when SRC is missing too.
    const qint64 chlSize = nonEmptyFileSize(pieces.chl());
    if (chlSize == 0) {
        return missingPiece(QStringLiteral("CHL"));
    }
    const qint64 srcSize = nonEmptyFileSize(pieces.src());
    if (srcSize == 0) {
        return missingPiece(QStringLiteral("SRC"));
    }
    QFile chl(pieces.chl());
    if (!openUnchanged(chl, chlSize)) {
        return splitFailure(SplitStatus::Failed, cannotRead(pieces.chl()));
    }
    // The marker's offset equals the length of the first third.
    const MarkerSearch search = findSplitMarker(chl, chlSize);
    if (search.outcome == MarkerSearch::Outcome::ReadFailed) {
        return splitFailure(SplitStatus::Failed, cannotRead(pieces.chl()));
    }
    if (search.outcome == MarkerSearch::Outcome::NotFound) {
        return splitFailure(SplitStatus::MissingMarker, QStringLiteral("No split marker in ") + pieces.chl() +
                                                            QStringLiteral(". Process Aborted"));
    }
    plan = RebuildPlan{pieces, chlSize, srcSize, search.offset};
    return splitDone();
}

SplitResult FileSplitter::rebuild(const RebuildPlan& plan, const QString& target) {
    const QString chlPath = plan.pieces.chl();
    const QString srcPath = plan.pieces.src();
    std::vector<bool> replace;
    // The target is checked against both pieces, so a rebuild cannot overwrite its own input.
    SplitResult result = checkTargets({target}, {chlPath, srcPath}, policy_, replace);
    if (!result.done()) {
        return result;
    }
    QFile chl(chlPath);
    QFile src(srcPath);
    if (!openUnchanged(chl, plan.chlSize)) {
        return splitFailure(SplitStatus::Failed, cannotRead(chlPath));
    }
    if (!openUnchanged(src, plan.srcSize)) {
        return splitFailure(SplitStatus::Failed, cannotRead(srcPath));
    }
    const std::unique_ptr<PieceOutput> out = openOutput(outputs_, target, result);
    if (!out) {
        return result;
    }

    // First third, the SRC piece, then everything after the marker but the final byte.
    const qint64 afterMarker = plan.markerOffset + kSplitMarkerSize;
    // For example, a marker ending at offset 420 in a 1000-byte CHL gives lastPart 1000 - 1 - 420
    // = 579 bytes.
    const qint64 lastPart = plan.chlSize - 1 - afterMarker;
    ProgressTracker tracker(sink_);
    // The progress total is the sum of the three copies, so it reaches 100 at the end.
    BlockCopy copy(tracker, plan.markerOffset + plan.srcSize + lastPart);
    // CHL is read from its start, which the freshly opened file is at.
    if (const auto failed = unfinished(copy.copy(chl, plan.markerOffset, *out), chlPath, *out)) {
        return *failed;
    }
    if (const auto failed = unfinished(copy.copy(src, plan.srcSize, *out), srcPath, *out)) {
        return *failed;
    }
    // The seek skips the marker, since the first copy left CHL's position at markerOffset.
    if (!chl.seek(afterMarker)) {
        return splitFailure(SplitStatus::Failed, cannotRead(chlPath));
    }
    if (const auto failed = unfinished(copy.copy(chl, lastPart, *out), chlPath, *out)) {
        return *failed;
    }
    // Only a fully written output takes the target name, and replace[0] says whether an existing
    // file may be replaced.
    if (!out->commit(target, replace[0])) {
        return splitFailure(SplitStatus::Failed, out->errorString());
    }
    sink_.logStatus(QStringLiteral("Finished rebuilding data file"));
    return splitDone();
}

} // namespace ombrel
