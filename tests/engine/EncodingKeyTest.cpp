/*
 * Checks buildEncodingKey against keys worked out by hand, using the keyOf and xored helpers. A
 * password of up to eight characters gives eight bytes: the date XORed with the password repeated.
 * A longer password gives one byte per character, each XORed with the date repeated. The tests
 * also cover High+, which reverses the password. Share format gives a fixed 128-byte text whatever
 * password, level or date is given, and an empty password is refused. Level names must round-trip
 * through text and match exactly.
 */
#include <gtest/gtest.h>

#include "engine/EncodingKey.h"
#include "engine/Progress.h"
#include "support/RecordingSink.h"

using namespace ombrel;

namespace {

// Builds a key through a throwaway RecordingSink and returns its bytes. The date defaults to the
// one most cases share. levelFromText(...).value() assumes the text names a level, and the helper
// also checks that keyLength matches the byte count.
QByteArray keyOf(const QString& password, const QString& level,
                 const QString& date = QStringLiteral("03052024")) {
    test::RecordingSink sink;
    ProgressTracker tracker(sink);
    KeyRequest request;
    request.password = password;
    request.level = levelFromText(level).value();
    const KeyResult result = buildEncodingKey(request, date, 1000, tracker);
    EXPECT_TRUE(result.ok()) << result.error().toStdString();
    EXPECT_EQ(result.value().keyLength, static_cast<qint64>(result.value().bytes.size()));
    return QByteArray(reinterpret_cast<const char*>(result.value().bytes.data()),
                      qsizetype(result.value().bytes.size()));
}

// Gives length bytes of base, each XORed with mix taken cyclically. For example, base "03052024",
// mix "abc", length 8: byte 3 is '5' ^ 'a', since 3 % 3 is 0. base must hold at least length bytes
// and mix must not be empty.
QByteArray xored(const QByteArray& base, const QByteArray& mix, int length) {
    QByteArray out(length, 0);
    for (int i = 0; i < length; ++i) {
        out[i] = char(base.at(i) ^ mix.at(i % mix.size()));
    }
    return out;
}

} // namespace

TEST(EncodingKey, PasswordAndDateMixByLength) {
    const QByteArray date = "03052024";
    struct Case {
        QString password;
        QByteArray expected;
    } cases[] = {
        // Up to 8 characters: 8 key bytes, the date mixed with the password repeated.
        {QStringLiteral("abc"), xored(date, "abc", 8)},
        {QStringLiteral("abcdefgh"), xored(date, "abcdefgh", 8)},
        // Longer: one byte per password character, mixed with the date repeated.
        {QStringLiteral("abcdefghi"), xored("abcdefghi", date, 9)},
        {QStringLiteral("abcdefghij"), xored("abcdefghij", date, 10)},
    };
    // Every row is built at High, so the table shows the plain mix with no level-specific change.
    for (const Case& c : cases) {
        EXPECT_EQ(keyOf(c.password, QStringLiteral("High")), c.expected) << c.password.toStdString();
    }
    // Byte 9 of a 9-character password mixes its 9th character with the first date digit.
    EXPECT_EQ(keyOf(QStringLiteral("abcdefghi"), QStringLiteral("Low")).at(8), char('i' ^ '0'));
}

// High+ gives the High key of the reversed password. A palindrome such as "level" therefore gives
// the same key at both levels, and "abc" does not.
TEST(EncodingKey, HighPlusReversesThePassword) {
    EXPECT_EQ(keyOf(QStringLiteral("abc"), QStringLiteral("High+")),
              keyOf(QStringLiteral("cba"), QStringLiteral("High")));
    EXPECT_EQ(keyOf(QStringLiteral("level"), QStringLiteral("High+")),
              keyOf(QStringLiteral("level"), QStringLiteral("High")));
    EXPECT_NE(keyOf(QStringLiteral("abc"), QStringLiteral("High+")),
              keyOf(QStringLiteral("abc"), QStringLiteral("High")));
}

// The two dates differ in one character, and that alone is enough to change the key.
TEST(EncodingKey, DateChangesTheKey) {
    EXPECT_NE(keyOf(QStringLiteral("secret"), QStringLiteral("High"), QStringLiteral("03052024")),
              keyOf(QStringLiteral("secret"), QStringLiteral("High"), QStringLiteral("03062024")));
}

// In share format, keyLength reports 0 while the bytes hold the 128-character default share text,
// with a cycle of 1. No "Encoding Key" line is logged.
TEST(EncodingKey, ShareFormatIgnoresPasswordLevelAndDate) {
    EXPECT_EQ(defaultShareKeyText().size(), 128);
    test::RecordingSink sink;
    ProgressTracker tracker(sink);
    KeyRequest request;
    request.shareFormat = true;
    request.password = QStringLiteral("ignored");
    request.level = SecurityLevel::Low;
    const KeyResult result = buildEncodingKey(request, QStringLiteral("01012000"), 50, tracker);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().keyLength, 0);
    EXPECT_EQ(result.value().cycleLength(), 1u);
    ASSERT_EQ(result.value().bytes.size(), 128u);
    EXPECT_EQ(result.value().bytes[0], 'A');
    EXPECT_FALSE(sink.log.contains(QStringLiteral("Encoding Key")));
}

TEST(EncodingKey, LogsAndRefusesEmptyPassword) {
    test::RecordingSink sink;
    ProgressTracker tracker(sink);
    KeyRequest request;
    request.level = SecurityLevel::High;
    // The password is empty here because the default KeyRequest has none.
    EXPECT_FALSE(buildEncodingKey(request, QStringLiteral("01012000"), 50, tracker).ok());
    request.password = QStringLiteral("pw");
    EXPECT_TRUE(buildEncodingKey(request, QStringLiteral("01012000"), 50, tracker).ok());
    // The log and percents hold exactly one run's entries, so the refused call logged and reported
    // nothing.
    EXPECT_EQ(sink.log, QStringList{QStringLiteral("Encoding Key")});
    // 8 key bytes: the percents a byte loop shows, 12 % to 100 %.
    EXPECT_EQ(sink.percents, (QList<int>{0, 12, 25, 37, 50, 62, 75, 87, 100}));
}

// Level texts are matched exactly: lower case, a trailing space, an unknown name and the empty
// text all give no level.
TEST(SecurityLevels, TextsRoundTripAndUnknownTextsNameNoLevel) {
    for (const SecurityLevel level : {SecurityLevel::Low, SecurityLevel::Med, SecurityLevel::High,
                                      SecurityLevel::HighPlus, SecurityLevel::Uigh, SecurityLevel::Vigh}) {
        EXPECT_EQ(levelFromText(levelText(level)), level) << levelText(level).toStdString();
    }
    EXPECT_EQ(levelText(SecurityLevel::HighPlus), QStringLiteral("High+"));
    for (const char* text : {"", "high", "High ", "Xigh"}) {
        EXPECT_FALSE(levelFromText(QString::fromLatin1(text))) << text;
    }
    // The levels that cover the whole file with the date, machine or key-file mix ask nothing.
    EXPECT_TRUE(raisesNoTypeQuestions(SecurityLevel::Vigh));
    EXPECT_FALSE(raisesNoTypeQuestions(SecurityLevel::HighPlus));
    EXPECT_FALSE(raisesNoTypeQuestions(SecurityLevel::Low));
}
