#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ombrel::strong {

// What the payload says about the file before its bytes: sealed with them, so nobody without
// the key learns the name, the extension or the date.
struct Contents {
    QString name;      // the file name, without its folder
    QString extension; // as the program recognised it: after the first dot, lower case
    QDateTime modified;
};

// Longest name and extension kept, in UTF-8 bytes; the record then always fits in the first
// chunk. Longer ones are cut at a character boundary.
constexpr std::size_t kMaxNameBytes = 4096;
constexpr std::size_t kMaxExtensionBytes = 255;

// name length (2 bytes), name, extension length (2), extension, milliseconds since 1970 UTC
// (8, signed); all numbers big-endian.
QByteArray encodeContents(const Contents& contents);

struct ContentsParse {
    Contents contents;
    std::size_t size = 0; // bytes the record took
};

// Nothing when the bytes do not hold a whole, sound record.
std::optional<ContentsParse> parseContents(const std::uint8_t* data, std::size_t size);

} // namespace ombrel::strong
