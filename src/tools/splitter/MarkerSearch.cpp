#include "tools/splitter/MarkerSearch.h"

#include <algorithm>
#include <vector>

#include "tools/splitter/SplitMarker.h"

namespace ombrel {
namespace {

// Small: a well-formed piece has its marker right at the start of the search.
constexpr qint64 kSearchBlock = 64 * 1024;

bool readFully(QFile& file, char* data, qint64 count) {
    while (count > 0) {
        const qint64 got = file.read(data, count);
        if (got <= 0) {
            return false;
        }
        data += got;
        count -= got;
    }
    return true;
}

} // namespace

MarkerSearch findSplitMarker(QFile& chl, qint64 size) {
    const qint64 start = markerSearchStart(size);
    // The last place a marker can begin and still leave the final byte after it.
    const qint64 lastStart = size - kSplitMarkerSize - 1;
    if (lastStart < start) {
        return {};
    }
    if (!chl.seek(start)) {
        return {MarkerSearch::Outcome::ReadFailed, -1};
    }
    const qint64 overlap = kSplitMarkerSize - 1;
    std::vector<char> buffer(static_cast<std::size_t>(kSearchBlock + overlap));
    qint64 bufferStart = start; // file offset of buffer[0]
    qint64 held = 0;
    const qint64 end = lastStart + kSplitMarkerSize; // one past the last byte a marker may use
    while (bufferStart + held < end) {
        const qint64 wanted = std::min(kSearchBlock, end - (bufferStart + held));
        if (!readFully(chl, buffer.data() + held, wanted)) {
            return {MarkerSearch::Outcome::ReadFailed, -1};
        }
        held += wanted;
        const auto first = buffer.begin();
        const auto last = first + held;
        const auto found = std::search(first, last, kSplitMarker.begin(), kSplitMarker.end());
        if (found != last) {
            return {MarkerSearch::Outcome::Found, bufferStart + (found - first)};
        }
        // Keep the tail: a marker may straddle two blocks.
        const qint64 keep = std::min(overlap, held);
        std::copy(last - keep, last, first);
        bufferStart += held - keep;
        held = keep;
    }
    return {};
}

} // namespace ombrel
