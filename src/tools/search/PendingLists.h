#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ombrel {

// The folders a walk has still to visit, one scratch file per depth in an owner-only folder:
// "SKI01245BI" + depth + ".tmp", one full path per line. Memory holds only a read position
// per depth, so it does not grow with the width of the tree.
class PendingLists {
public:
    explicit PendingLists(QString folder);
    ~PendingLists();
    PendingLists(const PendingLists&) = delete;
    PendingLists& operator=(const PendingLists&) = delete;

    // Creates the folder when needed and makes it owner-only; false with errorString().
    bool prepare();

    // Replaces the list of `depth` with the paths added next.
    bool startList(int depth);
    bool add(const QByteArray& path);
    bool finishList();

    // The next path of the list of `depth`; nothing at its end. A list that cannot be read
    // counts as empty.
    std::optional<QByteArray> next(int depth);

    // Closes the files and deletes every list of this folder; errors are ignored.
    void removeAll();
    // Closes the files and leaves the lists where they are.
    void close();

    QString errorString() const { return error_; }
    QString pathOf(int depth) const;

private:
    QString folder_;
    QString error_;
    QFile writer_;
    std::unique_ptr<QFile> reader_; // the list read last, kept open for its next line
    int readerDepth_ = -1;
    std::vector<qint64> positions_; // per depth: where its next line begins
};

} // namespace ombrel
