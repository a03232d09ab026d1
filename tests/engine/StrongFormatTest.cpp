// The strong format through the engine: round trips at the sizes where chunks and batches
// meet, every kind of damage refused with its message and nothing left behind, the keys that
// must and must not open a file, and the classic format untouched beside it.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/KeyFile.h"
#include "engine/strong/ContentsRecord.h"
#include "engine/strong/StrongFormat.h"
#include "engine/strong/StrongKeys.h"
#include "engine/strong/StrongMessages.h"
#include "engine/strong/StrongWriter.h"
#include "settings/SettingsTable.h"
#include "support/EngineFixture.h"
#include "support/FailDevice.h"

namespace ombrel::test {
namespace {

using namespace ombrel::strong;

// Cheap enough for many files; the reader takes the cost from the header, so the format is the same.
constexpr KdfCost kQuickCost{1, 64};

// The format sizes are taken as qint64 so the size and offset arithmetic below stays signed and
// matches QByteArray indices.
constexpr qint64 kChunk = static_cast<qint64>(kChunkSize);
constexpr qint64 kSealed = static_cast<qint64>(kSealedChunkSize);
constexpr qint64 kHeader = static_cast<qint64>(kHeaderSize);

QByteArray sample(qint64 size) {
    QByteArray bytes(size, 0);
    for (qint64 i = 0; i < size; ++i) {
        // The i/251 term shifts the 131-step pattern, so the sample does not repeat every 256
        // bytes.
        bytes[i] = char((i * 131 + i / 251) & 0xFF);
    }
    return bytes;
}

class StrongFormat : public EngineFixture {
protected:
    // Every test starts with strong protection on, so the fixture's plain protect() makes strong
    // files unless a test switches it off.
    StrongFormat() { store->save(Setting::StrongProtection, true); }

    // The request is built here instead of through protect() so a test can pass a derivation cost
    // and the taps used to fail reads or writes.
    OperationResult protectStrong(const QString& path, const KeyRequest& key, KdfCost cost = kQuickCost) {
        const SourceLoad load = loadCurrentFile(path, live.effectiveDefExt());
        EXPECT_TRUE(load.ok());
        ProtectRequest request;
        request.source = load.value();
        request.key = key;
        request.live = live;
        request.taps = taps;
        request.strongCost = cost;
        // The request's source comes from loadCurrentFile with the effective default extension,
        // the same way the engine loads a file named by the user.
        return protectCurrentFile(request, *folders, *store, sink, clock);
    }

    OperationResult restoreToMemory(const QString& path, const KeyRequest& key, SecureBytes& content) {
        const SourceLoad load = loadCurrentFile(path, live.effectiveDefExt());
        EXPECT_TRUE(load.ok());
        RestoreRequest request;
        request.source = load.value();
        request.key = key;
        return restoreIntoMemory(request, sink, clock, content);
    }

    KeyRequest password(const QString& text = QStringLiteral("correct horse")) const {
        return passwordKey(text, QStringLiteral("High"));
    }

    // Each call writes a new numbered key file, so earlier key files stay on disk while later ones
    // are made.
    KeyRequest keyFile(const QByteArray& bytes, const QString& pw = QString()) {
        KeyRequest key = passwordKey(pw, QStringLiteral("High"));
        key.keyFileMode = true;
        key.keyFilePath = writeFile(home->work() + QStringLiteral("/key%1.bin").arg(++keyFiles_), bytes);
        // By default the whole key file counts; tests lower keyFileLength afterwards to count
        // fewer bytes.
        key.keyFileLength = bytes.size();
        return key;
    }

