/*
 * Tests key files, both through loadKeyFile directly and through protect and restore. The KeyFiles
 * fixture writes the given content to one path and loads a chosen length from it, copies the
 * loaded key into a QByteArray, and builds a High-level KeyRequest in key-file mode. The cases
 * check the text or binary choice and its log lines, and that the key length is capped. They check
 * that only the first length bytes matter, that a missing file or a short key is refused, and that
 * Vigh depends on the key file's time. They also check that a long key leaves the time estimate to
 * the file.
 */
#include <gtest/gtest.h>

#include "engine/KeyFile.h"
#include "support/EngineFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class KeyFiles : public EngineFixture {
protected:
    // Every call writes to the same path, overwriting the previous content.
    KeyFileLoad load(const QByteArray& content, qint64 length) {
        const QString path = writeFile(home->work() + QStringLiteral("/key"), content);
        ProgressTracker tracker(sink);
        return loadKeyFile(path, length, tracker);
    }
    static QByteArray bytes(const KeyFileLoad& l) {
        return QByteArray(reinterpret_cast<const char*>(l.value().bytes.data()),
                          qsizetype(l.value().bytes.size()));
    }
    // No password is set, so the key comes from the file alone.
    KeyRequest keyFile(const QString& path, qint64 length) {
        KeyRequest key;
        key.level = SecurityLevel::High;
        key.keyFileMode = true;
        key.keyFilePath = path;
        key.keyFileLength = length;
        return key;
    }
};

} // namespace

TEST_F(KeyFiles, TextTestOrBinary) {
    // Rows with text false keep the first length raw bytes, line ends included. For example,
    // "abcdefghijklmnopqrst\r\n" at length 22 keeps its "\r\n", and "ab" at length 5 is padded
    // with three zero bytes.
    struct Case {
        QByteArray content;
        qint64 length;
        bool text;
        QByteArray key;
    } cases[] = {
        {"abcdefghijklmnopqrst", 20, true, "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrst\r\n", 22, false, "abcdefghijklmnopqrst\r\n"},
        {"abc\r\ndef\r\n", 6, true, "abcdef"}, // lines joined without their ends
        {"abc\ndef\n", 6, true, "abcdef"},
        {"abc\r\n\r\nd", 4, false, "abc\r"},         // an empty line advances the count
        {"ab", 5, false, QByteArray("ab\0\0\0", 5)}, // past the end: zeros
    };
    for (const Case& c : cases) {
        // Clears the log so that each row compares only its own load's lines.
        sink.log.clear();
        const KeyFileLoad l = load(c.content, c.length);
        ASSERT_TRUE(l.ok());
        EXPECT_EQ(l->usedText, c.text) << c.content.toStdString();
        EXPECT_EQ(bytes(l), c.key) << c.content.toStdString();
        // A binary key logs one extra line, "Using Binary Key", after "Loading Key".
        const QStringList expected =
            c.text ? QStringList{QStringLiteral("Loading Key File"), QStringLiteral("Testing Key"),
                                 QStringLiteral("Text Key test passed"), QStringLiteral("Loading Key")}
                   : QStringList{QStringLiteral("Loading Key File"), QStringLiteral("Testing Key"),
                                 QStringLiteral("Binary Key test passed"), QStringLiteral("Loading Key"),
                                 QStringLiteral("Using Binary Key")};
        EXPECT_EQ(sink.log, expected);
    }
}

