/*
 * Protects and restores through the fixture across levels, key kinds and sizes. It checks that the
 * bytes come back and that the extension returns cut to three characters. Extension detection
 * looks only at the file name and ignores dotted folders. A wrong password or a changed
 * modification date must not give the content back, and short or tampered files are refused with
 * nothing left in UData. The in-memory restore used by viewers must decode the same bytes as the
 * restore to disk, and must write nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "engine/Recognition.h"
#include "support/EngineFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class RoundTrip : public EngineFixture {
protected:
    KeyRequest keyFile(const QString& level, qint64 length = 4096) {
        // The key file always holds 4096 bytes of (i*7 + 3) & 0xFF; length only sets how many of
        // them count.
        QByteArray bytes(4096, 0);
        for (int i = 0; i < bytes.size(); ++i) {
            bytes[i] = char((i * 7 + 3) & 0xFF);
        }
        KeyRequest key;
        key.level = levelFromText(level).value();
        key.keyFileMode = true;
        key.keyFilePath = writeFile(home->work() + QStringLiteral("/key.bin"), bytes);
        key.keyFileLength = length;
        return key;
    }

    QByteArray sample(int size) {
        QByteArray bytes(size, 0);
        for (int i = 0; i < size; ++i) {
            // The i/7 term shifts the pattern so it does not repeat every 256 bytes.
            bytes[i] = char((i * 31 + i / 7) & 0xFF);
        }
        return bytes;
    }
};

} // namespace

TEST_F(RoundTrip, EveryLevelGivesBackTheBytesAndExtension) {
    const QList<KeyRequest> keys = {
        passwordKey(QStringLiteral("pw"), QStringLiteral("Low")),
        passwordKey(QStringLiteral("a long password"), QStringLiteral("Med")),
        passwordKey(QStringLiteral("pw"), QStringLiteral("High")),
        passwordKey(QStringLiteral("reversed!"), QStringLiteral("High+")),
        keyFile(QStringLiteral("High")),
        keyFile(QStringLiteral("Uigh")),
        keyFile(QStringLiteral("Vigh")),
    };
    // Sizes around the coverage boundaries, over one block, and over more blocks than are
    // written behind at once.
    const QList<int> sizes = {1, 2, 5, 97, 1000, 1024 * 1024 + 17, 5 * 1024 * 1024 + 3};
    int n = 0;
    for (const KeyRequest& key : keys) {
        for (const int size : sizes) {
            const QByteArray content = sample(size);
            const QString path = source(QStringLiteral("f%1.html").arg(++n), content);
            const OperationResult protectedFile = protect(path, key);
            ASSERT_TRUE(protectedFile.done()) << protectedFile.error.toStdString();
            // The first size bytes must differ from the source, and the output is three bytes
            // longer, for the extension tail.
            EXPECT_NE(readFile(protectedFile.outputPath).left(size), content);
            EXPECT_EQ(QFileInfo(protectedFile.outputPath).size(), size + 3);

            const OperationResult restored = restore(protectedFile.outputPath, key);
            ASSERT_TRUE(restored.done()) << levelText(key.level).toStdString() << " " << size;
            // Every source is named .html, and the tail keeps three characters, so "htm" is
            // expected.
            EXPECT_EQ(restored.extension, QStringLiteral("htm"));
            EXPECT_EQ(readFile(restored.outputPath), content)
                << levelText(key.level).toStdString() << " " << size;
        }
    }
}

TEST_F(RoundTrip, ShareFormatNeedsNoPassword) {
    KeyRequest share;
    // The share format takes no password or key file; only the level is set.
    share.shareFormat = true;
    share.level = SecurityLevel::High;
    const QString path = source(QStringLiteral("photo.jpeg"), sample(500));
    const OperationResult out = protect(path, share);
    ASSERT_TRUE(out.done());
    // Share output uses .isf, and "jpeg" returns as "jpe".
    EXPECT_TRUE(out.outputPath.endsWith(QStringLiteral(".isf")));
    const OperationResult back = restore(out.outputPath, share);
    ASSERT_TRUE(back.done());
    EXPECT_EQ(back.extension, QStringLiteral("jpe"));
    EXPECT_EQ(readFile(back.outputPath), sample(500));
}

TEST_F(RoundTrip, ExtensionsShorterThanThreeOrMissing) {
    struct Case {
        QString name;
        QString restoredExtension;
    } cases[] = {
        {QStringLiteral("main.c"), QStringLiteral("c")},
        {QStringLiteral("page.md"), QStringLiteral("md")},
        {QStringLiteral("README"), QString()},
    };
    // Extensions of one or two characters come back whole, and a name with no extension restores
    // with an empty one.
    for (const Case& c : cases) {
        const QString path = source(c.name, "some text");
        const OperationResult out = protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
        ASSERT_TRUE(out.done());
        const OperationResult back =
            restore(out.outputPath, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
        ASSERT_TRUE(back.done()) << c.name.toStdString();
        EXPECT_EQ(back.extension, c.restoredExtension);
        EXPECT_EQ(readFile(back.outputPath), QByteArray("some text"));
    }
}

TEST_F(RoundTrip, DottedFolderDoesNotChangeTheExtension) {
    // Only the last path component counts. Its extension is lowercased and may hold two parts, as
    // in "tar.gz".
    EXPECT_EQ(extensionOfPath(QStringLiteral("/home/u/.local/my.docs/letter.txt")), QStringLiteral("txt"));
    EXPECT_EQ(extensionOfPath(QStringLiteral("/a.b/archive.tar.GZ")), QStringLiteral("tar.gz"));
    // Recognition goes by extension: the default "zor" matches, and ".ISF" matches whatever its
    // case; README with no default does not.
    EXPECT_TRUE(recogniseProtectedFile(QStringLiteral("/home/u/.cache/File_3.zor"), QStringLiteral("zor"))
                    .isProtected);
    EXPECT_TRUE(recogniseProtectedFile(QStringLiteral("/x/y.ISF"), QStringLiteral("zor")).isProtected);
    EXPECT_FALSE(recogniseProtectedFile(QStringLiteral("/x/README"), QString()).isProtected);

    const QString path = writeFile(home->work() + QStringLiteral("/.hidden.d/notes.txt"), "hello");
    const OperationResult out = protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    ASSERT_TRUE(out.done());
    const OperationResult back =
        restore(out.outputPath, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    ASSERT_TRUE(back.done());
    EXPECT_EQ(back.extension, QStringLiteral("txt"));
}

TEST_F(RoundTrip, ChangedDateOrPasswordDoesNotRestore) {
    const QString path = source(QStringLiteral("a.txt"), sample(300));
    const OperationResult out = protect(path, passwordKey(QStringLiteral("right"), QStringLiteral("High")));
    ASSERT_TRUE(out.done());

    const OperationResult wrong =
        restore(out.outputPath, passwordKey(QStringLiteral("wrong"), QStringLiteral("High")));
    // Restoring must either fail or give back other bytes; either outcome counts as not restoring.
    EXPECT_FALSE(wrong.done() && readFile(wrong.outputPath) == sample(300));

    QFile file(out.outputPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The date is part of the key, so moving the modification time alone keeps the right password
    // from restoring the bytes.
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2001, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
    file.close();
    const OperationResult redated =
        restore(out.outputPath, passwordKey(QStringLiteral("right"), QStringLiteral("High")));
    EXPECT_FALSE(redated.done() && readFile(redated.outputPath) == sample(300));
}

TEST_F(RoundTrip, InvalidProtectedFiles) {
    // Too short for a tail, and a tail whose extension holds characters no file name may hold.
    const QString tiny = writeFile(home->work() + QStringLiteral("/tiny.zor"), "ab");
    EXPECT_EQ(restore(tiny, passwordKey(QStringLiteral("pw"), QStringLiteral("High"))).status,
              OperationStatus::InvalidFile);
    EXPECT_EQ(restore(tiny, keyFile(QStringLiteral("High"))).status, OperationStatus::InvalidFile);

    const QString path = source(QStringLiteral("x.txt"), "data");
    const OperationResult out = protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    ASSERT_TRUE(out.done());
    QByteArray bytes = readFile(out.outputPath);
    // The tail's middle byte was 'x' XORed with key byte 1; XOR with ('x' ^ '/') makes it '/'
    // under the same key, so the extension decodes as "t/t".
    bytes[bytes.size() - 2] = char(bytes.at(bytes.size() - 2) ^ ('x' ^ '/')); // "t/t"
    const QString crafted = writeFile(home->work() + QStringLiteral("/crafted.zor"), bytes);
    // writeFile would give the crafted file today's date, and the date feeds the key. So the
    // protected file is copied, overwritten in place and given its old time back, and only the
    // tail byte differs.
    QFile::remove(crafted);
    QFile::copy(out.outputPath, crafted); // keeps the date; then patch the tail in place
    QFile patch(crafted);
    ASSERT_TRUE(patch.open(QIODevice::ReadWrite));
    const QDateTime date = QFileInfo(out.outputPath).lastModified();
    patch.write(bytes);
    patch.setFileTime(date, QFileDevice::FileModificationTime);
    patch.close();
    const OperationResult back = restore(crafted, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    EXPECT_EQ(back.status, OperationStatus::InvalidFile);
    // A refused tail leaves nothing in UData.
    EXPECT_TRUE(QDir(folders->udata()).isEmpty());
}

// The in-memory restore of the viewers decodes exactly what the restore to disk writes, and
// writes nothing.
TEST_F(RoundTrip, IntoMemoryGivesTheSameBytesAndWritesNothing) {
    const QList<KeyRequest> keys = {
        passwordKey(QStringLiteral("pw"), QStringLiteral("Low")),
        passwordKey(QStringLiteral("a long password"), QStringLiteral("Med")),
        passwordKey(QStringLiteral("pw"), QStringLiteral("High+")),
        keyFile(QStringLiteral("Vigh")),
    };
    int n = 0;
    for (const KeyRequest& key : keys) {
        // 2 MiB + 5 goes past one block, so the in-memory path is checked across block boundaries.
        for (const int size : {1, 97, 2 * 1024 * 1024 + 5}) {
            const QByteArray content = sample(size);
            const OperationResult protectedFile =
                protect(source(QStringLiteral("m%1.jpeg").arg(++n), content), key);
            ASSERT_TRUE(protectedFile.done());
            const QStringList before = QDir(folders->udata()).entryList(QDir::Files);
            const SourceLoad load = loadCurrentFile(protectedFile.outputPath, QStringLiteral("zor"));
            ASSERT_TRUE(load.ok());
            RestoreRequest request;
            request.source = load.value();
            request.key = key;
            SecureBytes decoded;
            const OperationResult result = restoreIntoMemory(request, sink, clock, decoded);
            ASSERT_TRUE(result.done()) << levelText(key.level).toStdString() << " " << size;
            EXPECT_EQ(result.extension, QStringLiteral("jpe"));
            ASSERT_EQ(decoded.size(), std::size_t(size));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(decoded.data()), size), content);
            // UData lists the same files before and after, so the in-memory restore wrote nothing.
            EXPECT_EQ(QDir(folders->udata()).entryList(QDir::Files), before);
        }
    }
    // Too short for the tail: invalid, nothing held.
    const QString tiny = writeFile(home->work() + QStringLiteral("/t.zor"), "ab");
    RestoreRequest request;
    request.source = loadCurrentFile(tiny, QStringLiteral("zor")).value();
    request.key = passwordKey(QStringLiteral("pw"), QStringLiteral("High"));
    SecureBytes decoded;
    EXPECT_EQ(restoreIntoMemory(request, sink, clock, decoded).status, OperationStatus::InvalidFile);
    // An invalid file leaves the output buffer empty instead of partly filled.
    EXPECT_TRUE(decoded.empty());
}
