#include "engine/PictureCheck.h"

#include <QFile>

namespace ombrel {

bool isPictureHead(const QByteArray& head) {
    if (head.size() < kPictureHeadSize) {
        return false;
    }
    // Every JPEG starts with a start-of-image marker followed by a segment marker; cameras
    // write an Exif segment first, not JFIF, and their photos are pictures all the same.
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    return head.mid(6, 4) == "JFIF" || head.startsWith(jpeg) || head.startsWith(png) ||
           head.startsWith("GIF") || head.startsWith("BM");
}

bool isPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return isPictureHead(file.read(kPictureHeadSize));
}

} // namespace ombrel
