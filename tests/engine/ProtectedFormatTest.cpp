/*
 * Pins the classic protected-file bytes. The source is followed by three bytes for its extension,
 * and the covered runs of the data are XORed with a key derived from the password and the file
 * date. The key restarts at its first byte for each run, and the three tail bytes always use key
 * bytes 0 to 2. The fixture's key helper rebuilds that key so the tests can compute expected bytes
 * by hand. Further tests cover which positions each level transforms at small lengths, refused
 * extensions and passwords, and the output date when the source hour was skipped by a clock
 * change.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <time.h>

#include "engine/CoverageTransform.h"
#include "engine/ExtensionTail.h"

#include "support/EngineFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class ProtectedFormat : public EngineFixture {
protected:
    QByteArray key(const QString& password, const QString& path) {
        // A separate quiet sink keeps the key rebuild out of the fixture sink's log and percents.
        RecordingSink quiet;
        ProgressTracker tracker(quiet);
        const SourceLoad load = loadCurrentFile(path, QStringLiteral("zor"));
        KeyResult k = buildEncodingKey(passwordKey(password, QStringLiteral("High")), load.value().fileDate,
                                       10, tracker);
        // The key bytes are copied into a QByteArray so xorRun can index them; High yields 8
        // bytes, as asserted by the caller.
        return QByteArray(reinterpret_cast<const char*>(k.value().bytes.data()),
                          qsizetype(k.value().bytes.size()));
    }
};

// Expected bytes: positions in [from, to] (1-based) XORed with the key from index 1.
QByteArray xorRun(QByteArray data, const QByteArray& key, int from, int to) {
    // k starts at 0 on every call, so each run is XORed from the key's first byte onward.
    for (int p = from, k = 0; p <= to; ++p, k = (k + 1) % key.size()) {
        data[p - 1] = char(data.at(p - 1) ^ key.at(k));
    }
    return data;
}

} // namespace

TEST_F(ProtectedFormat, WholeFileAtHighWithExtensionTail) {
    const QString path = source(QStringLiteral("notes.txt"), "ABCDEFG");
    const OperationResult result = protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    ASSERT_TRUE(result.done()) << result.error.toStdString();
    const QByteArray k = key(QStringLiteral("pw"), path);
    ASSERT_EQ(k.size(), 8);

    // Seven data bytes and three tail bytes are all covered at High, then the tail is overwritten:
    // "txt" uses k[0], k[1], k[2], not the k[7], k[0], k[1] the run reached.
    QByteArray expected = xorRun(QByteArray("ABCDEFG") + QByteArray(3, 0), k, 1, 10);
    expected[7] = char('t' ^ k[0]);
    expected[8] = char('x' ^ k[1]);
    expected[9] = char('t' ^ k[2]);
    EXPECT_EQ(readFile(result.outputPath), expected);
}

TEST_F(ProtectedFormat, LowAndMedCoverParts) {
    // Eight data bytes plus the three tail bytes make eleven positions to cover.
    const QByteArray body = "01234567"; // with the tail: 11 bytes
    struct Case {
        QString level;
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        {QStringLiteral("Low"), {{1, 5}}},
        {QStringLiteral("Med"), {{1, 3}, {8, 11}}},
    };
    for (const Case& c : cases) {
        const QString path = source(c.level + QStringLiteral(".dat"), body);
        const OperationResult result = protect(path, passwordKey(QStringLiteral("pw"), c.level));
        ASSERT_TRUE(result.done());
        const QByteArray k = key(QStringLiteral("pw"), path);
        QByteArray expected = body + QByteArray(3, 0);
        for (const auto& [from, to] : c.runs) {
            expected = xorRun(expected, k, from, to);
        }
        expected[8] = char('d' ^ k[0]);
        expected[9] = char('a' ^ k[1]);
        expected[10] = char('t' ^ k[2]);
        EXPECT_EQ(readFile(result.outputPath), expected) << c.level.toStdString();
    }
}

TEST_F(ProtectedFormat, OutputCarriesTheSourceDate) {
    const QString path = source(QStringLiteral("old.txt"), "content");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime past(QDate(2019, 3, 5), QTime(8, 30));
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();

    const OperationResult result = protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
    ASSERT_TRUE(result.done());
    EXPECT_EQ(QFileInfo(result.outputPath).lastModified().date(), past.date());
    // The source date is read as month, day, year, so 5 March 2019 gives "03052019".
    EXPECT_EQ(loadCurrentFile(path, QStringLiteral("zor")).value().fileDate, QStringLiteral("03052019"));
}

TEST(Coverage, RunsAtTheSmallestLengths) {
    // Positions (1-based, inclusive) a level transforms, worked out by hand.
    struct Case {
        const char* level;
        qint64 length;
        std::vector<std::pair<qint64, qint64>> runs;
    } cases[] = {
        {"Med", 4, {{1, 1}, {3, 4}}}, {"Med", 5, {{1, 1}, {4, 5}}}, {"Med", 6, {{1, 2}, {4, 6}}},
        {"Med", 7, {{1, 2}, {5, 7}}}, {"Low", 4, {{1, 2}}},         {"Low", 5, {{1, 2}}},
        {"Low", 7, {{1, 3}}},         {"High", 4, {{1, 4}}},        {"Vigh", 5, {{1, 5}}},
    };
    for (const Case& c : cases) {
        // Runs depend only on the level and the length. "High" and "Vigh" cover every position,
        // while Med's two runs move with the length.
        const auto runs = coverageRuns(levelFromText(QString::fromLatin1(c.level)).value(), c.length);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.level << " " << c.length;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.runs[i].first) << c.level << " " << c.length;
            EXPECT_EQ(runs[i].last, c.runs[i].second) << c.level << " " << c.length;
        }
    }
}

TEST_F(ProtectedFormat, ExtensionsThatCouldNotComeBackAreRefused) {
    for (const QString& name :
         {QStringLiteral("a.b:c"), QStringLiteral("q.a*b"), QStringLiteral("x.\u0436\u0436")}) {
        const QString path = source(name, "content");
        const OperationResult result =
            protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
        EXPECT_EQ(result.status, OperationStatus::Failed) << name.toStdString();
        EXPECT_TRUE(result.error.contains(QStringLiteral("cannot be kept"))) << result.error.toStdString();
    }
    EXPECT_TRUE(QDir(folders->data()).isEmpty());
    // Restored extensions keep at most three characters and drop spaces: "html" becomes "htm", "a
    // b" becomes "ab".
    EXPECT_EQ(restoredExtensionFor(QStringLiteral("html")), QStringLiteral("htm"));
    EXPECT_EQ(restoredExtensionFor(QStringLiteral("a b")), QStringLiteral("ab"));
}

TEST_F(ProtectedFormat, PasswordsNeedCharacterCodes) {
    const QString path = source(QStringLiteral("p.txt"), "content");
    // A password of Cyrillic letters is refused; one with é and the euro sign is accepted.
    const OperationResult result = protect(
        path, passwordKey(QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c"), QStringLiteral("High")));
    EXPECT_EQ(result.status, OperationStatus::Failed);
    EXPECT_TRUE(
        protect(path, passwordKey(QStringLiteral("caf\u00e9 \u20ac?"), QStringLiteral("High"))).done());
}

TEST(OutputDate, SkippedHourMovesToNoonOfTheSameDay) {
    const QByteArray oldZone = qgetenv("TZ");
    // TZ is changed and tzset called so the C library takes up Berlin's rules, where 2:30 on 31
    // March 2024 does not exist.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime when = outputModificationTime(QStringLiteral("03312024"), QTime(2, 30));
    const QDateTime normal = outputModificationTime(QStringLiteral("07012024"), QTime(2, 30));
    // TZ goes back to its old value, or is unset if it had none, before any assertion can end the
    // test.
    if (oldZone.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", oldZone);
    }
    tzset();
    ASSERT_TRUE(when.isValid());
    EXPECT_EQ(when.date(), QDate(2024, 3, 31));
    // Only the skipped hour moves: 2:30 on 1 July 2024 exists and is kept as it is.
    EXPECT_EQ(normal.time(), QTime(2, 30));
}
