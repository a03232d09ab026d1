/*
 * Keeps the folder history in memory and in its file: add() refuses listed folders and appends
 * each new one to the file; load() refills the list from it.
 */
#include "settings/PathHistory.h"

#include "settings/TextItems.h"

namespace ombrel {

bool PathHistory::add(const QString& folder, const QString& historyFile) {
    if (entries_.contains(folder)) {
        return false;
    }
    // A kEmpty placeholder is overwritten, not kept beside the folder.
    if (entries_.first() == kEmpty) {
        entries_.first() = folder;
    } else {
        entries_.append(folder);
    }
    if (!historyFile.isEmpty()) {
        appendTextLine(historyFile, folder); // a write error is not reported
    }
    return true;
}

void PathHistory::load(const QString& historyFile) {
    const QStringList items = readTextItems(historyFile);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == 0) {
            entries_.first() = items.first();
        } else {
            entries_.append(items.at(i));
        }
    }
}

} // namespace ombrel
