// Strong files written once and checked in (tests/data/strong, see its README) must open with
// their known password and key file to their known content. A change made to writer and reader
// alike passes every round trip, and would make every stored strong file unreadable: this test
// is what notices it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "engine/strong/StrongFormat.h"
#include "engine/strong/StrongMessages.h"
#include "support/EngineFixture.h"

namespace ombrel::test {
namespace {

using namespace ombrel::strong;

QString fixture(const char* name) {
    return QStringLiteral(OMBREL_TEST_DATA "/strong/") + QLatin1String(name);
}

// The content of password.zsf: numbered lines cut at 64 KiB, so that it fills two chunks.
QByteArray knownLetter() {
    QByteArray text;
    for (int line = 1; text.size() < 65536; ++line) {
        text += "Ombrel known answer, line " + QByteArray::number(line) + ".\n";
    }
    text.truncate(65536);
    return text;
}

struct KnownAnswer {
    const char* file;
    QString password;
    qint64 keyLength; // of kat.key; 0 for no key file
    QString extension;
    QByteArray content;
    KdfCost cost;
    // Each of these differs from the right key in one point and must not open the file.
    std::vector<std::pair<QString, qint64>> nearMisses; // password, key length
};

const QString kUtf8Password = QString::fromUtf8("Kat p\xc3\xa4sswort \xe2\x9c\x93");

const KnownAnswer kAnswers[] = {
    {"password.zsf",
     kUtf8Password,
     0,
     QStringLiteral("txt"),
     knownLetter(),
     {3, 65536},
     {{QString::fromUtf8("Kat passwort \xe2\x9c\x93"), 0}}},
    {"key-and-password.zsf",
     QStringLiteral("pin 4711"),
     100,
     QStringLiteral("final.png"),
     "known answer with a key file and a password\n",
     {1, 64},
     {{QString(), 100}, {QStringLiteral("pin 4711"), 99}, {QStringLiteral("pin 4711"), 0}}},
    {"key-only.zsf",
     QString(),
     40,
     QStringLiteral("md"),
     "known answer with the first 40 bytes of a key file and no password\n",
     {1, 64},
     {{QStringLiteral(" "), 40}, {QString(), 41}, {QString(), 100}}},
};

class StrongKnownAnswer : public EngineFixture {
protected:
    KeyRequest keyFor(const QString& password, qint64 keyLength) const {
        KeyRequest key = passwordKey(password, QStringLiteral("High"));
        if (keyLength > 0) {
            key.keyFileMode = true;
            key.keyFilePath = fixture("kat.key");
            key.keyFileLength = keyLength;
        }
        return key;
    }
    // A copy in the work folder, so that nothing can touch the checked-in file.
    QString copyOf(const char* name) const {
        const QString copy = home->work() + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(QFile::copy(fixture(name), copy)) << name;
        return copy;
    }
};

TEST_F(StrongKnownAnswer, CheckedInFilesOpenWithTheirKnownKeysToTheirKnownContent) {
    // Written 2021-03-04 05:06:07.123 UTC; the date travels inside to the millisecond.
    const QDateTime written = QDateTime::fromMSecsSinceEpoch(1614834367123LL, QTimeZone::utc());
    for (const KnownAnswer& answer : kAnswers) {
        SCOPED_TRACE(answer.file);
        const QString path = copyOf(answer.file);
        const QByteArray sealed = readFile(path);
        const HeaderParse parse = parseHeader(reinterpret_cast<const std::uint8_t*>(sealed.constData()),
                                              std::size_t(sealed.size()), {});
        ASSERT_EQ(parse.check, HeaderCheck::Ok);
        EXPECT_EQ(parse.header.cost.passes, answer.cost.passes);
        EXPECT_EQ(parse.header.cost.memoryKiB, answer.cost.memoryKiB);

        for (const auto& [password, keyLength] : answer.nearMisses) {
            SCOPED_TRACE(password.toStdString() + " / " + std::to_string(keyLength));
            const OperationResult wrong = restore(path, keyFor(password, keyLength));
            EXPECT_EQ(wrong.status, OperationStatus::InvalidFile);
            EXPECT_EQ(wrong.error, wrongKeyOrChangedText());
        }

        const OperationResult back = restore(path, keyFor(answer.password, answer.keyLength));
        ASSERT_TRUE(back.done()) << back.error.toStdString();
        EXPECT_TRUE(back.strongFormat);
        EXPECT_EQ(back.extension, answer.extension);
        EXPECT_EQ(readFile(back.outputPath), answer.content);
        EXPECT_EQ(QFileInfo(back.outputPath).lastModified().toUTC(), written);

        SecureBytes inMemory;
        RestoreRequest request;
        request.source = loadCurrentFile(path, live.effectiveDefExt()).value();
        request.key = keyFor(answer.password, answer.keyLength);
        ASSERT_TRUE(restoreIntoMemory(request, sink, clock, inMemory).done());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(inMemory.data()), qsizetype(inMemory.size())),
                  answer.content);
    }
}

} // namespace
} // namespace ombrel::test