    QStringList filesIn(const QString& folder) const {
        // System and hidden entries are listed too, so any leftover file counts as something left
        // behind.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A protected copy of `content` under a known name, its bytes, and its name in UData once restored.
    QString protectedFile(const QByteArray& content, const QString& name = QStringLiteral("data.bin")) {
        // protectedFile always seals with the default password, which tests pass again to restore.
        const OperationResult out = protectStrong(source(name, content), password());
        EXPECT_TRUE(out.done()) << out.error.toStdString();
        return out.outputPath;
    }

private:
    int keyFiles_ = 0;
};

// The payload starts with this record for a source named data.bin.
qint64 recordSizeOf(const QString& name, const QString& extension) {
    // Only name and extension are set, matching what the engine records for a plain source, so the
    // payload is this record followed by the data.
    Contents contents;
    contents.name = name;
    contents.extension = extension;
    return encodeContents(contents).size();
}

TEST_F(StrongFormat, RoundTripsAtChunkAndBatchEdges) {
    // The record for data.bin is computed once, since every round trip below uses that name.
    const qint64 record = recordSizeOf(QStringLiteral("data.bin"), QStringLiteral("bin"));
    // Empty, one byte, the payload one byte short of, at and past one chunk, the data alone at
    // one chunk, and several chunks crossing a batch of sixteen.
    const qint64 sizes[] = {0,
                            1,
                            kChunk - record - 1,
                            kChunk - record,
                            kChunk - record + 1,
                            kChunk,
                            kChunk + 1,
                            3 * kChunk + 5,
                            16 * kChunk - record,
                            16 * kChunk - record + 1,
                            37 * kChunk + 12345};
    for (const qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray content = sample(size);
        const QString path = source(QStringLiteral("data.bin"), content);
        const OperationResult out = protectStrong(path, password());
        ASSERT_TRUE(out.done()) << out.error.toStdString();
        EXPECT_TRUE(out.outputPath.endsWith(QStringLiteral(".zsf")));
        const qint64 payload = record + size;
        // Chunks are the payload divided by kChunk, rounded up, with one chunk even for an empty
        // payload. A payload of kChunk gives 1 and kChunk + 1 gives 2.
        const qint64 chunks = payload == 0 ? 1 : (payload - 1) / kChunk + 1;
        // The sealed size is the header, the payload, and 16 extra bytes per chunk.
        EXPECT_EQ(QFileInfo(out.outputPath).size(), kHeader + payload + chunks * 16);

        const OperationResult back = restore(out.outputPath, password());
        ASSERT_TRUE(back.done()) << back.error.toStdString();
        // strongFormat in the result tells the caller which reader decoded the file.
        EXPECT_TRUE(back.strongFormat);
        EXPECT_EQ(back.extension, QStringLiteral("bin"));
        EXPECT_EQ(readFile(back.outputPath), content);

        SecureBytes inMemory;
        const OperationResult memory = restoreToMemory(out.outputPath, password(), inMemory);
        ASSERT_TRUE(memory.done()) << memory.error.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(inMemory.data()), qsizetype(inMemory.size())),
                  content);
        // Every size reuses the name data.bin, so each pass deletes its files before the next one
        // runs.
        QFile::remove(out.outputPath);
        QFile::remove(back.outputPath);
        QFile::remove(path);
    }
}

TEST_F(StrongFormat, KeepsTheWholeExtensionAndTheDateInside) {
    const QString path = source(QStringLiteral("report.final.html"), "<p>tax</p>");
    const QDateTime modified(QDate(2019, 4, 30), QTime(8, 15, 42));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const OperationResult out = protectStrong(path, password());
    ASSERT_TRUE(out.done());
    const QByteArray sealed = readFile(out.outputPath);
    // Neither the name nor the extension appears in the sealed bytes.
    EXPECT_FALSE(sealed.contains("report"));
    EXPECT_FALSE(sealed.contains("html"));
    // The output does not take the source's date; the date travels inside the file instead.
    EXPECT_NE(QFileInfo(out.outputPath).lastModified().date(), modified.date());

    const OperationResult back = restore(out.outputPath, password());
    ASSERT_TRUE(back.done());
    // The whole two-part extension "final.html" comes back, unlike the classic three-character
    // tail.
    EXPECT_EQ(back.extension, QStringLiteral("final.html"));
    // The restored file gets the full timestamp back, down to the second.
    EXPECT_EQ(QFileInfo(back.outputPath).lastModified(), modified);
}

// Dates Qt reads as no date at all (the epoch), before 1970 and far ahead come back too.
TEST_F(StrongFormat, KeepsAnyDateTheFileSystemHolds) {
    for (const qint64 seconds : {0LL, -2170000000LL, 253402200000LL}) {
        SCOPED_TRACE(seconds);
        const QString path = source(QStringLiteral("dated.txt"), "dated content");
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        // The file system may hold the date only within its own range.
        struct stat dated {};
        // The date is read back from the file system, which may clamp it, and the restored file is
        // compared with what was stored.
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &dated), 0);
        const OperationResult out = protectStrong(path, password());
        ASSERT_TRUE(out.done()) << out.error.toStdString();
        const OperationResult back = restore(out.outputPath, password());
        ASSERT_TRUE(back.done()) << back.error.toStdString();
        struct stat restored {};
        ASSERT_EQ(::stat(QFile::encodeName(back.outputPath).constData(), &restored), 0);
        EXPECT_EQ(restored.st_mtim.tv_sec, dated.st_mtim.tv_sec);
        QFile::remove(back.outputPath);
        QFile::remove(out.outputPath);
        QFile::remove(path);
    }
}

