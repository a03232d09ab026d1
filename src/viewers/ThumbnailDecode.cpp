#include "viewers/ThumbnailDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRect>

#include "engine/PictureCheck.h"
#include "viewers/PictureDecode.h"
#include "viewers/ViewerGeometry.h"

namespace ombrel {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr qint64 kLargestFile = qint64(kPictureAllocationLimitMb) * 1024 * 1024;
constexpr qint64 kReadBlock = 1024 * 1024;

QSize twipsToPixels(const QSize& twips, int dpi) {
    return {qMax(1, twips.width() * dpi / kTwipsPerInch), qMax(1, twips.height() * dpi / kTwipsPerInch)};
}

// The file's bytes, read once, so that every decode below sees the same picture; at most one
// byte more than the largest picture file allowed.
QByteArray readOnce(QFile& file) {
    QByteArray bytes;
    while (bytes.size() <= kLargestFile) {
        const QByteArray block = file.read(kReadBlock);
        if (block.isEmpty()) {
            break;
        }
        bytes += block;
    }
    return bytes;
}

// A reader over bytes that outlive it, turning the picture as its own data says.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : view_(QByteArray::fromRawData(bytes.constData(), bytes.size())) {
        buffer_.setBuffer(&view_);
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setAutoTransform(true);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }
    // A picture turned by its own orientation data is stored with width and height swapped.
    bool storedTurned() { return (reader_.transformation() & QImageIOHandler::TransformationRotate90) != 0; }

private:
    QByteArray view_;
    QBuffer buffer_;
    QImageReader reader_;
};

QImage readScaled(const QByteArray& bytes, const QSize& shown) {
    Reader reader(bytes);
    reader->setScaledSize(reader.storedTurned() ? shown.transposed() : shown);
    return reader->read();
}

// A part of the picture as it stands after turning. The part asked for here is centred, and
// a centred part stays centred whichever way the stored picture is turned or mirrored.
QImage readPart(const QByteArray& bytes, const QSize& stored, const QRect& part) {
    Reader reader(bytes);
    if (reader.storedTurned()) {
        const QSize turned = part.size().transposed();
        reader->setClipRect(QRect(
            QPoint((stored.width() - turned.width()) / 2, (stored.height() - turned.height()) / 2), turned));
    } else {
        reader->setClipRect(part);
    }
    return reader->read();
}

} // namespace

ThumbnailPicture decodeThumbnail(const QString& path, const ThumbnailScale& scale) {
    ThumbnailPicture preview;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return preview; // one that cannot be read is no picture
    }
    if (!file.isSequential() && file.size() > kLargestFile) {
        preview.isPicture = isPictureHead(file.read(kPictureHeadSize));
        preview.error = QStringLiteral("the file is more than %1 MB").arg(kPictureAllocationLimitMb);
        return preview;
    }
    const QByteArray bytes = readOnce(file);
    file.close();
    if (!isPictureHead(bytes.left(kPictureHeadSize))) {
        return preview;
    }
    preview.isPicture = true;
    Reader header(bytes);
    const QSize stored = header->size();
    if (bytes.size() > kLargestFile || !stored.isValid() || stored.isEmpty()) {
        preview.error = QStringLiteral("unreadable picture");
        return preview;
    }
    const QSize pixels = header.storedTurned() ? stored.transposed() : stored;
    const ThumbnailSizes twips = thumbnailSizes(pictureUnits(pixels, scale.unitsDpi));
    preview.window = twipsToPixels(twips.window, scale.pixelDpi);
    preview.holder = twipsToPixels(twips.holder, scale.pixelDpi);
    preview.smallImage = twipsToPixels(twips.smallImage, scale.pixelDpi);

    preview.small = readScaled(bytes, preview.smallImage);
    // The large image stands centred in the holder at the picture's own size; only the part
    // inside the holder can be seen.
    const QPoint at = centredIn(preview.holder, pixels);
    const QRect seen = QRect(at, pixels).intersected(QRect(QPoint(0, 0), preview.holder));
    preview.largePart = readPart(bytes, stored, seen.translated(-at));
    preview.largeAt = seen.topLeft();
    if (preview.small.isNull() || preview.largePart.isNull()) {
        preview.small = QImage();
        preview.largePart = QImage();
        preview.error = QStringLiteral("unreadable picture");
    }
    return preview;
}

} // namespace ombrel
