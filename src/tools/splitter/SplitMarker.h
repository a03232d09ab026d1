#pragma once

#include <algorithm>
#include <array>

#include <QtGlobal>

namespace ombrel {

// The 20 bytes that sit between the first and the last third in a CHL piece.
inline constexpr std::array<char, 20> kSplitMarker = {
    0x01, 0x02, 0x03, 0x02, 0x01, 'o',  'm',  'b',  '0',  '2',
    'h',  'a',  'r',  'n',  'w',  0x01, 0x02, 0x03, 0x02, 0x01,
};
inline constexpr qint64 kSplitMarkerSize = static_cast<qint64>(kSplitMarker.size());

// Where the pieces of a data file of `size` bytes start and end. The first and the last
// third go to the CHL piece around the marker, followed by one 0x00 byte; the middle, with
// the remainder of the division, goes to the SRC piece.
struct SplitLayout {
    qint64 size = 0;

    qint64 third() const { return size / 3; }
    qint64 middleSize() const { return size - 2 * third(); }
    qint64 chlSize() const { return 2 * third() + kSplitMarkerSize + 1; }
};

// The offset (from 0) at which the marker search in a CHL piece of `chlSize` bytes begins:
// the middle of the piece less half the marker, halves rounded to the even neighbour.
// The marker of a well-formed piece sits there or one byte later.
inline qint64 markerSearchStart(qint64 chlSize) {
    // chlSize / 2 - 10, as a 1-based position, rounded half to even.
    qint64 position = 0;
    if (chlSize % 2 == 0) {
        position = chlSize / 2 - 10;
    } else {
        const qint64 below = (chlSize - 21) / 2; // exact: chlSize - 21 is even
        position = (below % 2 == 0) ? below : below + 1;
    }
    return std::max<qint64>(position, 1) - 1;
}

} // namespace ombrel
