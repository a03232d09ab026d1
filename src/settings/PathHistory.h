#pragma once

#include "settings/HistoryList.h"

namespace ombrel {

// The folder history behind File > Paths: folders in which the user picked files.
class PathHistory : public HistoryList {
public:
    // Adds a folder not listed yet and appends it to the history file (whether or not the
    // history is remembered). False when the folder was listed already.
    bool add(const QString& folder, const QString& historyFile);
    // Puts the file's items into the list, the first one into entry 0. A missing file changes nothing.
    void load(const QString& historyFile);
};

} // namespace ombrel
