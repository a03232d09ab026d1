#pragma once

#include <QDateTime>
#include <QString>

struct stat;

namespace ombrel {

// A file's modification time in local time, for any date the file system holds (the epoch
// itself, before 1970, past 2038); invalid only when the file cannot be looked at.
QDateTime modificationTimeOf(const QString& path);
// The same from what stat() or fstat() filled in.
QDateTime modificationTimeOf(const struct stat& info);

} // namespace ombrel
