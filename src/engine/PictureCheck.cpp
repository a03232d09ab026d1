#include "engine/PictureCheck.h"

#include <QFile>

namespace ombrel {

bool isPictureFile(const QString& path) {
    constexpr qint64 kHeadSize = 32;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(kHeadSize);
    if (head.size() < kHeadSize) {
        return false;
    }
    return head.mid(6, 4) == "JFIF" || head.startsWith("GIF") || head.startsWith("BM");
}

} // namespace ombrel
