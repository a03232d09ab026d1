// Copy and Move into UData, Delete File(s) and Properties, through the window's commands.
#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include "WindowHarness.h"
#include "engine/SizeText.h"
#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/SidePanel.h"

namespace ombrel::test {
namespace {

// Every fixture file gets this modification date, years away from the test run, so a copy stamped
// with the current time would fail the date checks.
const QDateTime kOldDate(QDate(2003, 4, 5), QTime(6, 7, 8));

class FileOperations : public ::testing::Test {
public:
    WindowHarness h;

    void SetUp() override {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "ba.txt"}) {
            const QString path = h.file(QLatin1String(name), QByteArray("content of ") + name);
            QFile file(path);
            // setFileTime works on an open file, hence the read-write open before it.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // A protected file's key depends on this date, so a copy must keep it.
            ASSERT_TRUE(file.setFileTime(kOldDate, QFileDevice::FileModificationTime));
        }
        h.start();
    }
    MainWindow& w() { return *h.window; }
    // Two overloads build UData paths under the home root: no name gives the folder itself, and
    // "a.txt" gives root/UData/a.txt.
    QString udata(const char* name) const { return udata(QString::fromUtf8(name)); }
    QString udata(const QString& name = {}) const {
        return h.home.root() + QStringLiteral("/UData") +
               (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    // Entries are clicked in the order given, which sets the pick order the commands and their log
    // follow.
    void select(std::initializer_list<const char*> entries) {
        for (const char* name : entries) {
            h.clickEntry(QLatin1String(name));
        }
    }
    void setConfirmDelete(bool on) { h.action("mnuConfirmDelete")->setChecked(on); }
    // Log lines from index count onward; taking the log size just before a command leaves only
    // that command's lines.
    QStringList linesSince(qsizetype count) const { return h.logLines().mid(count); }
    // Nothing half-written is left beside the files.
    QStringList udataNames() const { return QDir(udata()).entryList(QDir::Files | QDir::Hidden); }
};

// Copy puts the picked files in UData with the same bytes and modification date, keeps the sources
// and leaves nothing selected.
TEST_F(FileOperations, CopyPutsWholeFilesWithTheirDatesIntoUData) {
    setConfirmDelete(true);
    // Picked b.txt first, then a.txt, so the log below names b.txt first.
    select({"b.txt", "a.txt"});
    const qsizetype before = h.logLines().size();
    h.trigger("mnuCopy");

    // In the order they were picked.
    EXPECT_EQ(linesSince(before), names({"Copying 2 files", "b.txt Copied to UData folder",
                                         "a.txt Copied to UData folder", " ----- Done ----- "}));
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_EQ(readFile(udata(QLatin1String(name))), QByteArray("content of ") + name);
        EXPECT_EQ(QFileInfo(udata(QLatin1String(name))).lastModified(), kOldDate) << name;
        // The source stays in place after a copy.
        EXPECT_TRUE(QFileInfo::exists(h.work(name)));
    }
    // UData holds exactly the two copies, no leftovers beside them.
    EXPECT_EQ(udataNames(), names({"a.txt", "b.txt"}));
    // The entries look unselected, and so they are: the next command leaves them alone.
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_TRUE(w().session().selectedFiles().isEmpty());
    EXPECT_FALSE(h.action("mnuDelete")->isEnabled());
}

// ba.txt and a.txt are moved together; each lands in UData with its own content and neither source
// is left.
TEST_F(FileOperations, EntryMatchesOnlyAPathWithItsWholeFileName) {
    setConfirmDelete(false);
    select({"ba.txt", "a.txt"});
    h.trigger("mnuMove");
    EXPECT_EQ(readFile(udata("a.txt")), QByteArray("content of a.txt"));
    EXPECT_EQ(readFile(udata("ba.txt")), QByteArray("content of ba.txt"));
    EXPECT_FALSE(QFileInfo::exists(h.work("a.txt")));
    EXPECT_FALSE(QFileInfo::exists(h.work("ba.txt")));
}

// A move copies, then deletes each source, and after " ----- Done ----- " logs that the file list
// was read again.
TEST_F(FileOperations, MoveDeletesTheSourcesOnceCopied) {
    setConfirmDelete(true);
    select({"a.txt", "c.txt"});
    const qsizetype before = h.logLines().size();
    h.trigger("mnuMove");

    EXPECT_EQ(linesSince(before),
              names({"Moving 2 files", "a.txt Moved to UData folder", "c.txt Moved to UData folder",
                     " ----- Done ----- ", "File List Updated"}));
    // Only b.txt and ba.txt remain listed once the folder is read again.
    EXPECT_EQ(h.batchNames(), names({"b.txt", "ba.txt"})); // the moved files are gone from the list
    for (const char* name : {"a.txt", "c.txt"}) {
        EXPECT_FALSE(QFileInfo::exists(h.work(name))) << name;
        EXPECT_EQ(readFile(udata(QLatin1String(name))), QByteArray("content of ") + name);
        EXPECT_EQ(QFileInfo(udata(QLatin1String(name))).lastModified(), kOldDate) << name;
    }
    EXPECT_TRUE(QFileInfo::exists(h.work("b.txt")));
}

// With confirmation on, Yes replaces the file in UData and No keeps it; with confirmation off no
// question is expected and the old file is kept. A file not replaced is logged as its full source
// path plus " not moved", for Copy as well.
TEST_F(FileOperations, ExistingTargetIsReplacedOnlyWhenConfirmed) {
    const struct {
        const char* command;
        bool confirm;
        Answer answer;
        bool replaced;
    } cases[] = {
        {"mnuCopy", true, Answer::Yes, true},  {"mnuCopy", true, Answer::No, false},
        {"mnuCopy", false, Answer::No, false}, {"mnuMove", true, Answer::Yes, true},
        {"mnuMove", true, Answer::No, false},  {"mnuMove", false, Answer::No, false},
    };
    for (const auto& c : cases) {
        // Each pass rewrites a.txt in the work folder and in UData, reads the folder again and
        // clears the selection, so a move in an earlier pass does not affect the next.
        const QString source = h.file(QStringLiteral("a.txt"), "new");
        writeFile(udata("a.txt"), "old one");
        setConfirmDelete(c.confirm);
        w().browser().refreshFileList();
        h.trigger("mnuSelectNone");
        select({"a.txt"});
        // No question is registered when confirmation is off.
        if (c.confirm) {
            h.ui.expectQuestion(QStringLiteral("A file named ") + udata("a.txt") +
                                    QStringLiteral(" already exists.\nDo you want to replace it?"),
                                c.answer);
        }
        const bool move = QLatin1String(c.command) == QLatin1String("mnuMove");
        const qsizetype before = h.logLines().size();
        h.trigger(c.command);

        const QString done = move ? QStringLiteral("a.txt Moved to UData folder")
                                  : QStringLiteral("a.txt Copied to UData folder");
        QStringList expected{move ? QStringLiteral("Moving 1 files") : QStringLiteral("Copying 1 files"),
                             c.replaced ? done : source + QStringLiteral(" not moved"),
                             QStringLiteral(" ----- Done ----- ")};
        if (move) {
            expected << QStringLiteral("File List Updated");
        }
        EXPECT_EQ(linesSince(before), expected) << c.command << c.confirm;
        EXPECT_EQ(readFile(udata("a.txt")), c.replaced ? QByteArray("new") : QByteArray("old one"));
        // The source is gone only after a move that replaced the target.
        EXPECT_EQ(QFileInfo::exists(source), !(move && c.replaced)) << c.command << c.confirm;
        // Whatever the answer, UData ends up holding a.txt alone.
        EXPECT_EQ(udataNames(), names({"a.txt"}));
    }
}

// b.txt, the second of three picked files, is made to fail after it is selected. The run stops
// there: a.txt has gone through, so each message reports 1 file, and b.txt and c.txt stay where
// they were.
TEST_F(FileOperations, FailedCopyKeepsTheSourceAndStopsTheRun) {
    struct Case {
        const char* name;
        const char* command;
        std::function<void(FileOperations&)> spoil; // makes the copy of b.txt fail
        const char* message;
    };
    const Case cases[] = {
        {"target is a folder", "mnuMove", [](FileOperations& t) { QDir().mkpath(t.udata("b.txt")); },
         "Failed to complete. 1 files moved"},
        {"source vanished", "mnuMove", [](FileOperations& t) { QFile::remove(t.h.work("b.txt")); },
         "Failed to complete. 1 files moved"},
        {"source vanished", "mnuCopy", [](FileOperations& t) { QFile::remove(t.h.work("b.txt")); },
         "Failed to complete. 1 files copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UData is emptied and the three sources are rewritten each pass, so one case's results do
        // not leak into the next.
        QDir(udata()).removeRecursively();
        QDir().mkpath(udata());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            h.file(QLatin1String(name), QByteArray("content of ") + name);
        }
        w().browser().refreshFileList();
        h.trigger("mnuSelectNone");
        setConfirmDelete(true);
        select({"a.txt", "b.txt", "c.txt"});
        // The failure is set up after selecting, so b.txt is still in the selection when the
        // command runs.
        c.spoil(*this);
        // A folder at the target counts as an existing name, so that case first gets the replace
        // question; answering Yes lets the run reach the failing copy.
        if (QFileInfo(udata("b.txt")).isDir()) {
            h.ui.expectQuestion(QStringLiteral("already exists"), Answer::Yes);
        }
        h.ui.expectCritical(QLatin1String(c.message));
        const qsizetype before = h.logLines().size();
        h.trigger(c.command);

        const bool move = QLatin1String(c.command) == QLatin1String("mnuMove");
        // The first file went through, the failing one and those after it stayed.
        EXPECT_EQ(QFileInfo::exists(h.work("a.txt")), !move);
        EXPECT_TRUE(QFileInfo::exists(udata("a.txt")));
        EXPECT_FALSE(QFileInfo(udata("b.txt")).isFile());
        EXPECT_TRUE(QFileInfo::exists(h.work("c.txt")));
        EXPECT_FALSE(QFileInfo::exists(udata("c.txt")));
        EXPECT_EQ(udataNames(), names({"a.txt"}));
        // The run never reaches its closing " ----- Done ----- " line.
        EXPECT_FALSE(linesSince(before).contains(QStringLiteral(" ----- Done ----- ")));
        // A move lists the folder again: a vanished source is no longer there to select.
        const bool vanished = !QFileInfo::exists(h.work("b.txt"));
        // a.txt leaves the selection once it has gone through, while the failing file and the one
        // after it stay selected, apart from the vanished b.txt after a move.
        EXPECT_EQ(h.selectedBatchNames(), move && vanished ? names({"c.txt"}) : names({"b.txt", "c.txt"}));
    }
}

TEST_F(FileOperations, MoveWithoutAUDataFolderKeepsTheSource) {
    ASSERT_TRUE(QDir(udata()).removeRecursively());
    setConfirmDelete(false);
    select({"a.txt"});
    h.ui.expectCritical(QStringLiteral("Failed to complete. 0 files moved"));
    h.trigger("mnuMove");
    EXPECT_EQ(readFile(h.work("a.txt")), QByteArray("content of a.txt"));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt"}));
}

// A file already in UData would be moved onto itself; it is logged as its full path plus " not
// moved" and its content stays.
TEST_F(FileOperations, MoveOfAFileAlreadyInUDataLeavesIt) {
    const QString inside = writeFile(udata("u.txt"), "only copy");
    ASSERT_TRUE(w().browser().openFolder(udata()));
    setConfirmDelete(true);
    select({"u.txt"});
    h.trigger("mnuMove");
    EXPECT_EQ(readFile(inside), QByteArray("only copy"));
    EXPECT_TRUE(h.logLines().contains(inside + QStringLiteral(" not moved")));
}

// Without confirmation each file is deleted in pick order (c.txt, then a.txt), logged between
// quotes, and the folder is read again; the delete sound plays once for the whole command, not
// once per file.
TEST_F(FileOperations, DeleteWithoutConfirmationClearsTheListsAndRereadsTheFolder) {
    setConfirmDelete(false);
    select({"c.txt", "a.txt"});
    // Sounds from the clicks are cleared so only the command's own sounds are counted.
    h.sounds.played.clear();
    const qsizetype before = h.logLines().size();
    h.trigger("mnuDelete");

    EXPECT_EQ(linesSince(before),
              QStringList({QStringLiteral("' ") + h.work("c.txt") + QStringLiteral(" Deleted '"),
                           QStringLiteral("' ") + h.work("a.txt") + QStringLiteral(" Deleted '"),
                           QStringLiteral("File List Updated")}));
    EXPECT_FALSE(QFileInfo::exists(h.work("a.txt")));
    EXPECT_FALSE(QFileInfo::exists(h.work("c.txt")));
    EXPECT_EQ(h.batchNames(), names({"b.txt", "ba.txt"}));
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_TRUE(w().session().selectedFiles().isEmpty());
    for (const char* name : {"mnuDelete", "mnuView"}) {
        EXPECT_FALSE(h.action(name)->isEnabled()) << name;
    }
    EXPECT_EQ(std::count(h.sounds.played.begin(), h.sounds.played.end(), Sound::Delete), 1);
}

// a.txt is answered Yes and deleted, b.txt answered No, which ends the run: c.txt is never asked
// about, and the list, the selection and the sounds stay as they were, a.txt included.
TEST_F(FileOperations, DeleteStopsAtTheFirstAnswerThatIsNotYes) {
    setConfirmDelete(true);
    select({"a.txt", "b.txt", "c.txt"});
    // Copy of the selection taken before the command, to prove the command leaves it unchanged.
    const QStringList selected = w().session().selectedFiles();
    h.ui.expectQuestion(QStringLiteral("Delete ") + h.work("a.txt") + QStringLiteral(" ?"), Answer::Yes);
    h.ui.expectQuestion(QStringLiteral("Delete ") + h.work("b.txt") + QStringLiteral(" ?"), Answer::No);
    h.sounds.played.clear();
    h.trigger("mnuDelete");

    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Confirmation request"));
    EXPECT_FALSE(QFileInfo::exists(h.work("a.txt")));
    EXPECT_TRUE(QFileInfo::exists(h.work("b.txt")));
    EXPECT_TRUE(QFileInfo::exists(h.work("c.txt")));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(w().session().selectedFiles(), selected);
    EXPECT_EQ(std::count(h.sounds.played.begin(), h.sounds.played.end(), Sound::Delete), 0);
}

// b.txt vanishes after selection: a.txt is deleted, then an error naming b.txt stops the run
// before c.txt. The folder is not read again, so the list, the selection and Delete stay as
// before.
TEST_F(FileOperations, DeleteOfAVanishedFileStopsAndLeavesTheLists) {
    setConfirmDelete(false);
    select({"a.txt", "b.txt", "c.txt"});
    const QStringList selected = w().session().selectedFiles();
    ASSERT_TRUE(QFile::remove(h.work("b.txt")));
    h.ui.expectCritical(h.work("b.txt"));
    h.trigger("mnuDelete");

    EXPECT_FALSE(QFileInfo::exists(h.work("a.txt")));
    EXPECT_TRUE(QFileInfo::exists(h.work("c.txt")));
    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.txt", "ba.txt", "c.txt"}));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(w().session().selectedFiles(), selected);
    EXPECT_TRUE(h.action("mnuDelete")->isEnabled());
}

// Properties report on the last picked entry, k.bin: 1024 bytes and the old date, in the padded
// layout below.
TEST_F(FileOperations, PropertiesShowPathDateAndSizeOfTheCurrentEntry) {
    const QString path = h.file(QStringLiteral("k.bin"), QByteArray(1024, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(kOldDate, QFileDevice::FileModificationTime));
    file.close();
    w().browser().refreshFileList();
    select({"a.txt", "k.bin"});
    const QString text = QStringLiteral("Path:         ") + path + QStringLiteral("   \n\nCreated:   ") +
                         generalDateTimeText(kOldDate) + QStringLiteral("\nSize:         1024 bytes");
    h.ui.expectInformation(text);
    h.trigger("LmnuProperties");
    // value() on the last index gives the most recent message shown, seen as its title, a bar,
    // then its text.
    EXPECT_EQ(h.ui.shown().value(h.ui.shown().size() - 1),
              QStringLiteral("Ombrel - File Properties | ") + text);

    // An entry that stands for no selected path shows nothing.
    h.clickEntry(QStringLiteral("k.bin"));
    // k.bin has just been deselected, and no message is registered for this second Properties.
    h.trigger("LmnuProperties");
}

// A selected file that has vanished gives an error naming its path, while the selection and the
// shown entry stay.
TEST_F(FileOperations, PropertiesOfAVanishedFileSayItIsGone) {
    select({"a.txt"});
    ASSERT_TRUE(QFile::remove(h.work("a.txt")));
    h.ui.expectCritical(h.work("a.txt"));
    h.trigger("LmnuProperties");
    EXPECT_EQ(w().session().selectedFiles(), QStringList({h.work("a.txt")}));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt"}));
}

} // namespace
} // namespace ombrel::test
