#pragma once

#include <QString>

namespace ombrel {

// Puts the restored copy at target, replacing a file there (the caller has settled that it
// may). keepSource leaves the copy where it is; otherwise it is moved. Returns the empty
// text on success, else the reason. The target is whole and on disk before the copy goes.
QString placeRestoredCopy(const QString& copy, const QString& target, bool keepSource);

} // namespace ombrel
