#pragma once

#include <QIODevice>

#include "engine/strong/ContentsRecord.h"
#include "engine/strong/LockedBytes.h"
#include "engine/strong/StrongFormat.h"

namespace ombrel {
class ProgressTracker;
}

namespace ombrel::strong {

enum class WriteEnd {
    Done,
    Stopped,     // the caller asked to stop
    ReadFailed,  // the source failed or ended early
    WriteFailed, // the output refused bytes
    NoKeys,      // no memory or randomness for the keys
};

// Writes a strong file to out: the header, then the contents record and the dataSize bytes of
// source, sealed chunk by chunk on every core. out receives the file in order; only a Done
// file is whole.
WriteEnd writeStrongFile(QIODevice& source, qint64 dataSize, const Contents& contents,
                         const LockedBytes& secret, const KdfCost& cost, QIODevice& out,
                         ProgressTracker& tracker);

} // namespace ombrel::strong
