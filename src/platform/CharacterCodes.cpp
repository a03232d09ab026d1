/*
 * Converts between text and single-byte codes following Windows-1252. One table covers the 32
 * codes from 0x80 to 0x9F; every other code stands for the character of the same number.
 */
#include "platform/CharacterCodes.h"

#include <array>

namespace ombrel {
namespace {

// Windows-1252 codes 0x80..0x9F; the other codes equal their Latin-1 character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char codeForCharacter(char16_t c) {
    // ASCII and 0xA0 to 0xFF need no table; each of these is its own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            // The table's index is the offset from 0x80: a match at index 3 gives code 0x83.
            return static_cast<char>(0x80 + i);
        }
    }
    // Anything else, surrogate halves included, becomes '?', so a character beyond the basic plane
    // gives two '?' bytes.
    return '?';
}

} // namespace

char16_t characterForCode(unsigned char code) {
    if (code >= 0x80 && code < 0xA0) {
        return kHighControls[code - 0x80];
    }
    return code;
}

QByteArray toCharacterCodes(const QString& text) {
    // There is one byte per UTF-16 unit, so the result has the same length as the text.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes[i] = codeForCharacter(text.at(i).unicode());
    }
    return bytes;
}

bool hasCharacterCodes(const QString& text) {
    for (const QChar c : text) {
        // A real '?' in the text has a code of its own, so only characters that turn into '?'
        // fail.
        if (c != QLatin1Char('?') && codeForCharacter(c.unicode()) == '?') {
            return false;
        }
    }
    return true;
}

QString fromCharacterCodes(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text[i] = QChar(characterForCode(static_cast<unsigned char>(bytes.at(i))));
    }
    return text;
}

} // namespace ombrel
