// The pieces of the strong format on their own: the header's limits, the contents record,
// the chunk nonces and the chunk cipher against an independent implementation.
#include <gtest/gtest.h>

#include <QByteArray>

#include <sodium.h>

#include "engine/strong/ChunkCipher.h"
#include "engine/strong/ContentsRecord.h"
#include "engine/strong/LockedBytes.h"
#include "engine/strong/StrongFormat.h"

namespace ombrel::strong {
namespace {

// Gives the engine's unsigned byte-pointer interfaces a view of the array's bytes; the pointer is
// only good while the array stays unchanged.
const std::uint8_t* bytesOf(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

// Each cost is encoded and then parsed under default KdfLimits. Here 3 and 16 passes pass, 0 and
// 17 are refused, 1 GiB (1024 * 1024 KiB) passes, and one KiB more or only 4 KiB is refused.
TEST(StrongHeader, LimitsAreCheckedBeforeAnythingElse) {
    Header header;
    header.payloadSize = 12345;
    header.salt.fill(7);
    const struct Case {
        const char* name;
        std::uint32_t passes;
        std::uint32_t memoryKiB;
        HeaderCheck expected;
    } cases[] = {
        {"standard", 3, 64 * 1024, HeaderCheck::Ok},
        {"at the limits", 16, 1024 * 1024, HeaderCheck::Ok},
        {"one KiB over 1 GiB", 3, 1024 * 1024 + 1, HeaderCheck::KdfRefused},
        {"no passes", 0, 64 * 1024, HeaderCheck::KdfRefused},
        {"too many passes", 17, 64 * 1024, HeaderCheck::KdfRefused},
        {"less memory than Argon2id takes", 3, 4, HeaderCheck::KdfRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the cost changes between cases, so the fixed payload size and salt can be checked
        // after each accepted parse.
        header.cost = {c.passes, c.memoryKiB};
        const HeaderBytes bytes = encodeHeader(header);
        const HeaderParse parse = parseHeader(bytes.data(), bytes.size(), KdfLimits{});
        EXPECT_EQ(parse.check, c.expected);
        if (c.expected == HeaderCheck::Ok) {
            EXPECT_EQ(parse.header.payloadSize, 12345u);
            EXPECT_EQ(parse.header.salt, header.salt);
            // Encoding the parsed header must give back the same bytes, so parsing loses nothing
            // that encoding writes.
            EXPECT_EQ(encodeHeader(parse.header), bytes);
        }
    }
    header.cost = {};
    const HeaderBytes bytes = encodeHeader(header);
    // Three bytes, or one byte short of kHeaderSize, must read as Incomplete, not as NotStrong.
    EXPECT_EQ(parseHeader(bytes.data(), 3, {}).check, HeaderCheck::Incomplete);
    EXPECT_EQ(parseHeader(bytes.data(), kHeaderSize - 1, {}).check, HeaderCheck::Incomplete);
    // The literal keeps its terminating zero, so sizeof text is 11 bytes, and the parser must
    // report that these bytes are not a strong header.
    const std::uint8_t text[] = "plain text";
    EXPECT_EQ(parseHeader(text, sizeof text, {}).check, HeaderCheck::NotStrong);
}

TEST(StrongHeader, ChunkNonceIsTheCounterThenTheLastFlag) {
    // Bytes 0 to 2 are zero, bytes 3 to 10 hold the counter with its most significant byte first,
    // and byte 11 is 1 only for the last chunk.
    const std::array<std::uint8_t, 12> expected = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 1};
    EXPECT_EQ(chunkNonce(0x0102030405060708ULL, true), expected);
    EXPECT_EQ(chunkNonce(0, false), (std::array<std::uint8_t, 12>{}));
    // One byte and exactly kChunkSize each take one chunk; one byte more takes two.
    EXPECT_EQ(chunkCount(1), 1u);
    EXPECT_EQ(chunkCount(kChunkSize), 1u);
    EXPECT_EQ(chunkCount(kChunkSize + 1), 2u);
    // Each chunk carries its own tag, so kChunkSize + 1 payload bytes cost the header plus the
    // payload plus two tags.
    EXPECT_EQ(fileSizeFor(kChunkSize + 1), kHeaderSize + kChunkSize + 1 + 2 * kTagSize);
    // A payload size whose file size cannot be represented gives 0.
    EXPECT_EQ(fileSizeFor(~std::uint64_t{0}), 0u);
}

// A 3004-character name (6008 UTF-8 bytes) must come back as its first 2048 characters (4096
// bytes), cut between characters, with the record still fitting in one chunk. A date a year before
// 1970 must survive as well.
TEST(StrongContents, RoundTripsAndCutsLongNamesBetweenCharacters) {
    Contents contents;
    contents.name = QString(3000, QChar(0xE9)) + QStringLiteral(".txt"); // two UTF-8 bytes each
    contents.extension = QStringLiteral("tar.gz");
    contents.modified = QDateTime::fromMSecsSinceEpoch(-86400000LL * 365, Qt::UTC); // before 1970
    const QByteArray record = encodeContents(contents);
    const auto parse = parseContents(bytesOf(record), std::size_t(record.size()));
    ASSERT_TRUE(parse);
    // The reported size equals the record's length, so the parser consumes exactly the whole
    // record.
    EXPECT_EQ(parse->size, std::size_t(record.size()));
    EXPECT_EQ(parse->contents.name, QString(2048, QChar(0xE9)));
    EXPECT_EQ(parse->contents.extension, contents.extension);
    EXPECT_EQ(parse->contents.modified, contents.modified);
    EXPECT_LE(std::size_t(record.size()), kChunkSize);
}

TEST(StrongContents, RefusesRecordsThatDoNotHold) {
    Contents contents;
    contents.name = QStringLiteral("a.txt");
    contents.extension = QStringLiteral("txt");
    const QByteArray record = encodeContents(contents);
    // Every proper prefix of a valid record, down to empty, must be refused.
    for (qsizetype size = 0; size < record.size(); ++size) {
        EXPECT_FALSE(parseContents(bytesOf(record), std::size_t(size))) << size;
    }
    QByteArray badUtf8 = record;
    badUtf8[2] = char(0xC3); // starts a two-byte character that "." does not continue
    EXPECT_FALSE(parseContents(bytesOf(badUtf8), std::size_t(badUtf8.size())));
    // A 70000-byte buffer whose first two bytes are 0xFF must be refused.
    QByteArray tooLong(70000, 'n');
    tooLong[0] = char(0xFF);
    tooLong[1] = char(0xFF);
    EXPECT_FALSE(parseContents(bytesOf(tooLong), std::size_t(tooLong.size())));
}

TEST(StrongCipher, SealsAsStandardChaCha20Poly1305AndBindsEachChunkToItsPlace) {
    ASSERT_TRUE(sodiumReady());
    LockedBytes key(kKeySize);
    ASSERT_TRUE(key.valid());
    // Key byte i holds i * 3, kept within 8 bits by the conversion.
    for (std::size_t i = 0; i < kKeySize; ++i) {
        key.data()[i] = std::uint8_t(i * 3);
    }
    ChunkCipher cipher(key);
    ASSERT_TRUE(cipher.valid());
    const QByteArray plain(1000, 'q');
    std::vector<std::uint8_t> sealed(plain.size() + kTagSize);
    // Sealing 1000 bytes as chunk 5, marked last, writes the text plus one kTagSize tag.
    ASSERT_TRUE(cipher.seal(bytesOf(plain), plain.size(), 5, true, sealed.data()));

    // Another implementation opens it with the same nonce.
    std::vector<std::uint8_t> opened(plain.size());
    unsigned long long openedSize = 0;
    const auto nonce = chunkNonce(5, true);
    // libsodium's IETF ChaCha20-Poly1305, given chunkNonce(5, true) and no associated data, must
    // open the sealed bytes, which shows the nonce is what ties a chunk to its place.
    ASSERT_EQ(crypto_aead_chacha20poly1305_ietf_decrypt(opened.data(), &openedSize, nullptr, sealed.data(),
                                                        sealed.size(), nullptr, 0, nonce.data(), key.data()),
              0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(opened.data()), qsizetype(openedSize)), plain);

    EXPECT_TRUE(cipher.open(sealed.data(), plain.size(), 5, true, opened.data()));
    // A wrong last flag or counter changes the nonce, so authentication fails; the final open
    // shows that failures leave the cipher usable.
    EXPECT_FALSE(cipher.open(sealed.data(), plain.size(), 5, false, opened.data())); // not the last one
    EXPECT_FALSE(cipher.open(sealed.data(), plain.size(), 4, true, opened.data()));  // moved
    EXPECT_TRUE(cipher.open(sealed.data(), plain.size(), 5, true, opened.data()));   // still usable
}

} // namespace
} // namespace ombrel::strong
