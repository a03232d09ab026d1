#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/strong/LockedBytes.h"

struct evp_cipher_ctx_st;

namespace ombrel::strong {

// Seals and opens chunks with ChaCha20-Poly1305 under one payload key. One per thread: the
// cipher context keeps state between the calls.
class ChunkCipher {
public:
    explicit ChunkCipher(const LockedBytes& payloadKey);
    ~ChunkCipher();
    ChunkCipher(const ChunkCipher&) = delete;
    ChunkCipher& operator=(const ChunkCipher&) = delete;

    bool valid() const { return ctx_ != nullptr; }

    // Writes size sealed bytes and then the 16-byte tag to out (which may be plain).
    bool seal(const std::uint8_t* plain, std::size_t size, std::uint64_t index, bool last, std::uint8_t* out);
    // Opens a sealed chunk of size bytes plus its tag into out; false when the tag does not
    // prove it, and then out holds nothing that may be used.
    bool open(const std::uint8_t* sealed, std::size_t size, std::uint64_t index, bool last,
              std::uint8_t* out);

private:
    evp_cipher_ctx_st* ctx_ = nullptr;
};

} // namespace ombrel::strong
