#pragma once

#include <optional>

#include <QString>

#include "engine/strong/LockedBytes.h"
#include "engine/strong/StrongFormat.h"
#include "platform/Result.h"

namespace ombrel::strong {

// What the key derivation starts from: a byte saying whether a key file takes part, the key
// file's digest when it does, then the password in UTF-8. Either part alone is then not enough.
LockedBytes secretInput(const QString& password, const LockedBytes* keyFileDigest);

// The digest of a key file and how many of its bytes it covers.
struct KeyFileDigest {
    LockedBytes digest;
    qint64 bytes = 0;
};

// BLAKE2b-256 of the first `length` bytes of a key file (all of it when shorter).
Result<KeyFileDigest> keyFileDigest(const QString& path, qint64 length);

// The two keys of one file.
struct FileKeys {
    LockedBytes headerKey;  // proves the header
    LockedBytes payloadKey; // seals the chunks
};

// Argon2id over the secret with the header's salt and cost, then HKDF-SHA256 for each key;
// the payload key takes the file nonce as its salt. Nothing when memory runs out.
std::optional<FileKeys> deriveFileKeys(const LockedBytes& secret, const Header& header);

// HMAC-SHA256 of the header's bytes before the MAC; nothing when it cannot be computed.
std::optional<std::array<std::uint8_t, kMacSize>> headerMac(const LockedBytes& headerKey,
                                                            const HeaderBytes& header);
// Compares in constant time; false when the MAC cannot be computed.
bool macMatches(const LockedBytes& headerKey, const HeaderBytes& header);

// Fills with random bytes from the system; false when there is no source of them.
bool fillRandom(std::uint8_t* data, std::size_t size);

} // namespace ombrel::strong
