/*
 * Stores the list by handing all entries to writeTextLines.
 */
#include "settings/HistoryList.h"

#include "settings/TextItems.h"

namespace ombrel {

Status HistoryList::save(const QString& file) const {
    return writeTextLines(file, entries_);
}

} // namespace ombrel
