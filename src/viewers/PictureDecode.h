#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ombrel {

// The most memory one decoded picture may take. Qt refuses larger images before it
// allocates them, so a huge or hostile picture cannot take the program down.
constexpr int kPictureAllocationLimitMb = 256;

struct DecodedPicture {
    QImage image;
    // Empty when the picture was decoded; else why not (damaged bytes, too large, unreadable).
    QString error;
    bool tooLarge = false;
    bool ok() const { return error.isEmpty(); }
};

// Decodes a picture held in memory; the bytes are not kept.
DecodedPicture decodePicture(const QByteArray& bytes);
// Reads the whole file into memory and decodes it there: the window never reads the file
// again, so the file may go while the picture is shown.
DecodedPicture decodePictureFile(const QString& path);

} // namespace ombrel
