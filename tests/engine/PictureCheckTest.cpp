// Pictures are known by their first bytes, whatever their names say.
#include <gtest/gtest.h>

#include "engine/PictureCheck.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

TEST(PictureCheck, KnowsPicturesByTheirFirst32Bytes) {
    TempHome home;
    const QByteArray pad(32, '.');
    const struct {
        QByteArray head;
        bool picture;
    } cases[] = {
        {"BM" + pad, true},
        {QByteArray("BM") + QByteArray(29, '.'), false}, // 31 bytes
        {"GIF89a" + pad, true},
        {QByteArray("\xFF\xD8\xFF\xE0\x00\x10"
                    "JFIF",
                    10) +
             pad,
         true},
        {QByteArray("\xFF\xD8\xFF\xE1\x00\x10"
                    "Exif",
                    10) +
             pad,
         true}, // a camera's photo: no JFIF segment, a picture all the same
        {QByteArray("\xFF\xD8\xFF\xDB", 4) + pad, true}, // no application segment at all
        {QByteArray("\xFF\xD8\xFE", 3) + pad, false},
        {QByteArray("\x89PNG\r\n\x1A\n", 8) + pad, true},
        {QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(23, '.'), false}, // 31 bytes
        {"plain text that is long enough to look at", false},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(home.work() + QStringLiteral("/p.bin"), c.head);
        EXPECT_EQ(isPictureFile(path), c.picture) << c.head.left(10).toHex().toStdString();
    }
    EXPECT_FALSE(isPictureFile(home.work() + QStringLiteral("/missing.bin")));
}

} // namespace
} // namespace ombrel::test
