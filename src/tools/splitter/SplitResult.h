#pragma once

#include <functional>

#include <QString>

namespace ombrel {

enum class SplitStatus {
    Done,
    Aborted,       // the caller asked to stop: nothing written
    InvalidFile,   // the data file is empty or cannot be read: "Invalid File. Process Aborted"
    MissingPiece,  // "'CHL' file is missing. Process Aborted" or the same for SRC
    MissingMarker, // the CHL piece holds no split marker
    TargetTaken,   // a target exists and the policy keeps it: ask for another name or give up
    Failed,        // see error: nothing written
};

struct SplitResult {
    SplitStatus status = SplitStatus::Failed;
    QString error;  // the text to show; empty when done
    QString target; // TargetTaken: the name that is taken

    bool done() const { return status == SplitStatus::Done; }
};

inline SplitResult splitDone() {
    return {SplitStatus::Done, {}, {}};
}
inline SplitResult splitFailure(SplitStatus status, const QString& error) {
    return {status, error, {}};
}

// What to do with a target file that exists already. The window asks the user when Confirm
// Delete is on; the command line never replaces.
enum class ExistingTarget { Replace, Keep };
using ExistingTargetPolicy = std::function<ExistingTarget(const QString& path)>;

inline ExistingTargetPolicy neverReplace() {
    return [](const QString&) { return ExistingTarget::Keep; };
}

} // namespace ombrel
