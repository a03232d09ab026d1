/*
 * Turns the strong-file header into its fixed 90-byte layout and back, and computes the sizes and
 * nonces of the chunked payload. encodeHeader writes every field at a fixed offset, with numbers
 * big-endian. parseHeader reads the fields back and checks magic, version, length and derivation
 * cost in that order, stopping at the first check that fails. chunkCount, fileSizeFor and
 * chunkNonce use the chunk constants from the header, so writer and reader agree on where chunks
 * fall.
 */
#include "engine/strong/StrongFormat.h"

#include <algorithm>
#include <limits>

namespace ombrel::strong {
namespace {

// After the 8-byte magic the fields sit as follows: version at 8, derivation at 9, passes 10–13,
// memory 14–17, salt 18–33, nonce 34–49 and payload size 50–57. The assert ties the last field to
// the MAC at 58.
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kKdfOffset = 9;
constexpr std::size_t kPassesOffset = 10;
constexpr std::size_t kMemoryOffset = 14;
constexpr std::size_t kSaltOffset = 18;
constexpr std::size_t kNonceOffset = kSaltOffset + kSaltSize;
constexpr std::size_t kPayloadSizeOffset = kNonceOffset + kNonceSize;
static_assert(kPayloadSizeOffset + 8 == kMacOffset);

// The smallest cost the derivation accepts at all.
constexpr std::uint32_t kMinPasses = 1;
constexpr std::uint32_t kMinMemoryKiB = 8;

// Writes the most significant byte first: a uint32 of 65536 becomes 00 01 00 00.
template <typename T> void putBigEndian(std::uint8_t* at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        at[sizeof(T) - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

template <typename T> T getBigEndian(const std::uint8_t* at) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>((value << 8) | at[i]);
    }
    return value;
}

} // namespace

HeaderBytes encodeHeader(const Header& header) {
    HeaderBytes bytes{};
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    bytes[kVersionOffset] = header.version;
    bytes[kKdfOffset] = header.kdf;
    putBigEndian(bytes.data() + kPassesOffset, header.cost.passes);
    putBigEndian(bytes.data() + kMemoryOffset, header.cost.memoryKiB);
    std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + kSaltOffset);
    std::copy(header.nonce.begin(), header.nonce.end(), bytes.begin() + kNonceOffset);
    putBigEndian(bytes.data() + kPayloadSizeOffset, header.payloadSize);
    std::copy(header.mac.begin(), header.mac.end(), bytes.begin() + kMacOffset);
    return bytes;
}

bool startsWithMagic(const std::uint8_t* data, std::size_t size) {
    return size >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), data);
}

HeaderParse parseHeader(const std::uint8_t* data, std::size_t size, const KdfLimits& limits) {
    HeaderParse parse;
    const std::size_t magicPart = std::min(size, kMagic.size());
    if (!std::equal(data, data + magicPart, kMagic.begin())) {
        parse.check = HeaderCheck::NotStrong;
        return parse;
    }
    // Only the part of the magic that is present is compared above, so a short prefix of it, or an
    // empty input, ends here as Incomplete rather than NotStrong.
    if (size <= kVersionOffset) {
        parse.check = HeaderCheck::Incomplete;
        return parse;
    }
    Header& h = parse.header;
    h.version = data[kVersionOffset];
    // The version is checked before the full length, so a file of another version is reported as
    // such even when it is shorter than this version's header.
    if (h.version != kVersion) {
        parse.check = HeaderCheck::UnknownVersion;
        return parse;
    }
    if (size < kHeaderSize) {
        parse.check = HeaderCheck::Incomplete;
        return parse;
    }
    h.kdf = data[kKdfOffset];
    h.cost.passes = getBigEndian<std::uint32_t>(data + kPassesOffset);
    h.cost.memoryKiB = getBigEndian<std::uint32_t>(data + kMemoryOffset);
    // With the default limits, passes must lie in 1..16 and memory in 8..1048576 KiB; anything
    // else is refused before a key is derived.
    if (h.kdf != kKdfArgon2id || h.cost.passes < kMinPasses || h.cost.passes > limits.maxPasses ||
        h.cost.memoryKiB < kMinMemoryKiB || h.cost.memoryKiB > limits.maxMemoryKiB) {
        parse.check = HeaderCheck::KdfRefused;
        return parse;
    }
    std::copy_n(data + kSaltOffset, kSaltSize, h.salt.begin());
    std::copy_n(data + kNonceOffset, kNonceSize, h.nonce.begin());
    h.payloadSize = getBigEndian<std::uint64_t>(data + kPayloadSizeOffset);
    std::copy_n(data + kMacOffset, kMacSize, h.mac.begin());
    parse.check = HeaderCheck::Ok;
    return parse;
}

std::uint64_t chunkCount(std::uint64_t payloadSize) {
    // An empty payload still counts as one chunk; 65536 bytes give 1 chunk and 65537 give 2.
    return payloadSize == 0 ? 1 : (payloadSize - 1) / kChunkSize + 1;
}

std::uint64_t fileSizeFor(std::uint64_t payloadSize) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // Tags add a 4096th at most, so this bound keeps the sum below it.
    if (payloadSize > kLargest / 2) {
        return 0;
    }
    // Example: a payload of 100000 bytes is 2 chunks, so the file is 90 + 100000 + 2 × 16 = 100122
    // bytes.
    return kHeaderSize + payloadSize + chunkCount(payloadSize) * kTagSize;
}

std::array<std::uint8_t, 12> chunkNonce(std::uint64_t index, bool last) {
    std::array<std::uint8_t, 12> nonce{};
    putBigEndian(nonce.data() + 3, index); // the top three of the eleven counter bytes stay 0
    // The final byte differs for the last chunk, so the same index gets a different nonce when it
    // is sealed as last.
    nonce[11] = last ? 1 : 0;
    return nonce;
}

} // namespace ombrel::strong
