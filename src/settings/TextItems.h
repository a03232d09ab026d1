#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

namespace ombrel {

// Reads a text file item by item: lines split at line ends and at commas, a field enclosed
// in double quotes losing its quotes. A missing or unreadable file yields no items.
QStringList readTextItems(const QString& path);

// Writes one item per line, each ended by CR LF, in Windows-1252.
Status writeTextLines(const QString& path, const QStringList& lines);
// Appends one CR LF ended line, creating the file when missing.
Status appendTextLine(const QString& path, const QString& line);

} // namespace ombrel
