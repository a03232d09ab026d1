#pragma once

#include "engine/EncodingKey.h"
#include "engine/Operation.h"
#include "engine/SourceFile.h"
#include "engine/strong/StrongFormat.h"
#include "files/DeviceIo.h"
#include "files/SafeOutputFile.h"
#include "settings/LiveSettings.h"

namespace ombrel {

class ProgramFolders;
class Clock;
class ProgressSink;
class SettingsStore;

struct ProtectRequest {
    SourceFile source;
    KeyRequest key;
    LiveSettings live;
    bool recorderOn = false;
    // Yes when the caller deletes the source afterwards: the output is on the disk before it
    // takes the final name.
    SyncToDisk syncToDisk = SyncToDisk::No;
    StreamTaps taps = {};
    // Strong whatever the StrongProtection setting says (the command line's --strong).
    bool strongRequested = false;
    strong::KdfCost strongCost = {};
};

// Whether this protect writes the strong format: asked for, or set on; never for the share
// format, which every copy of the program must read with the share key.
bool protectsStrongly(const ProtectRequest& request, const SettingsStore& store);

// Turns a plain file into a protected file in the Data folder: the covered bytes XORed with
// the key, the extension tail appended, named by the naming settings and the file counter,
// dated with the source's calendar date. With strong protection the file is sealed instead,
// under its own extension and dated now. The source is never changed. On success the counter
// is stored, "File Saved as: " is logged and, with the recorder on, the records line added;
// on abort or failure nothing is written and the counter stays as it was.
OperationResult protectCurrentFile(const ProtectRequest& request, const ProgramFolders& folders,
                                   SettingsStore& store, ProgressSink& sink, const Clock& clock);

} // namespace ombrel
