/*
 * Turns a KeyRequest into the strong-file secret: the password alone, or the password with the
 * digest of the key file's leading bytes. The length rule applies only when sealing. It is checked
 * twice: once on the requested length before anything is read, and again on the bytes the key file
 * actually gave.
 */
#include "engine/strong/StrongSecret.h"

#include "engine/EncodingKey.h"
#include "engine/KeyFile.h"
#include "engine/Progress.h"
#include "engine/strong/StrongKeys.h"
#include "engine/strong/StrongMessages.h"

namespace ombrel::strong {

Result<LockedBytes> strongSecret(const KeyRequest& key, SecretUse use, ProgressTracker& tracker) {
    if (!key.keyFileMode && key.password.isEmpty()) {
        return Error{noSecretText()};
    }
    const bool sealing = use == SecretUse::Seal;
    if (key.keyFileMode && sealing && key.keyFileLength < kShortestKeyFileKey) {
        return Error{keyLengthTooShortText()};
    }
    tracker.log(QStringLiteral("Deriving Strong Key"));
    if (!key.keyFileMode) {
        return secretInput(key.password, nullptr);
    }
    tracker.log(QStringLiteral("Loading Key File"));
    const Result<KeyFileDigest> digest = keyFileDigest(key.keyFilePath, key.keyFileLength);
    if (!digest.ok()) {
        return Error{digest.error()};
    }
    // The key file may hold fewer bytes than the requested length, so the count actually read is
    // checked again.
    if (sealing && digest->bytes < kShortestKeyFileKey) {
        return Error{keyFileTooShortText(key.keyFilePath)};
    }
    return secretInput(key.password, &digest->digest);
}

} // namespace ombrel::strong
