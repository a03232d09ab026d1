/*
 * Holds one ChaCha20-Poly1305 context, keyed once with the payload key. Each seal or open
 * re-initialises it with the chunk's nonce, built from the chunk index and whether the chunk is
 * last, then processes the whole chunk in one update. Sealing appends the tag after the
 * ciphertext; opening sets that tag before decrypting, so the final step verifies it.
 */
#include "engine/strong/ChunkCipher.h"

#include <climits>

#include <openssl/evp.h>

#include "engine/strong/StrongFormat.h"

namespace ombrel::strong {
namespace {

// Fetched once: looking the cipher up for every file would cost more than a small file's work.
EVP_CIPHER* chachaPoly() {
    // A static local, fetched on the first call; a null result leaves every ChunkCipher invalid.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "ChaCha20-Poly1305", nullptr);
    return cipher;
}

} // namespace

ChunkCipher::ChunkCipher(const LockedBytes& payloadKey) {
    // A wrong-size or invalid key leaves ctx_ null, so valid() is false and seal and open return
    // false.
    if (!payloadKey.valid() || payloadKey.size() != kKeySize || chachaPoly() == nullptr) {
        return;
    }
    ctx_ = EVP_CIPHER_CTX_new();
    // The key is set once; every chunk then only sets its nonce.
    if (ctx_ != nullptr &&
        EVP_CipherInit_ex2(ctx_, chachaPoly(), payloadKey.data(), nullptr, 1, nullptr) != 1) {
        EVP_CIPHER_CTX_free(ctx_);
        ctx_ = nullptr;
    }
}

ChunkCipher::~ChunkCipher() {
    EVP_CIPHER_CTX_free(ctx_); // cleanses the key it holds
}

bool ChunkCipher::seal(const std::uint8_t* plain, std::size_t size, std::uint64_t index, bool last,
                       std::uint8_t* out) {
    const auto nonce = chunkNonce(index, last);
    int written = 0;
    int finalWritten = 0;
    // Each step runs only if the one before it succeeded; size is capped at INT_MAX because the
    // library takes int lengths.
    return ctx_ != nullptr && size <= INT_MAX &&
           EVP_CipherInit_ex2(ctx_, nullptr, nullptr, nonce.data(), 1, nullptr) == 1 &&
           EVP_CipherUpdate(ctx_, out, &written, plain, static_cast<int>(size)) == 1 &&
           EVP_CipherFinal_ex(ctx_, out + written, &finalWritten) == 1 &&
           static_cast<std::size_t>(written + finalWritten) == size &&
           EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_AEAD_GET_TAG, kTagSize, out + size) == 1;
}

bool ChunkCipher::open(const std::uint8_t* sealed, std::size_t size, std::uint64_t index, bool last,
                       std::uint8_t* out) {
    const auto nonce = chunkNonce(index, last);
    int written = 0;
    int finalWritten = 0;
    // A null context or oversized chunk fails before any library call touches out.
    return ctx_ != nullptr && size <= INT_MAX &&
           EVP_CipherInit_ex2(ctx_, nullptr, nullptr, nonce.data(), 0, nullptr) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx_, EVP_CTRL_AEAD_SET_TAG, kTagSize,
                               const_cast<std::uint8_t*>(sealed + size)) == 1 &&
           EVP_CipherUpdate(ctx_, out, &written, sealed, static_cast<int>(size)) == 1 &&
           EVP_CipherFinal_ex(ctx_, out + written, &finalWritten) == 1 &&
           static_cast<std::size_t>(written + finalWritten) == size;
}

} // namespace ombrel::strong
