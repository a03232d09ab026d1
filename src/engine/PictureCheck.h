#pragma once

#include <QString>

namespace ombrel {

// A picture by its first 32 bytes: a JFIF JPEG, a GIF or a Windows bitmap. A file shorter
// than that, or one that cannot be read, is no picture.
bool isPictureFile(const QString& path);

} // namespace ombrel
