#pragma once

#include <cstdint>

#include <QIODevice>

#include "engine/strong/ContentsRecord.h"
#include "engine/strong/LockedBytes.h"
#include "engine/strong/StrongFormat.h"

namespace ombrel {
class ProgressTracker;
}

namespace ombrel::strong {

// Where the reader puts what it has proved.
class DecodedSink {
public:
    virtual ~DecodedSink() = default;
    // The first chunk is proved: what the file was, and how many bytes of it follow. False
    // stops the read (the caller chose no target, or could not open it).
    virtual bool start(const Contents& contents, std::uint64_t dataSize) = 0;
    // The next proved bytes, in order. False stops the read.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
};

enum class ReadEnd {
    Done,              // every chunk and the last tag proved
    Stopped,           // the caller asked to stop
    SinkStopped,       // the sink answered false
    NotStrong,         // no magic at the start
    Incomplete,        // the file ends before its last chunk
    WrongKeyOrChanged, // a MAC or tag does not prove the bytes, or bytes follow the end
    UnknownVersion,
    KdfRefused, // the header asks for an unknown derivation or too much of it
    NoKeys,     // no memory for the derivation
    ReadFailed, // the device reported an error
};

// How a read ends for what the header check found: Done when the header is good.
ReadEnd headerEnd(HeaderCheck check);

// Reads the strong file of fileSize bytes from in. Hands the sink only bytes whose tags have
// been proved; a file is good only when this answers Done, since a later chunk may still fail.
ReadEnd readStrongFile(QIODevice& in, qint64 fileSize, const LockedBytes& secret, const KdfLimits& limits,
                       DecodedSink& sink, ProgressTracker& tracker);

} // namespace ombrel::strong
