/*
 * Builds the key material of a strong file: the secret bytes from the password and an optional
 * key-file digest, the Argon2id master key, the two HKDF keys split from it, the header MAC and
 * random bytes. secretInput and keyFileDigest prepare the input. deriveFileKeys combines it with
 * the header's salt and cost to give FileKeys, and headerMac and macMatches use the header key.
 * Secrets are held in LockedBytes, and a failure at any step gives nothing or an invalid buffer
 * rather than partial keys.
 */
#include "engine/strong/StrongKeys.h"

#include <cstring>

#include <QFile>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <sodium.h>

#include "engine/SecureBytes.h"

namespace ombrel::strong {
namespace {

// The first byte of the secret is 1 when only the password takes part and 2 when a key-file digest
// follows it.
constexpr std::uint8_t kPasswordOnly = 1;
constexpr std::uint8_t kWithKeyFile = 2;
constexpr std::size_t kDigestSize = 32;

// HKDF-SHA256 into a fresh locked key.
LockedBytes hkdf(const LockedBytes& master, const std::uint8_t* salt, std::size_t saltSize,
                 const char* info) {
    LockedBytes key(kKeySize);
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* ctx = kdf != nullptr ? EVP_KDF_CTX_new(kdf) : nullptr;
    EVP_KDF_free(kdf);
    // Returning an empty LockedBytes lets callers detect any failure with valid().
    if (ctx == nullptr || !key.valid()) {
        EVP_KDF_CTX_free(ctx);
        return {};
    }
    char digest[] = "SHA256";
    // The five slots hold the digest, the key, the optional salt, the info and the end marker; the
    // header key passes no salt, so HKDF then runs without one.
    OSSL_PARAM params[5];
    std::size_t n = 0;
    params[n++] = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
    params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY,
                                                    const_cast<std::uint8_t*>(master.data()), master.size());
    if (saltSize > 0) {
        params[n++] =
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt), saltSize);
    }
    params[n++] =
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(info), strlen(info));
    params[n] = OSSL_PARAM_construct_end();
    const bool derived = EVP_KDF_derive(ctx, key.data(), key.size(), params) == 1;
    EVP_KDF_CTX_free(ctx); // cleanses its copy of the key
    return derived ? std::move(key) : LockedBytes();
}

} // namespace

LockedBytes secretInput(const QString& password, const LockedBytes* keyFileDigest) {
    QByteArray utf8 = password.toUtf8();
    const std::size_t digestSize = keyFileDigest != nullptr ? keyFileDigest->size() : 0;
    // Example: the password "abc" without a key file gives 4 bytes, 1 followed by a, b, c. With a
    // 32-byte digest it gives 36 bytes, starting with 2.
    LockedBytes secret(1 + digestSize + static_cast<std::size_t>(utf8.size()));
    if (secret.valid()) {
        std::uint8_t* at = secret.data();
        *at++ = keyFileDigest != nullptr ? kWithKeyFile : kPasswordOnly;
        if (keyFileDigest != nullptr) {
            at = std::copy_n(keyFileDigest->data(), digestSize, at);
        }
        std::copy_n(utf8.constData(), utf8.size(), at);
    }
    // The plain UTF-8 copy is wiped even when the locked allocation failed. The invalid secret is
    // then returned, and deriveFileKeys refuses it.
    wipe(utf8);
    return secret;
}

Result<KeyFileDigest> keyFileDigest(const QString& path, qint64 length) {
    const Error unreadable{QStringLiteral("The key file %1 cannot be read.").arg(path)};
    QFile file(path);
    if (!sodiumReady() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return unreadable;
    }
    LockedBytes state(sizeof(crypto_generichash_state));
    KeyFileDigest result{LockedBytes(kDigestSize), 0};
    if (!state.valid() || !result.digest.valid()) {
        return unreadable;
    }
    auto* hash = reinterpret_cast<crypto_generichash_state*>(state.data());
    // No key and a 32-byte output make this plain BLAKE2b-256.
    crypto_generichash_init(hash, nullptr, 0, kDigestSize);
    SecureBytes block(64 * 1024);
    // Reads in 64 KiB blocks until length bytes are hashed or the file ends. With length 100000
    // and a 70000-byte file it reads 65536, then 4464, then 0, and reports bytes = 70000. A length
    // of 0 or less hashes nothing.
    for (qint64 left = length; left > 0;) {
        const qint64 got = file.read(reinterpret_cast<char*>(block.data()),
                                     std::min<qint64>(left, static_cast<qint64>(block.size())));
        if (got < 0) {
            return unreadable;
        }
        if (got == 0) {
            break; // a file shorter than the length asked for counts as it is
        }
        crypto_generichash_update(hash, block.data(), static_cast<unsigned long long>(got));
        left -= got;
        result.bytes += got;
    }
    crypto_generichash_final(hash, result.digest.data(), kDigestSize);
    return result;
}

std::optional<FileKeys> deriveFileKeys(const LockedBytes& secret, const Header& header) {
    LockedBytes master(kKeySize);
    if (!sodiumReady() || !master.valid() || !secret.valid()) {
        return std::nullopt;
    }
    // Memory is widened to size_t before the multiplication by 1024, so a large KiB count does not
    // wrap in 32-bit arithmetic. The salt is read as libsodium's 16 salt bytes, which matches
    // kSaltSize.
    if (crypto_pwhash(master.data(), master.size(), reinterpret_cast<const char*>(secret.data()),
                      secret.size(), header.salt.data(), header.cost.passes,
                      static_cast<std::size_t>(header.cost.memoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    FileKeys keys;
    // The two info strings keep the keys apart, and the payload key also depends on the file nonce
    // through its salt. master is wiped when it goes out of scope.
    keys.headerKey = hkdf(master, nullptr, 0, "ombrel strong v1 header");
    keys.payloadKey = hkdf(master, header.nonce.data(), header.nonce.size(), "ombrel strong v1 payload");
    if (!keys.headerKey.valid() || !keys.payloadKey.valid()) {
        return std::nullopt;
    }
    return keys;
}

std::optional<std::array<std::uint8_t, kMacSize>> headerMac(const LockedBytes& headerKey,
                                                            const HeaderBytes& header) {
    std::array<std::uint8_t, kMacSize> mac{};
    std::size_t written = 0;
    if (!headerKey.valid() ||
        EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, headerKey.data(), headerKey.size(),
                  header.data(), kMacOffset, mac.data(), mac.size(), &written) == nullptr ||
        written != mac.size()) {
        return std::nullopt;
    }
    return mac;
}

bool macMatches(const LockedBytes& headerKey, const HeaderBytes& header) {
    const auto expected = headerMac(headerKey, header);
    // Compares against the MAC stored at bytes 58 to 89 of the given header.
    return expected && CRYPTO_memcmp(expected->data(), header.data() + kMacOffset, kMacSize) == 0;
}

bool fillRandom(std::uint8_t* data, std::size_t size) {
    if (!sodiumReady()) {
        return false;
    }
    // Fails only when libsodium did not start; randombytes_buf reports no error of its own.
    randombytes_buf(data, size);
    return true;
}

} // namespace ombrel::strong
