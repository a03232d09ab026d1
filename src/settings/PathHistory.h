#pragma once

#include "settings/HistoryList.h"

namespace ombrel {

// The folder history behind File > Paths: folders in which the user picked files.
class PathHistory : public HistoryList {
public:
    static inline const QString kEmpty = QStringLiteral("Empty");

    PathHistory() = default;

    const QStringList& entries() const { return entries_; }

    // Adds a folder not listed yet and appends it to the history file, if one is named.
    // False when the folder was listed already.
    bool add(const QString& folder, const QString& historyFile);
    // Puts the file's items into the list, the first one into entry 0. A missing file changes nothing.
    void load(const QString& historyFile);
};

} // namespace ombrel
