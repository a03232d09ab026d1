#pragma once

#include <QString>

#include "platform/Result.h"

namespace ombrel {

// Before a drop box gives up the only other copy of the data: the protected file stands under
// its final name with the length the engine wrote, and its folder entry has reached the disk.
Status confirmOutputOnDisk(const QString& outputPath, qint64 writtenSize);

} // namespace ombrel