TEST_F(StrongFormat, TheStandardCostIsWrittenInTheHeader) {
    // KdfCost{} asks for the standard cost; the header must then record 3 passes and 64 MiB.
    const OperationResult out = protectStrong(source(QStringLiteral("a.txt"), "abc"), password(), KdfCost{});
    ASSERT_TRUE(out.done());
    const QByteArray bytes = readFile(out.outputPath);
    // parseHeader reads the header without any key, so the cost can be checked before the file is
    // restored.
    const HeaderParse parse =
        parseHeader(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), {});
    ASSERT_EQ(parse.check, HeaderCheck::Ok);
    EXPECT_EQ(parse.header.cost.passes, 3u);
    EXPECT_EQ(parse.header.cost.memoryKiB, 64u * 1024);
    EXPECT_TRUE(restore(out.outputPath, password()).done());
}

TEST_F(StrongFormat, TwoFilesOfTheSameContentShareNoBytesAfterTheCost) {
    const QByteArray content = sample(5000);
    const QByteArray first = readFile(protectedFile(content, QStringLiteral("one.bin")));
    const QByteArray second = readFile(protectedFile(content, QStringLiteral("one.bin")));
    ASSERT_EQ(first.size(), second.size());
    int same = 0;
    // Bytes from offset 18 on are compared, since the header bytes before that part are the same
    // for every file.
    for (qsizetype i = 18; i < first.size(); ++i) {
        same += first[i] == second[i] ? 1 : 0;
    }
    // Fresh random values make equal bytes a matter of chance, about one in 256. Fewer than one in
    // 64 allows for that.
    EXPECT_LT(same, first.size() / 64); // about one in 256 by chance
}

// A named change to the sealed bytes, with the exact message restoring it must give.
struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
    QString message;
};

