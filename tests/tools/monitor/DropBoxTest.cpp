// Which files of a watched folder are ready to be protected, and the checks made before a
// source is given up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/TempHome.h"
#include "tools/monitor/DropBox.h"
#include "tools/monitor/SourceRemoval.h"

namespace ombrel::test {
namespace {

class DropBoxTest : public ::testing::Test {
protected:
    QString drop() const { return home.work() + QStringLiteral("/drop"); }
    QString put(const char* name, const QByteArray& bytes = "data") {
        return writeFile(drop() + QLatin1Char('/') + QLatin1String(name), bytes);
    }
    QString ready(DropBox& box, qint64 nowMs) {
        box.look(nowMs);
        const auto next = box.nextReady(QStringLiteral("zor"), nowMs);
        return next ? next->name : QString();
    }

    TempHome home;
};

TEST_F(DropBoxTest, ListsTheVisibleFilesInNameOrder) {
    put("b.txt");
    put("A.doc");
    put(".partial");
    QDir().mkpath(drop() + QStringLiteral("/sub"));
    DropBox box(drop());
    QStringList names;
    for (const DroppedFile& file : box.look(0)) {
        names << file.name;
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("A.doc"), QStringLiteral("b.txt")}));
    EXPECT_EQ(box.files().first().path, drop() + QStringLiteral("/A.doc"));
    EXPECT_EQ(box.files().first().size, 4);
}

TEST_F(DropBoxTest, AFileIsTakenOnlyOnceItHasStayedTheSameForATick) {
    const QString growing = put("a.txt", "part");
    DropBox box(drop());
    EXPECT_EQ(ready(box, 0), QString()); // just arrived
    EXPECT_EQ(ready(box, DropBox::kSettleMs - 1), QString());
    QFile more(growing);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write(" and the rest");
    more.close();
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString()); // it grew: the count starts again
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs - 1), QString());
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QStringLiteral("a.txt"));
}

TEST_F(DropBoxTest, ProtectedFilesStayWhereTheyAre) {
    put("a.zor");
    put("b.isf");
    put("c.txt");
    DropBox box(drop());
    box.look(0);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QStringLiteral("c.txt"));
    QFile::remove(drop() + QStringLiteral("/c.txt"));
    EXPECT_EQ(ready(box, 2 * DropBox::kSettleMs), QString());
}

TEST_F(DropBoxTest, ASkippedFileWaitsUntilItChangesAndTheNextGoesOn) {
    const QString first = put("a.txt");
    put("b.txt");
    DropBox box(drop());
    box.look(0);
    box.look(DropBox::kSettleMs);
    box.skip(*box.nextReady(QStringLiteral("zor"), DropBox::kSettleMs));
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QStringLiteral("b.txt"));
    QFile::remove(drop() + QStringLiteral("/b.txt"));
    EXPECT_EQ(ready(box, 10 * DropBox::kSettleMs), QString());

    writeFile(first, "a new version");
    EXPECT_EQ(ready(box, 11 * DropBox::kSettleMs), QString());
    EXPECT_EQ(ready(box, 12 * DropBox::kSettleMs), QStringLiteral("a.txt"));
}

TEST_F(DropBoxTest, AFileStillOpenForWritingWaits) {
    const QString path = put("download.bin", "first half");
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    EXPECT_TRUE(isOpenForWriting(path));
    DropBox box(drop());
    box.look(0);
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QString()); // unchanged, but not finished
    writer.close();
    EXPECT_FALSE(isOpenForWriting(path));
    EXPECT_EQ(ready(box, DropBox::kSettleMs), QStringLiteral("download.bin"));
}

TEST(SourceRemoval, TheOutputMustStandCompleteBeforeTheSourceGoes) {
    TempHome home;
    const QString output = writeFile(home.work() + QStringLiteral("/Data/File1.zor"), "1234567");
    EXPECT_TRUE(confirmOutputOnDisk(output, 7));
    EXPECT_FALSE(confirmOutputOnDisk(output, 8));
    EXPECT_FALSE(confirmOutputOnDisk(output, -1));
    EXPECT_FALSE(confirmOutputOnDisk(home.work() + QStringLiteral("/Data/File2.zor"), 7));
    EXPECT_FALSE(confirmOutputOnDisk(QString(), 0));

    const QString source = writeFile(home.work() + QStringLiteral("/drop/a.txt"), "1234");
    EXPECT_TRUE(removeSource(source));
    EXPECT_FALSE(QFile::exists(source));
    const Status again = removeSource(source);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().contains(source));
}

} // namespace
} // namespace ombrel::test
