/*
 * Stores a file's extension as three key-XORed bytes, reads it back, and checks whether an
 * extension can stand in a file name. restoredExtensionFor encodes and decodes an extension with
 * one key, so the XOR cancels out. What remains is the cut to three characters, the blank padding
 * and trimming, and the character-code mapping, after which the same validity test applies.
 */
#include "engine/ExtensionTail.h"

#include "platform/CharacterCodes.h"

namespace ombrel {

ExtensionTail encodeExtensionTail(const QString& extension, const EncodingKey& key) {
    const QByteArray codes = toCharacterCodes(extension.left(kTailSize));
    ExtensionTail tail{};
    for (int k = 0; k < kTailSize; ++k) {
        // Missing characters become blanks: "md" is stored as 'm', 'd', ' '.
        const std::uint8_t code = k < codes.size() ? static_cast<std::uint8_t>(codes.at(k)) : ' ';
        tail[k] = code ^ key.bytes[static_cast<std::size_t>(k)];
    }
    return tail;
}

QString decodeExtensionTail(const ExtensionTail& tail, const EncodingKey& key) {
    QString extension;
    for (int k = 0; k < kTailSize; ++k) {
        extension += QChar(characterForCode(tail[k] ^ key.bytes[static_cast<std::size_t>(k)]));
        // Only blanks are trimmed, so a blank between two other characters goes too.
        qsizetype first = 0;
        while (first < extension.size() && extension.at(first) == QLatin1Char(' ')) {
            ++first;
        }
        qsizetype last = extension.size();
        while (last > first && extension.at(last - 1) == QLatin1Char(' ')) {
            --last;
        }
        // Example: decoded 'a', ' ', 'b' give "a", then "a " trimmed to "a", then "ab".
        extension = extension.mid(first, last - first);
    }
    return extension;
}

std::optional<QString> restoredExtensionFor(const QString& extension) {
    // A key of zeros leaves the tail as the bare character codes.
    EncodingKey zeros;
    zeros.bytes = SecureBytes(kTailSize);
    const QString restored = decodeExtensionTail(encodeExtensionTail(extension, zeros), zeros);
    if (!isValidExtension(restored)) {
        return std::nullopt;
    }
    return restored;
}

QString unkeepableExtensionText(const QString& extension) {
    return QStringLiteral("The extension \"%1\" cannot be kept in a protected file: rename the "
                          "file to an extension of letters and digits first.")
        .arg(extension);
}

bool isValidExtension(const QString& extension) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : extension) {
        const char16_t u = c.unicode();
        // Rejects C0 controls, DEL and the C1 range 0x80-0x9F; an empty extension passes.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || forbidden.contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace ombrel