TEST_F(StrongFormat, DamageIsRefusedWithItsMessageAndLeavesNothing) {
    // Three chunks; the last is short.
    const QByteArray content = sample(2 * kChunk + 1000);
    const QString original = protectedFile(content);
    const QByteArray good = readFile(original);
    // Sealed chunks follow the header back to back, each kSealed bytes long.
    const qint64 chunkStart[] = {kHeader, kHeader + kSealed, kHeader + 2 * kSealed};
    // flip XORs one byte with the mask, by default its lowest bit.
    const auto flip = [](qint64 at, char mask = 0x01) {
        return [at, mask](QByteArray& b) { b[at] = char(b[at] ^ mask); };
    };
    // cut truncates the file to the given length.
    const auto cut = [](qint64 size) { return [size](QByteArray& b) { b.truncate(size); }; };
    const QString changed = wrongKeyOrChangedText();
    const QString incomplete = incompleteText();

    std::vector<Damage> cases = {
        {"magic", flip(1), changed},
        {"version", flip(8), unknownVersionText()},
        {"derivation", flip(9), kdfRefusedText()},
        {"passes", flip(13, 0x02), changed},
        {"memory", flip(17), changed},
        {"salt", flip(20), changed},
        {"file nonce", flip(40), changed},
        {"payload size", flip(57), changed},
        {"header MAC", flip(70), changed},
        {"first chunk", flip(chunkStart[0] + 3), changed},
        {"second chunk", flip(chunkStart[1] + kChunk / 2), changed},
        {"third chunk", flip(chunkStart[2]), changed},
        {"a tag in the middle", flip(chunkStart[1] + kChunk), changed},
        {"the last tag", flip(good.size() - 1), changed},
        {"one byte appended", [](QByteArray& b) { b.append('x'); }, changed},
        {"chunks swapped",
         [&](QByteArray& b) {
             // The first two sealed chunks are swapped; both are full, so each is kSealed long and
             // the file keeps its size.
             const QByteArray first = b.mid(chunkStart[0], kSealed);
             b.replace(chunkStart[0], kSealed, b.mid(chunkStart[1], kSealed));
             b.replace(chunkStart[1], kSealed, first);
         },
         changed},
        {"empty", cut(0), incomplete},
        {"inside the magic", cut(5), incomplete},
        {"inside the header", cut(40), incomplete},
        {"at the first chunk", cut(chunkStart[0]), incomplete},
        {"at the second chunk", cut(chunkStart[1]), incomplete},
        {"at the third chunk", cut(chunkStart[2]), incomplete},
        {"inside the last chunk", cut(good.size() - 17), incomplete},
        {"the last byte", cut(good.size() - 1), incomplete},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a fresh copy of the good bytes.
        QByteArray bytes = good;
        c.apply(bytes);
        const QString path = writeFile(home->work() + QStringLiteral("/damaged.zsf"), bytes);
        const OperationResult back = restore(path, password());
        EXPECT_EQ(back.status, OperationStatus::InvalidFile);
        EXPECT_EQ(back.error, c.message);
        EXPECT_TRUE(back.strongFormat);
        // A refused file leaves nothing in UData, and the in-memory restore gives the same message
        // and an empty buffer.
        EXPECT_EQ(filesIn(folders->udata()), QStringList());

        SecureBytes inMemory;
        const OperationResult memory = restoreToMemory(path, password(), inMemory);
        EXPECT_EQ(memory.error, c.message);
        EXPECT_TRUE(inMemory.empty());
    }
    // Restoring damaged copies never touches the original sealed file.
    EXPECT_EQ(readFile(original), good);
}

TEST_F(StrongFormat, AHeaderAskingTooMuchIsRefusedBeforeAnyWork) {
    QByteArray bytes = readFile(protectedFile("x"));
    // 2 GiB of memory, then 1000 passes, then a version from the future.
    int n = 0;
    // patched writes a copy with bytes replaced at the given offset, each under a new numbered
    // name.
    const auto patched = [&](qsizetype at, QByteArray with) {
        QByteArray b = bytes;
        b.replace(at, with.size(), with);
        return writeFile(home->work() + QStringLiteral("/hostile%1.zsf").arg(++n), b);
    };
    const QString tooMuchMemory = patched(14, QByteArray("\x00\x20\x00\x00", 4));
    const QString tooManyPasses = patched(10, QByteArray("\x00\x00\x03\xE8", 4));
    const QString future = patched(8, QByteArray("\x02", 1));
    // The log is cleared so the check below sees only what these restores logged.
    sink.log.clear();
    for (const QString& path : {tooMuchMemory, tooManyPasses}) {
        const OperationResult back = restore(path, password());
        EXPECT_EQ(back.error, kdfRefusedText());
    }
    // An unknown version gets its own message, not the one for a refused derivation cost.
    EXPECT_EQ(restore(future, password()).error, unknownVersionText());
    // Refused on the header alone: no key file read, no key derived.
    EXPECT_FALSE(sink.log.contains(QStringLiteral("Deriving Strong Key")))
        << sink.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filesIn(folders->udata()), QStringList());
}

TEST_F(StrongFormat, OnlyTheRightPasswordAndKeyFileOpenAFile) {
    const QByteArray keyBytes = sample(3000);
    const KeyRequest both = keyFile(keyBytes, QStringLiteral("pin"));
    const QString path = source(QStringLiteral("passport.jpg"), sample(70000));
    const OperationResult out = protectStrong(path, both);
    ASSERT_TRUE(out.done()) << out.error.toStdString();

    QByteArray otherKey = keyBytes;
    // The other key file differs from the right one only in bit 6 of its last byte.
    otherKey[2999] = char(otherKey[2999] ^ 0x40);
    const KeyRequest wrong[] = {
        password(QStringLiteral("pin")),          // the password alone
        keyFile(keyBytes),                        // the key file alone
        keyFile(otherKey, QStringLiteral("pin")), // a key file differing in its last byte
        keyFile(keyBytes, QStringLiteral("pIn")), // the wrong password with the key file
    };
    for (const KeyRequest& key : wrong) {
        const OperationResult back = restore(out.outputPath, key);
        EXPECT_EQ(back.status, OperationStatus::InvalidFile);
        EXPECT_EQ(back.error, wrongKeyOrChangedText());
        EXPECT_EQ(filesIn(folders->udata()), QStringList());
    }
    const OperationResult back = restore(out.outputPath, keyFile(keyBytes, QStringLiteral("pin")));
    ASSERT_TRUE(back.done());
    EXPECT_EQ(readFile(back.outputPath), sample(70000));

    const OperationResult plain = protectStrong(source(QStringLiteral("b.txt"), "b"), password());
    // With a password alone, changing the case of one letter is enough to give the wrong-key
    // message.
    EXPECT_EQ(restore(plain.outputPath, password(QStringLiteral("correct horsE"))).error,
              wrongKeyOrChangedText());
}

