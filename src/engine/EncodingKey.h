#pragma once

#include <QString>

#include "engine/SecureBytes.h"
#include "engine/SecurityLevel.h"
#include "platform/Result.h"
#include "settings/SettingsTable.h"

namespace ombrel {

class ProgressTracker;

// What the key of one operation is built from.
struct KeyRequest {
    QString password; // wiped by its owner; never logged
    SecurityLevel level = SecurityLevel::High;
    bool shareFormat = false;
    QString shareKeyText = defaultShareKeyText();
    bool keyFileMode = false;
    QString keyFilePath;
    qint64 keyFileLength = 0;
};

// The key of one operation. In share-format mode the length is 0 and every transformed
// byte uses the first key byte alone; the extension tail always uses the first three.
struct EncodingKey {
    SecureBytes bytes;
    qint64 keyLength = 0;

    std::size_t cycleLength() const { return keyLength > 0 ? static_cast<std::size_t>(keyLength) : 1; }
};

using KeyResult = Result<EncodingKey>;

// Builds the key from the password (or key file, or share text), the level and the file's
// date ("mmddyyyy"). bufferSize is the length of the data being processed including the
// extension tail; it limits a key file's key length. Logs "Encoding Key" in the password and
// key-file modes and reports progress through the tracker.
KeyResult buildEncodingKey(const KeyRequest& request, const QString& fileDate, qint64 bufferSize,
                           ProgressTracker& tracker);

} // namespace ombrel
