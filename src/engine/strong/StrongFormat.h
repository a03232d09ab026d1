#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <QString>

namespace ombrel::strong {

// The fixed-size header at the start of every strong file (layout in docs/strong-format.md).
// Everything in it is public; the MAC at its end proves that nobody changed it.
constexpr std::array<std::uint8_t, 8> kMagic = {0x89, 'O', 'M', 'B', 'R', 'S', '\r', '\n'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kKdfArgon2id = 1; // Argon2id v1.3, one lane, 32-byte key

constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 16;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kMacSize = 32;
constexpr std::size_t kMacOffset = 58;
constexpr std::size_t kHeaderSize = kMacOffset + kMacSize;

// The payload: the description of the contents, then the file's bytes, cut into chunks that
// are sealed one by one.
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kSealedChunkSize = kChunkSize + kTagSize;

// The extension strong files are saved under.
inline QString strongExtension() {
    return QStringLiteral("zsf");
}

// What the key derivation costs: passes over memoryKiB KiB of memory.
struct KdfCost {
    std::uint32_t passes = 3;
    std::uint32_t memoryKiB = 64 * 1024;
};

// The most a file may ask of the reader before it has proved anything: more memory or passes
// would let a hostile file tie up the machine.
struct KdfLimits {
    std::uint32_t maxPasses = 16;
    std::uint32_t maxMemoryKiB = 1024 * 1024;
};

struct Header {
    std::uint8_t version = kVersion;
    std::uint8_t kdf = kKdfArgon2id;
    KdfCost cost;
    std::array<std::uint8_t, kSaltSize> salt{};
    std::array<std::uint8_t, kNonceSize> nonce{};
    std::uint64_t payloadSize = 0;
    std::array<std::uint8_t, kMacSize> mac{};
};

using HeaderBytes = std::array<std::uint8_t, kHeaderSize>;

HeaderBytes encodeHeader(const Header& header);

enum class HeaderCheck {
    Ok,
    NotStrong,      // the magic is not there
    Incomplete,     // the file ends inside the header
    UnknownVersion, // a version this program does not read
    KdfRefused,     // an unknown derivation, or a cost outside the limits
};

struct HeaderParse {
    HeaderCheck check = HeaderCheck::NotStrong;
    Header header;
};

// Reads a header from the first `size` bytes of a file. Nothing here needs the key, so a
// hostile header is refused before any work is done.
HeaderParse parseHeader(const std::uint8_t* data, std::size_t size, const KdfLimits& limits);

// Whether the bytes start with the magic.
bool startsWithMagic(const std::uint8_t* data, std::size_t size);

// The number of chunks of a payload; the last may be shorter than the others.
std::uint64_t chunkCount(std::uint64_t payloadSize);
// The size a whole file of this payload has, or 0 when it would not fit in 63 bits.
std::uint64_t fileSizeFor(std::uint64_t payloadSize);

// The 12-byte nonce of a chunk: its index big-endian in 11 bytes, then 1 for the last chunk.
std::array<std::uint8_t, 12> chunkNonce(std::uint64_t index, bool last);

} // namespace ombrel::strong
