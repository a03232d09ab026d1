/*
 * Keeps the folders still to visit in one scratch file per depth inside an owner-only folder, each
 * path escaped onto one line. A list is written with startList, add and finishList, and read back
 * line by line with next, which keeps a byte position per depth. Because the position is kept
 * apart from the open reader, reading can switch between depths and later seek back to where it
 * stopped. Writing a list at some depth drops the lists of every deeper depth. removeAll deletes
 * the files once the walk ends.
 */
#include "tools/search/PendingLists.h"

#include <QDir>

namespace ombrel {
namespace {

constexpr auto kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A line holds one path; the few characters a Linux name may hold that would break a line
// are written as %25, %0D and %0A.
QByteArray escaped(const QByteArray& path) {
    // Example: the name "a%b" becomes "a%25b\r\n". Every '%' is escaped, so the only percent
    // sequences a line can hold are the three written here.
    QByteArray line;
    line.reserve(path.size() + 2);
    for (const char c : path) {
        if (c == '%') {
            line += "%25";
        } else if (c == '\r') {
            line += "%0D";
        } else if (c == '\n') {
            line += "%0A";
        } else {
            line += c;
        }
    }
    // Every line ends with a line break, so readLine always returns one path per call.
    line += "\r\n";
    return line;
}

QByteArray unescaped(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    // Lines without '%' are returned as they stand, without percent decoding.
    if (!line.contains('%')) {
        return line;
    }
    // Reverses escaped(): "a%25b" gives back "a%b".
    return QByteArray::fromPercentEncoding(line);
}

} // namespace

PendingLists::PendingLists(QString folder) : folder_(std::move(folder)) {}

PendingLists::~PendingLists() {
    close();
}

QString PendingLists::pathOf(int depth) const {
    return folder_ + QStringLiteral("/SKI01245BI") + QString::number(depth) + QStringLiteral(".tmp");
}

bool PendingLists::prepare() {
    // Fails if the folder can neither be created nor limited to the owner; both are reported with
    // the same message.
    if (!QDir().mkpath(folder_) || !QFile::setPermissions(folder_, kOwnerOnlyFolder)) {
        error_ = QStringLiteral("Cannot prepare the folder ") + folder_;
        return false;
    }
    return true;
}

bool PendingLists::startList(int depth) {
    // A reader open on this depth or a deeper one is dropped, because this list is about to be
    // rewritten and the deeper lists no longer count.
    if (readerDepth_ >= depth) {
        reader_.reset(); // that list is about to change
        readerDepth_ = -1;
    }
    // Shrinking drops the positions of deeper lists, so next() answers nothing for them from now
    // on. For example, with five positions held, startList(2) keeps three and sets the last one to
    // zero.
    positions_.resize(static_cast<std::size_t>(depth) + 1);
    positions_.back() = 0;
    // A fresh file rather than a truncated one: ext4 pushes a file that was truncated and
    // rewritten to the disk when it is closed, which would stall the walk on a busy disk.
    writer_.setFileName(pathOf(depth));
    // NewOnly fails on an existing file, so the old list is removed first. If that removal fails,
    // open() fails and its error is reported.
    QFile::remove(writer_.fileName());
    if (!writer_.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) {
        error_ = QStringLiteral("Cannot write ") + writer_.fileName() + QStringLiteral(": ") +
                 writer_.errorString();
        writer_.close();
        return false;
    }
    return true;
}

bool PendingLists::add(const QByteArray& path) {
    if (writer_.write(escaped(path)) < 0) {
        error_ = QStringLiteral("Cannot write ") + writer_.fileName() + QStringLiteral(": ") +
                 writer_.errorString();
        return false;
    }
    return true;
}

bool PendingLists::finishList() {
    // The flush comes before close() because close() returns nothing; this way a buffered write
    // that failed still shows up in the result.
    const bool flushed = writer_.flush();
    writer_.close();
    if (!flushed || writer_.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Cannot write ") + writer_.fileName() + QStringLiteral(": ") +
                 writer_.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> PendingLists::next(int depth) {
    // A depth below zero, or one with no list written since the last reset, reads as empty.
    if (depth < 0 || static_cast<std::size_t>(depth) >= positions_.size()) {
        return std::nullopt;
    }
    qint64& position = positions_[static_cast<std::size_t>(depth)];
    // The reader is reopened only when another depth was read last; it then seeks to this depth's
    // saved position, so earlier lines are not returned again.
    if (readerDepth_ != depth) {
        reader_ = std::make_unique<QFile>(pathOf(depth));
        readerDepth_ = depth;
        // A list that cannot be opened or positioned reads as empty, and the walk goes on with the
        // next level up.
        if (!reader_->open(QIODevice::ReadOnly) || !reader_->seek(position)) {
            reader_.reset();
            readerDepth_ = -1;
            return std::nullopt;
        }
    }
    const QByteArray line = reader_->readLine();
    // readLine gives an empty array at the end of the file, and a written line is never empty, so
    // this marks the end of the list.
    if (line.isEmpty()) {
        return std::nullopt;
    }
    position += line.size();
    return unescaped(line);
}

void PendingLists::close() {
    writer_.close();
    reader_.reset();
    readerDepth_ = -1;
}

void PendingLists::removeAll() {
    close();
    // With the positions cleared, every later next() returns nothing until a new list is started.
    positions_.clear();
    const QDir folder(folder_);
    const QStringList lists = folder.entryList({QStringLiteral("SKI01245BI*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : lists) {
        // Only files that match the prefix and end in ".tmp", in any letter case, are deleted;
        // hidden files are included in the listing.
        if (name.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive)) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace ombrel
