#pragma once

#include <QByteArray>
#include <QString>

namespace ombrel {

// The first bytes a picture check looks at; anything shorter is no picture.
constexpr qsizetype kPictureHeadSize = 32;

// A picture by its first 32 bytes: a JPEG (JFIF, Exif or any other first segment), a PNG,
// a GIF or a Windows bitmap. A head shorter than 32 bytes is no picture.
bool isPictureHead(const QByteArray& head);

// The same for a file; one that cannot be read is no picture.
bool isPictureFile(const QString& path);

} // namespace ombrel