TEST_F(KeyFiles, KeyLengthIsLimitedByTheFileSize) {
    QByteArray keyBytes(4096, 0);
    for (int i = 0; i < keyBytes.size(); ++i) {
        // Fills the key with the byte values 0 to 250, repeating.
        keyBytes[i] = char(i % 251);
    }
    const QString keyPath = writeFile(home->work() + QStringLiteral("/k.bin"), keyBytes);
    const QString small = source(QStringLiteral("small.txt"), QByteArray(100, 's'));
    const SourceLoad load = loadCurrentFile(small, QStringLiteral("zor"));
    ProgressTracker tracker(sink);
    // Although 4096 bytes are asked for, the 103 passed here caps keyLength at 103.
    const KeyResult k = buildEncodingKey(keyFile(keyPath, 4096), load.value().fileDate, 103, tracker);
    ASSERT_TRUE(k.ok());
    EXPECT_EQ(k.value().keyLength, 103);

    const QString large = source(QStringLiteral("large.bin"), QByteArray(1000000, 'L'));
    // Round-trips both a 100-byte source and a 1,000,000-byte source with the same 4096-byte key
    // file.
    for (const QString& path : {small, large}) {
        const OperationResult out = protect(path, keyFile(keyPath, 4096));
        ASSERT_TRUE(out.done());
        const OperationResult back = restore(out.outputPath, keyFile(keyPath, 4096));
        ASSERT_TRUE(back.done());
        EXPECT_EQ(readFile(back.outputPath), readFile(path));
    }
}

TEST_F(KeyFiles, ShortKeyLengthUsesOnlyTheFirstBytes) {
    const QString keyA = writeFile(home->work() + QStringLiteral("/a.key"), "12345678AAAA");
    const QString keyB = writeFile(home->work() + QStringLiteral("/b.key"), "12345678BBBB");
    const OperationResult out = protect(source(QStringLiteral("t.txt"), "text"), keyFile(keyA, 8));
    ASSERT_TRUE(out.done());
    // The two key files share their first 8 bytes and differ after them. With length 8, key B
    // restores what key A protected.
    const OperationResult back = restore(out.outputPath, keyFile(keyB, 8));
    ASSERT_TRUE(back.done());
    EXPECT_EQ(readFile(back.outputPath), QByteArray("text"));
}

TEST_F(KeyFiles, MissingFileOrTooShortKeyIsRefused) {
    const QString path = source(QStringLiteral("t.txt"), "text");
    EXPECT_EQ(protect(path, keyFile(home->work() + QStringLiteral("/none"), 10)).status,
              OperationStatus::Failed);
    const QString key = writeFile(home->work() + QStringLiteral("/k"), "kk");
    // A two-byte key at length 2 is refused with an error that names the minimum of 3.
    const OperationResult tooShort = protect(path, keyFile(key, 2));
    EXPECT_EQ(tooShort.status, OperationStatus::Failed);
    EXPECT_TRUE(tooShort.error.contains(QStringLiteral("at least 3")));
}

TEST_F(KeyFiles, VighDependsOnTheKeyFileDate) {
    const QString key = writeFile(home->work() + QStringLiteral("/v.key"), "a key file with some text");
    KeyRequest vigh = keyFile(key, 25);
    vigh.level = SecurityLevel::Vigh;
    const OperationResult out = protect(source(QStringLiteral("v.txt"), QByteArray(200, 'v')), vigh);
    ASSERT_TRUE(out.done());
    QFile touch(key);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    touch.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1)), QFileDevice::FileModificationTime);
    touch.close();
    const OperationResult back = restore(out.outputPath, vigh);
    // A restore that fails and a restore that gives different content both pass. Only getting the
    // original 200 bytes back fails the test.
    EXPECT_FALSE(back.done() && readFile(back.outputPath) == QByteArray(200, 'v'));
}

TEST_F(KeyFiles, LongKeyLeavesTheEstimateToTheFile) {
    // A long key's building shows its progress but does not time the estimate; the file does.
    const QString key = writeFile(home->work() + QStringLiteral("/long.key"), QByteArray(4096, 'k'));
    // A 4096-byte key and a 2,000,000-byte source.
    const OperationResult out =
        protect(source(QStringLiteral("big.txt"), QByteArray(2000000, 'b')), keyFile(key, 4096));
    ASSERT_TRUE(out.done());
    const QStringList eta = sink.log.filter(QStringLiteral("ETA: "));
    // Exactly one ETA line is logged, and it comes after the key's own progress reaches "100 %".
    ASSERT_EQ(eta.size(), 1);
    // The key's own progress runs to 100 % first; the estimate comes from the file's run.
    EXPECT_LT(sink.events.indexOf(QStringLiteral("100 %")), sink.events.indexOf(eta.first()));
}