TEST_F(StrongFormat, TheKeyLengthLimitsWhatOfTheKeyFileCounts) {
    const QByteArray keyBytes = sample(500);
    KeyRequest key = keyFile(keyBytes);
    // Only the first 100 of the 500 key-file bytes count.
    key.keyFileLength = 100;
    const OperationResult out = protectStrong(source(QStringLiteral("k.txt"), "k"), key);
    ASSERT_TRUE(out.done());
    // Beyond the first 100 bytes the key file may change; within them it may not.
    KeyRequest laterChanged = keyFile(keyBytes.left(100) + QByteArray(400, 'z'));
    laterChanged.keyFileLength = 100;
    // A key file whose first 100 bytes match opens the file, whatever follows them.
    EXPECT_TRUE(restore(out.outputPath, laterChanged).done());
    QByteArray early = keyBytes;
    // A one-bit change inside the counted bytes gives the wrong-key message.
    early[99] = char(early[99] ^ 1);
    KeyRequest earlyChanged = keyFile(early);
    earlyChanged.keyFileLength = 100;
    EXPECT_EQ(restore(out.outputPath, earlyChanged).error, wrongKeyOrChangedText());
}

TEST_F(StrongFormat, TheFormatIsReadFromTheFileWhateverTheNameOrLevel) {
    const QString sealed = protectedFile("contents");
    const QString renamed = home->work() + QStringLiteral("/renamed.zor");
    // The copy ends in .zor and is restored at Low, yet the strong reader still opens it, so the
    // format comes from the bytes.
    ASSERT_TRUE(QFile::copy(sealed, renamed));
    const OperationResult back =
        restore(renamed, passwordKey(QStringLiteral("correct horse"), QStringLiteral("Low")));
    ASSERT_TRUE(back.done()) << back.error.toStdString();
    EXPECT_EQ(readFile(back.outputPath), QByteArray("contents"));
}

TEST_F(StrongFormat, ClassicFilesStayClassicWithTheOptionOn) {
    // Protection is switched off first so the fixture's protect() writes a classic .zor file.
    store->save(Setting::StrongProtection, false);
    const QByteArray content = sample(100000);
    const OperationResult classic = protect(source(QStringLiteral("old.doc"), content), password());
    ASSERT_TRUE(classic.done());
    EXPECT_TRUE(classic.outputPath.endsWith(QStringLiteral(".zor")));

    // With strong protection back on, the classic file still restores through the classic reader,
    // with strongFormat false.
    store->save(Setting::StrongProtection, true);
    const OperationResult back = restore(classic.outputPath, password());
    ASSERT_TRUE(back.done());
    EXPECT_FALSE(back.strongFormat);
    EXPECT_EQ(back.extension, QStringLiteral("doc"));
    EXPECT_EQ(readFile(back.outputPath), content);

    // The share format is for everyone with the share key, so it stays classic.
    KeyRequest share;
    share.shareFormat = true;
    const OperationResult shared = protect(source(QStringLiteral("photo.png"), content), share);
    ASSERT_TRUE(shared.done());
    EXPECT_TRUE(shared.outputPath.endsWith(QStringLiteral(".isf")));
    // The share file is content plus three bytes, the classic layout, though strong protection is
    // on.
    EXPECT_EQ(QFileInfo(shared.outputPath).size(), content.size() + 3);
}

