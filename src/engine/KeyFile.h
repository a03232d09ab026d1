#pragma once

#include <QString>

#include "engine/SecureBytes.h"
#include "platform/Result.h"

namespace ombrel {

class ProgressTracker;

struct KeyFileBytes {
    SecureBytes bytes;
    bool usedText = false;
};
using KeyFileLoad = Result<KeyFileBytes>;

// Fewer key bytes than this make no key: the key length is refused.
inline constexpr qint64 kShortestKeyFileKey = 3;
// Why a key length is refused, in the same words wherever it is.
QString keyLengthTooShortText();

// Reads keyLength key bytes from a key file: as the characters of its lines when the text
// reaches that length, else as raw bytes (missing bytes past its end stay 0). Logs the
// "Loading Key File" / "Testing Key" / "... test passed" lines.
KeyFileLoad loadKeyFile(const QString& path, qint64 keyLength, ProgressTracker& tracker);

} // namespace ombrel
