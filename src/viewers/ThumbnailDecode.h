#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace ombrel {

// The screen's dots per inch the preview is measured with: across for the picture's own
// units, down for turning twips into pixels (as the window's twips are).
struct ThumbnailScale {
    double unitsDpi = 96;
    int pixelDpi = 96;
};

// A preview, decoded away from the window: the small image at the size it is shown, and of
// the large image only the middle part the holder shows, at the picture's own size.
struct ThumbnailPicture {
    bool isPicture = false; // false: no picture, the preview stays as it was
    QString error;          // a picture that could not be decoded
    QSize window;           // pixels, as are the sizes below
    QSize holder;
    QSize smallImage;
    QImage small;
    QImage largePart;
    QPoint largeAt; // where the part stands in the holder
    bool ok() const { return isPicture && error.isEmpty(); }
};

// Reads the file once and decodes only what the preview shows: the small image scaled, the
// large one clipped. Blocks on the file; meant for a worker thread.
ThumbnailPicture decodeThumbnail(const QString& path, const ThumbnailScale& scale);

} // namespace ombrel
