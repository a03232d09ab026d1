/*
 * Serialises a Contents record as a 2-byte big-endian length followed by the UTF-8 name, the same
 * for the extension, and then the modification time as 8 big-endian bytes of milliseconds since
 * the epoch. parseContents reads the fields back in that order with a bounds-checked reader. It
 * rejects lengths above the caps, truncated input and invalid UTF-8, and reports how many bytes
 * the record took.
 */
#include "engine/strong/ContentsRecord.h"

#include <QStringDecoder>

namespace ombrel::strong {
namespace {

// The UTF-8 of a text, no longer than maxBytes and never ending inside a character.
QByteArray utf8Within(const QString& text, std::size_t maxBytes) {
    QByteArray utf8 = text.toUtf8();
    if (static_cast<std::size_t>(utf8.size()) <= maxBytes) {
        return utf8;
    }
    qsizetype end = static_cast<qsizetype>(maxBytes);
    // If byte maxBytes is a continuation byte, the cut would split a character, so it steps back
    // to the lead byte and drops that character whole: for "abé" (61 62 C3 A9) and maxBytes 3,
    // byte 3 is A9, so end becomes 2 and the result is "ab".
    while (end > 0 && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80) {
        --end; // a continuation byte: the character started earlier
    }
    return utf8.left(end);
}

void appendLength(QByteArray& out, std::size_t length) {
    // Big-endian: a length of 300 is written as 01 2C.
    out.append(static_cast<char>((length >> 8) & 0xFF));
    out.append(static_cast<char>(length & 0xFF));
}

class RecordReader {
public:
    RecordReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::optional<QString> text(std::size_t maxBytes) {
        if (size_ - at_ < 2) {
            return std::nullopt;
        }
        // The subtractions cannot wrap because at_ never passes size_.
        const std::size_t length = (std::size_t{data_[at_]} << 8) | data_[at_ + 1];
        at_ += 2;
        if (length > maxBytes || size_ - at_ < length) {
            return std::nullopt;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = utf8(QByteArrayView(data_ + at_, static_cast<qsizetype>(length)));
        at_ += length;
        if (utf8.hasError()) {
            return std::nullopt;
        }
        return decoded;
    }

    std::optional<qint64> number() {
        if (size_ - at_ < 8) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | data_[at_++];
        }
        return static_cast<qint64>(value);
    }

    std::size_t consumed() const { return at_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

QByteArray encodeContents(const Contents& contents) {
    const QByteArray name = utf8Within(contents.name, kMaxNameBytes);
    const QByteArray extension = utf8Within(contents.extension, kMaxExtensionBytes);
    // An invalid time is stored as 0, which parses back as the epoch in UTC.
    const qint64 ms = contents.modified.isValid() ? contents.modified.toMSecsSinceEpoch() : 0;
    QByteArray out;
    appendLength(out, static_cast<std::size_t>(name.size()));
    out.append(name);
    appendLength(out, static_cast<std::size_t>(extension.size()));
    out.append(extension);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((static_cast<std::uint64_t>(ms) >> shift) & 0xFF));
    }
    return out;
}

std::optional<ContentsParse> parseContents(const std::uint8_t* data, std::size_t size) {
    RecordReader reader(data, size);
    ContentsParse parse;
    const std::optional<QString> name = reader.text(kMaxNameBytes);
    // Each field is read only when the one before it succeeded, so the single check of ms covers
    // all three.
    const std::optional<QString> extension = name ? reader.text(kMaxExtensionBytes) : std::nullopt;
    const std::optional<qint64> ms = extension ? reader.number() : std::nullopt;
    if (!ms) {
        return std::nullopt;
    }
    parse.contents.name = *name;
    parse.contents.extension = *extension;
    parse.contents.modified = QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
    // Bytes after the record are left to the caller, and size tells where they start.
    parse.size = reader.consumed();
    return parse;
}

} // namespace ombrel::strong
