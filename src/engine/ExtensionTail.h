#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "engine/EncodingKey.h"

namespace ombrel {

constexpr int kTailSize = 3;
using ExtensionTail = std::array<std::uint8_t, kTailSize>;

// The first three characters of the extension, padded with blanks, XORed with key bytes 1-3.
ExtensionTail encodeExtensionTail(const QString& extension, const EncodingKey& key);

// The extension held in a tail, blanks trimmed as each character is added.
QString decodeExtensionTail(const ExtensionTail& tail, const EncodingKey& key);

// True when the text may stand in a file name on any system: no control characters and
// none of \ / : * ? " < > |. A wrong password usually decodes into something else.
bool isValidExtension(const QString& extension);

// The extension a restore will give back for a source's extension: its first three
// characters as the tail stores them. Empty when that could not be restored at all.
std::optional<QString> restoredExtensionFor(const QString& extension);
// The refusal of a source whose extension a protected file could not give back.
QString unkeepableExtensionText(const QString& extension);

} // namespace ombrel
