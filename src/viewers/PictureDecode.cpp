/*
 * Turns picture bytes or a picture file into a QImage, or into a reason why not. Memory is bounded
 * twice: once from the header's pixel size before decoding, and once by Qt's allocation limit
 * during decoding.
 */
#include "viewers/PictureDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace ombrel {
namespace {

// Bytes per pixel of the widest format a reader may decode into.
constexpr qint64 kBytesPerPixel = 4;

} // namespace

DecodedPicture decodePicture(const QByteArray& bytes) {
    DecodedPicture decoded;
    // The limit is process-wide in Qt, so every reader made after this call has it too.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    // Reads the caller's bytes in place, without copying them; they outlive the buffer and the
    // reader because all three end with this call.
    QByteArray view = QByteArray::fromRawData(bytes.constData(), bytes.size());
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 limit = qint64(kPictureAllocationLimitMb) * 1024 * 1024;
    // Example: 10000 x 8000 pixels at 4 bytes is 320,000,000 bytes, more than the 268,435,456 of
    // 256 MB, so nothing is decoded. An invalid size skips this check and leaves the limit to Qt.
    if (size.isValid() && qint64(size.width()) * size.height() * kBytesPerPixel > limit) {
        decoded.tooLarge = true;
        decoded.error = QStringLiteral("%1 x %2 pixels is more than %3 MB")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kPictureAllocationLimitMb);
        return decoded;
    }
    if (!reader.read(&decoded.image) || decoded.image.isNull()) {
        decoded.image = QImage();
        decoded.error = reader.errorString();
        // A read refused for its size is still marked too large, but only when the error text
        // mentions allocation.
        decoded.tooLarge = reader.error() == QImageReader::InvalidDataError &&
                           decoded.error.contains(QStringLiteral("allocation"), Qt::CaseInsensitive);
        if (decoded.error.isEmpty()) {
            decoded.error = QStringLiteral("unreadable picture");
        }
    }
    return decoded;
}

DecodedPicture decodePictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedPicture failed;
        failed.error = file.errorString();
        return failed;
    }
    // A file larger than any picture the limit lets through is not read into memory at all.
    constexpr qint64 kLargestFile = qint64(kPictureAllocationLimitMb) * 1024 * 1024;
    if (file.size() > kLargestFile) {
        DecodedPicture failed;
        failed.tooLarge = true;
        failed.error = QStringLiteral("the file is more than %1 MB").arg(kPictureAllocationLimitMb);
        return failed;
    }
    return decodePicture(file.readAll());
}

} // namespace ombrel
