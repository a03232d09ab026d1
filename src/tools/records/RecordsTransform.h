#pragma once

#include <QString>

#include "files/DeviceIo.h"
#include "tools/records/RecordsFiles.h"

namespace ombrel {

class Clock;
class ProgramFolders;
class ProgressSink;

// Protecting turns records.txt into records.pdb; deprotecting turns it back. Both apply the
// same transform: the protect engine's at level "High" with the password alone, without the
// extension tail, so the output is exactly as long as its source and a second pass restores it.
enum class RecordsDirection { Protect, Deprotect };

RecordsFile recordsSource(RecordsDirection direction);
RecordsFile recordsTarget(RecordsDirection direction);

struct RecordsRequest {
    RecordsDirection direction = RecordsDirection::Protect;
    QString password; // wiped by its owner; never logged
    StreamTaps taps = {};
};

enum class RecordsStatus {
    Done,       // the target is in place and the source is gone
    Empty,      // an empty source: nothing written, nothing removed
    Failed,     // nothing changed: the source is kept, no target was made
    SourceKept, // the target is complete, but the source could not be removed
};

struct RecordsResult {
    RecordsStatus status = RecordsStatus::Failed;
    QString error;
};

// Transforms the source into the target and removes the source. The target is written under a
// temporary name, checked for its length, flushed and moved into place before the source is
// removed, so at every moment at least one complete records file exists. The target carries the
// last-modified time of its source: the key depends on that date.
// The transform cannot be stopped; the sink still shows its progress and keeps the window alive.
RecordsResult transformRecords(const RecordsRequest& request, const ProgramFolders& folders,
                               ProgressSink& sink, const Clock& clock);

} // namespace ombrel
