#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

namespace ombrel {

// Reads a text file item by item: lines split at line ends and at commas, a field enclosed
// in double quotes losing its quotes. A missing or unreadable file yields no items.
QStringList readTextItems(const QString& path);

// Replaces a file's whole content: written beside it and renamed over it, so a reader sees the
// old or the new content, and a symbolic link in its place is replaced, never followed.
Status replaceFileContent(const QString& path, const QByteArray& content);
// Writes one item per line, each ended by CR LF, in Windows-1252.
Status writeTextLines(const QString& path, const QStringList& lines);
// Appends one CR LF ended line, creating the file when missing; never through a symbolic link.
Status appendTextLine(const QString& path, const QString& line);

} // namespace ombrel
