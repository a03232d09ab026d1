#pragma once

#include "settings/HistoryList.h"

namespace ombrel {

// The recent-files list behind File > Recent Files: at most ten paths, oldest first.
class RecentFiles : public HistoryList {
public:
    static constexpr qsizetype kLimit = 10;

    // Adds a file as the newest entry. A full list loses its oldest entry first, even when
    // the file turns out to be listed already; then nothing is added. True when the file was
    // added (and the caller should save the list).
    bool add(const QString& file);
    // Adds the file's items in order; returns the last item read (empty when none).
    QString load(const QString& recentFile);
};

} // namespace ombrel
