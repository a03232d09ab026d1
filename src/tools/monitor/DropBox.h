#pragma once

#include <optional>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

namespace ombrel {

// One file in a watched folder as it looked at the last look.
struct DroppedFile {
    QString name;
    QString path;
    qint64 size = 0;
    QDateTime modified;
};

// A folder that works as a drop box: every plain file put into it is to be protected and then
// removed. Files still arriving (by a copy or a download) are left alone until they have
// settled, and a file that failed once is not tried again while it stays as it is.
class DropBox {
public:
    // How long a file must stay unchanged before it is taken: one tick of the monitor.
    static constexpr qint64 kSettleMs = 200;

    explicit DropBox(QString folder);

    const QString& folder() const { return folder_; }
    // Looks at the folder again: its files (no hidden ones, no folders) in list order, and
    // when each last changed. Files that are gone are forgotten.
    const QVector<DroppedFile>& look(qint64 nowMs);
    const QVector<DroppedFile>& files() const { return files_; }

    // The first file of the last look that is ready: not a protected file already, not
    // skipped, unchanged for kSettleMs and not open for writing by anyone.
    std::optional<DroppedFile> nextReady(const QString& defExt, qint64 nowMs) const;

    // The file is left where it is for the rest of the run, unless it changes.
    void skip(const DroppedFile& file);

private:
    struct Seen {
        qint64 size;
        QDateTime modified;
        qint64 sinceMs; // when it was first seen looking like this
    };

    QString folder_;
    QVector<DroppedFile> files_;
    QHash<QString, Seen> seen_;
    QHash<QString, Seen> skipped_;
};

// True when some process holds the file open for writing: a copy or download still going on.
// Where the file system cannot tell, false.
bool isOpenForWriting(const QString& path);

} // namespace ombrel
