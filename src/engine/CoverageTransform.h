#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "engine/EncodingKey.h"

namespace ombrel {

class ProgressTracker;

// One transformed run of positions (1-based, inclusive) and how its percent is shown.
struct CoverageRun {
    qint64 first = 0;
    qint64 last = 0;
    int percentFactor = 100;
    qint64 percentDenominator = 1;
};

// The runs a level transforms in data of `length` bytes (the extension tail included):
// the whole of it, the first half ("Low"), or the first and the last third ("Med").
std::vector<CoverageRun> coverageRuns(SecurityLevel level, qint64 length);

// XORs the covered positions of a stream with the key, block by block. The key index starts
// at 1 at each run's first position. Progress comes out exactly as a byte-by-byte loop would
// show it, including the 50 % between the two runs of "Med".
class CoverageTransform {
public:
    CoverageTransform(SecurityLevel level, qint64 length, const EncodingKey& key);

    // Transforms positions firstPosition .. firstPosition + size - 1 held in data.
    // False when the caller asked to stop (the block is then partly transformed).
    bool apply(std::uint8_t* data, qint64 firstPosition, qint64 size, ProgressTracker& tracker);

    const std::vector<CoverageRun>& runs() const { return runs_; }

private:
    void xorWithKey(std::uint8_t* data, qint64 count, qint64 keyPhase) const;

    std::vector<CoverageRun> runs_;
    std::size_t cycle_;
    // A short key repeated to a length that lets whole blocks be XORed in one pass; a long
    // key is used where it stands.
    SecureBytes repeatedKey_;
    const std::uint8_t* keyStream_;
    std::size_t keyStreamSize_;
    std::size_t finishedRuns_ = 0;
};

} // namespace ombrel
