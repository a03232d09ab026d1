#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

namespace ombrel {

// A list of paths kept in a Config file, one per line. It always holds at least one entry;
// with no path that entry reads "Empty". The lists built on it differ only in how they add.
class HistoryList {
public:
    static inline const QString kEmpty = QStringLiteral("Empty");

    const QStringList& entries() const { return entries_; }
    // Writes every entry, "Empty" included, one per line.
    Status save(const QString& file) const;
    void clear() { entries_ = QStringList{kEmpty}; }

protected:
    HistoryList() = default;
    ~HistoryList() = default;

    QStringList entries_{kEmpty};
};

} // namespace ombrel
