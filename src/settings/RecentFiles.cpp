/*
 * Keeps the recent paths in memory; load() passes each stored item through add(), so its limit and
 * duplicate rules apply while reading.
 */
#include "settings/RecentFiles.h"

#include "settings/TextItems.h"

namespace ombrel {

bool RecentFiles::add(const QString& file) {
    // A kEmpty last entry is overwritten before any limit or duplicate check.
    if (entries_.last() == kEmpty) {
        entries_.last() = file;
        return true;
    }
    if (entries_.size() >= kLimit) {
        entries_.removeFirst();
    }
    if (entries_.contains(file)) {
        return false;
    }
    entries_.append(file);
    return true;
}

QString RecentFiles::load(const QString& recentFile) {
    const QStringList items = readTextItems(recentFile);
    for (const QString& item : items) {
        add(item);
    }
    return items.isEmpty() ? QString() : items.last();
}

} // namespace ombrel
