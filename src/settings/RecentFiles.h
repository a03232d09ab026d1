#pragma once

#include <QString>
#include <QStringList>

namespace ombrel {

// The recent-files list behind File > Recent Files: at most ten paths, oldest first.
// It always holds at least one entry; with no file that entry reads "Empty".
class RecentFiles {
public:
    static inline const QString kEmpty = QStringLiteral("Empty");
    static constexpr qsizetype kLimit = 10;

    const QStringList& entries() const { return entries_; }

    // Adds a file as the newest entry. A full list loses its oldest entry first, even when
    // the file turns out to be listed already; then nothing is added. True when the file was
    // added (and the caller should save the list).
    bool add(const QString& file);
    // Adds the file's items in order; returns the last item read (empty when none).
    QString load(const QString& recentFile);
    bool save(const QString& recentFile) const;
    void clear() { entries_ = QStringList{kEmpty}; }

private:
    QStringList entries_{kEmpty};
};

} // namespace ombrel
