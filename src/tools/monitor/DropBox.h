#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include "tools/monitor/CheckedSource.h"
#include "tools/monitor/FileLook.h"
#include "tools/monitor/WriterCheck.h"

namespace ombrel {

// One file in a watched folder as it looked at the last look.
struct DroppedFile {
    QString name;
    QString path;
    FileLook look; // a link as itself, not what it points to
};

// Why a file is left where it is until it changes: it is logged once.
enum class Refusal {
    Unreadable, // cannot be opened
    Link,       // a symbolic link: removing it would leave the plaintext where it points
    HardLinks,  // another name stands for it too: removing this one leaves the plaintext there
    OtherOwner, // another user's file
    KeyFile,    // the key file in use: protected with itself it could never be opened again
};
// The reason as the log gives it, e.g. "it is a symbolic link".
QString refusalText(Refusal refusal);

// What the next look offers: a file opened and checked, ready to protect, or a file refused.
struct Pick {
    DroppedFile file;
    std::optional<CheckedSource> source; // set when the file is to be protected
    std::optional<Refusal> refusal;      // set when it stays where it is
};

// What is never taken besides protected files.
struct DropRules {
    QString defExt;  // the protected files' extension
    QString keyFile; // the key file in use, compared as a file, not by its name
};

// A folder that works as a drop box: every plain file put into it is to be protected and then
// removed. Files still arriving (by a copy or a download) are left alone until they have
// settled, and a file that was refused or failed once is not tried again while it stays as it is.
class DropBox {
public:
    // How long a file must stay unchanged before it is taken: one tick of the monitor.
    static constexpr qint64 kSettleMs = 200;
    // Where nobody can tell whether a writer still holds the file open, only time tells: the
    // file must stay unchanged this long.
    static constexpr qint64 kUncertainSettleMs = 10'000;

    using WriterCheck = std::function<Writers(int descriptor)>;

    explicit DropBox(QString folder, WriterCheck writers = &writersOf);

    const QString& folder() const { return folder_; }
    // Looks at the folder again: its files and links to files (no hidden ones, no folders) in
    // list order, and when each last changed. Files that are gone are forgotten.
    const QVector<DroppedFile>& look(qint64 nowMs);
    const QVector<DroppedFile>& files() const { return files_; }
    // How many files of the last look would be protected: not the protected files, nor those
    // refused as they look now.
    qsizetype takeableCount(const DropRules& rules) const;

    // The files of the last look stay where they are for as long as their names stay in the
    // folder: only files that arrive later are taken.
    void leaveCurrentFilesAlone();

    // The next file of the last look to act on: the first that is not a protected file, not
    // left alone and has settled, opened and checked through its descriptor; or the first
    // that is refused, which is then skipped. Empty when none is ready.
    std::optional<Pick> next(const DropRules& rules, qint64 nowMs);

    // The file is left where it is for the rest of the run, unless it changes.
    void skip(const DroppedFile& file);

private:
    struct Seen {
        FileStamp stamp;
        qint64 sinceMs; // when it was first seen looking like this
    };
    static std::optional<Refusal> refusalOf(const FileLook& look, const DropRules& rules);

    QString folder_;
    WriterCheck writers_;
    QVector<DroppedFile> files_;
    QHash<QString, Seen> seen_;
    QHash<QString, FileStamp> skipped_;
    QSet<QString> leftAlone_;
};

} // namespace ombrel
