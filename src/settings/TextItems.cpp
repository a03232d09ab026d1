/*
 * Reads and writes small text files of settings items. readTextItems decodes the bytes with
 * fromCharacterCodes and folds CR LF and lone CR into LF. It drops the empty piece after a final
 * line end and hands each line to splitFields, which appends that line's fields to one flat list.
 * On the writing side, writeTextLines builds the whole content and passes it to
 * replaceFileContent, which writes a temporary file beside the target, syncs it and renames it
 * over the target. appendTextLine opens the file itself in append mode and adds one line.
 */
#include "settings/TextItems.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryFile>

#include "platform/CharacterCodes.h"

namespace ombrel {
namespace {

// Splits one line at commas outside double quotes and appends each field to items. A line without
// a comma still adds one field, so an empty line adds one empty item. Quote characters are dropped
// wherever they stand, and a field that held any quote keeps its spaces: ` "a b" , c` gives " a b
// " (untrimmed) and "c".
void splitFields(const QString& line, QStringList& items) {
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',') && !quoted) {
            items << (fieldWasQuoted ? field : field.trimmed());
            field.clear();
            fieldWasQuoted = false;
        } else {
            field += c;
        }
    }
    items << (fieldWasQuoted ? field : field.trimmed());
}

} // namespace

QStringList readTextItems(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList items;
    const QString text = fromCharacterCodes(in.readAll());
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // Without this, a file that ends in a line end would yield one extra empty item.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // the final line end
    }
    for (const QString& line : lines) {
        splitFields(line, items);
    }
    return items;
}

namespace {

Error cannotWrite(const QString& path, const QString& why) {
    return Error{QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + why};
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

Status replaceFileContent(const QString& path, const QByteArray& content) {
    // The XXXXXX becomes a unique suffix and the temporary lies in the target's folder, so the
    // rename below moves it within that folder.
    QTemporaryFile out(path + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        return cannotWrite(path, out.errorString());
    }
    // The fsync comes before the rename so the new bytes are on disk before the name leads to
    // them. A short write or a failed flush or fsync returns here with the target untouched, and
    // the auto-removed temporary goes away with out.
    if (out.write(content) != content.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        return cannotWrite(path, out.errorString());
    }
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        return cannotWrite(path, systemError());
    }
    // The temporary's name no longer exists after the rename, so out must not try to remove a file
    // by that name on destruction.
    out.setAutoRemove(false);
    return {};
}

Status writeTextLines(const QString& path, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) {
        content += toCharacterCodes(line) + "\r\n";
    }
    return replaceFileContent(path, content);
}

Status appendTextLine(const QString& path, const QString& line) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. O_CREAT
    // with mode 0644 creates a missing file, subject to the umask.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return cannotWrite(path, systemError());
    }
    QFile out;
    // With AutoCloseHandle, out owns fd once the open succeeds; only a failed open leaves fd to be
    // closed by hand.
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotWrite(path, out.errorString());
    }
    const QByteArray bytes = toCharacterCodes(line) + "\r\n";
    const bool written = out.write(bytes) == bytes.size();
    // The flush runs even after a short write, and either failure reports the error string QFile
    // recorded.
    if (!out.flush() || !written) {
        return cannotWrite(path, out.errorString());
    }
    return {};
}

} // namespace ombrel
