#pragma once

#include <QString>

class QDateTime;

namespace ombrel {

class ProgramFolders;

// " 1.5 KB" style size: powers of ten, a leading blank, up to 15 significant digits.
QString sizeNumberText(qint64 bytes);
// The Batch list's tool tip for a file: "Size: " + size + " Created: " + date-time text.
QString sizeToolTip(const QString& path);
// True when records.<extension> in the program folder exists and is not empty.
bool recordsFileHasContent(const ProgramFolders& folders, const QString& extension);

// The general date-time text: the system locale's short date and long time, as the key
// building and the tool tips show them.
QString generalDateTimeText(const QDateTime& when);

} // namespace ombrel