TEST_F(StrongFormat, WithTheOptionOffOnlyARequestMakesAStrongFile) {
    store->save(Setting::StrongProtection, false);
    const QString path = source(QStringLiteral("n.txt"), "note");
    EXPECT_TRUE(protect(path, password()).outputPath.endsWith(QStringLiteral(".zor")));
    ProtectRequest request;
    request.source = loadCurrentFile(path, live.effectiveDefExt()).value();
    request.key = password();
    request.live = live;
    // strongRequested makes this one request strong while the setting stays off, and the saved
    // path is logged.
    request.strongRequested = true;
    request.strongCost = kQuickCost;
    const OperationResult out = protectCurrentFile(request, *folders, *store, sink, clock);
    ASSERT_TRUE(out.done());
    EXPECT_TRUE(out.outputPath.endsWith(QStringLiteral(".zsf")));
    EXPECT_TRUE(sink.log.contains(QStringLiteral("File Saved as: ") + out.outputPath));
}

TEST_F(StrongFormat, NoPasswordNoFile) {
    // An empty password with no key file leaves no secret, so sealing fails and Data stays empty.
    const OperationResult out = protectStrong(source(QStringLiteral("n.txt"), "note"), password(QString()));
    EXPECT_EQ(out.status, OperationStatus::Failed);
    EXPECT_EQ(out.error, noSecretText());
    EXPECT_EQ(filesIn(folders->data()), QStringList());
}

