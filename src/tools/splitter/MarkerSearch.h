#pragma once

#include <QFile>

namespace ombrel {

struct MarkerSearch {
    enum class Outcome { Found, NotFound, ReadFailed };
    Outcome outcome = Outcome::NotFound;
    qint64 offset = -1; // Found: where the marker begins, from 0
};

// Looks for the split marker in a CHL piece of `size` bytes, from the middle towards the
// end, reading only as far as the first match. The marker must leave room for the piece's
// final byte.
MarkerSearch findSplitMarker(QFile& chl, qint64 size);

} // namespace ombrel