// A key file of fewer than 3 counted bytes is a secret anyone can make (an empty file), with a
// password or without: sealing refuses it as the classic format does, and writes nothing.
TEST_F(StrongFormat, FewerThanThreeKeyFileBytesSealNothing) {
    const QString path = source(QStringLiteral("tax.pdf"), "tax papers");
    // The counter is read first, so each refused seal can be shown to leave it unchanged.
    const qint64 countBefore = store->value(Setting::FileCount);
    struct Case {
        const char* name;
        QByteArray keyBytes;
        qint64 keyLength;
        QString password;
        bool shortFile; // else the key length is too short
    } cases[] = {
        {"an empty key file", QByteArray(), 0, QString(), false},
        {"an empty key file and a password", QByteArray(), 0, QStringLiteral("pin"), false},
        {"an empty key file with a longer key length", QByteArray(), 34, QString(), true},
        {"a key file of 2 bytes", "ab", 34, QString(), true},
        {"a key length of 0", sample(34), 0, QString(), false},
        {"a negative key length", sample(34), -7, QString(), false},
        {"a key length of 1", sample(34), 1, QString(), false},
        {"a key length of 2 and a password", sample(34), 2, QStringLiteral("pin"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyRequest key = keyFile(c.keyBytes, c.password);
        key.keyFileLength = c.keyLength;
        const OperationResult out = protectStrong(path, key);
        EXPECT_EQ(out.status, OperationStatus::Failed);
        // A key length under 3 gives the key-length message, even for an empty key file. Otherwise
        // a key file of fewer than 3 bytes gives the short-file message for its path.
        EXPECT_EQ(out.error, c.shortFile ? keyFileTooShortText(key.keyFilePath) : keyLengthTooShortText());
        EXPECT_EQ(filesIn(folders->data()), QStringList());
        // Refused seals leave Data empty and FileCount where it was.
        EXPECT_EQ(store->value(Setting::FileCount), countBefore);
    }
    // Three bytes are enough, and only they count.
    KeyRequest three = keyFile(sample(34));
    three.keyFileLength = 3;
    const OperationResult out = protectStrong(path, three);
    ASSERT_TRUE(out.done()) << out.error.toStdString();
    // sample is fixed by index, so sample(3) matches the first three bytes of sample(34). With a
    // length of 3, the bytes after them don't count.
    KeyRequest sameThree = keyFile(sample(3) + "other bytes after them");
    sameThree.keyFileLength = 3;
    EXPECT_TRUE(restore(out.outputPath, sameThree).done());
}

// A file sealed before that rule, under an empty key file, still opens with what sealed it.
TEST_F(StrongFormat, AFileSealedWithFewerKeyFileBytesStillOpens) {
    const KeyRequest empty = keyFile(QByteArray());
    // The digest of an empty key file is taken with a counted length of 0, below the minimum the
    // engine enforces when sealing.
    Result<KeyFileDigest> digest = keyFileDigest(empty.keyFilePath, 0);
    ASSERT_TRUE(digest.ok());
    const LockedBytes secret = secretInput(QString(), &digest->digest);
    QBuffer in;
    in.setData("sealed long ago");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    Contents contents;
    contents.name = QStringLiteral("old.txt");
    contents.extension = QStringLiteral("txt");
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ProgressTracker tracker(sink, clock);
    // writeStrongFile seals straight from the secret into a buffer, so the engine's key-file
    // length check is bypassed.
    ASSERT_EQ(writeStrongFile(in, in.size(), contents, secret, kQuickCost, out, tracker), WriteEnd::Done);
    const QString sealed = writeFile(home->work() + QStringLiteral("/old.zsf"), out.data());

    // Restoring with the same empty key file succeeds, so the three-byte minimum refuses only new
    // seals.
    const OperationResult back = restore(sealed, empty);
    ASSERT_TRUE(back.done()) << back.error.toStdString();
    EXPECT_EQ(readFile(back.outputPath), QByteArray("sealed long ago"));
}

TEST_F(StrongFormat, AbortAndFailingDevicesLeaveNothing) {
    // Forty chunks take several polls and more than one batch. Stopping at the first poll aborts
    // the seal, and -1 turns stopping off again.
    const QByteArray content = sample(40 * kChunk);
    const QString path = source(QStringLiteral("big.bin"), content);
    sink.stopAfterPolls = 0;
    EXPECT_EQ(protectStrong(path, password()).status, OperationStatus::Aborted);
    EXPECT_EQ(filesIn(folders->data()), QStringList());
    sink.stopAfterPolls = -1;

    // The sealed file is made with stopping off, then restored with a monitor stop, which must
    // leave UData empty.
    const QString sealed = protectedFile(content);
    sink.stopAfterPolls = 0;
    sink.stopWith = PollResult::MonitorStop;
    EXPECT_EQ(restore(sealed, password()).status, OperationStatus::MonitorStopped);
    EXPECT_EQ(filesIn(folders->udata()), QStringList());
    sink.stopAfterPolls = -1;

    struct Case {
        const char* name;
        bool restoring;
        bool onSink;
        // after is how many bytes pass before the tap fails; 20 chunks lands inside the second
        // batch of sixteen.
        qint64 after;
    } cases[] = {
        {"protect: read fails in the second batch", false, false, 20 * kChunk},
        {"protect: write fails in the second batch", false, true, 20 * kChunk},
        {"restore: read fails in the second batch", true, false, 20 * kChunk},
        {"restore: write fails in the second batch", true, true, 20 * kChunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingTap tap(c.onSink ? FailDevice::Failing::Writes : FailDevice::Failing::Reads, c.after);
        // Taps are cleared for each case, so only one side fails at a time.
        taps = {};
        (c.onSink ? taps.sink : taps.source) = tap.tap();
        // Data already holds the sealed file, so it is compared with its listing before the call,
        // not with an empty list.
        const QStringList before = filesIn(folders->data());
        const OperationResult result =
            c.restoring ? restore(sealed, password()) : protectStrong(path, password());
        // used() proves the failing device was reached, so the failure came from it and not from
        // elsewhere.
        EXPECT_TRUE(tap.used());
        EXPECT_EQ(result.status, OperationStatus::Failed);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(filesIn(folders->data()), before);
        EXPECT_EQ(filesIn(folders->udata()), QStringList());
    }
}

TEST_F(StrongFormat, ProgressRisesThroughEveryPercent) {
    // Fifty chunks are enough for progress to report every percent from 1 to 100.
    const QString path = source(QStringLiteral("p.bin"), sample(50 * kChunk));
    ASSERT_TRUE(protectStrong(path, password()).done());
    QList<int> rising;
    for (const int p : sink.percents) {
        if (p > 0) {
            rising << p;
        }
    }
    QList<int> expected;
    for (int p = 1; p <= 100; ++p) {
        expected << p;
    }
    // The percents above zero must run 1 to 100, each once and in order; the last report goes back
    // to 0.
    EXPECT_EQ(rising, expected);
    EXPECT_EQ(sink.percents.last(), 0);
}

} // namespace
} // namespace ombrel::test
