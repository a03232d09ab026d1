// The content descriptor inside the real main window: its lists, Browse, Save with its caption,
// a save that fails, Close and Reset, and the panel titles while it has the focus.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "WindowHarness.h"
#include "mainwindow/browser/PanelTitle.h"
#include "tools/records/gui/DescriptorWindow.h"

namespace ombrel::test {
namespace {

// SetUp writes the file-type list before the harness starts so the window reads it when it opens.
// One CRLF line holds two entries, a comma-separated and quoted one. The menu item opens the
// descriptor, and the sounds are cleared so that each test counts only its own.
class Descriptor : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(h.home.root() + QStringLiteral("/filetypes.dat"), "txt\r\ndoc,\"xls\"\r\n");
        h.start();
        h.trigger("mnuManual");
        window = h.window->findChild<DescriptorWindow*>();
        ASSERT_NE(window, nullptr);
        h.sounds.played.clear();
    }

    QLineEdit* edit(const char* name) const { return window->findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* list(const char* name) const { return window->findChild<QComboBox*>(QLatin1String(name)); }
    QPlainTextEdit* description() const {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("txtDescription"));
    }
    void click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The user picks an item of a list.
    void choose(const char* name, const QString& item) {
        QComboBox* box = list(name);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // Makes a window the active one, as a click on it would.
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::activeWindow(), w);
    }
    QString records() const { return h.home.root() + QStringLiteral("/records.txt"); }

    WindowHarness h;
    DescriptorWindow* window = nullptr;
};

TEST_F(Descriptor, OpensWithTheListsAndItsCaption) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrel - Content Description"));
    QStringList types;
    for (int i = 0; i < list("cboFileType")->count(); ++i) {
        types << list("cboFileType")->itemText(i);
    }
    // The quotes are stripped and the comma splits its line, so the two file lines give three
    // types.
    EXPECT_EQ(types, QStringList({QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("xls")}));
    EXPECT_EQ(list("cboDataType")->count(), 9);
    EXPECT_EQ(list("cboDataType")->itemText(8), QStringLiteral("Other"));
}

// Each pick of a file type runs withFileType on the original name. The three file-type picks and
// the one data-type pick each play Button, four sounds in all.
TEST_F(Descriptor, ChoosingAFileTypeAddsItToTheOriginalName) {
    const struct {
        const char* original;
        const char* result;
    } cases[] = {{"report", "report.doc"}, {"report.", "report.doc"}, {"a.b", "a.bdoc"}};
    for (const auto& c : cases) {
        edit("txtOriginalName")->setText(QString::fromUtf8(c.original));
        choose("cboFileType", QStringLiteral("doc"));
        EXPECT_EQ(edit("txtOriginalName")->text(), QString::fromUtf8(c.result));
    }
    choose("cboDataType", QStringLiteral("Text")); // the other list adds nothing
    EXPECT_EQ(edit("txtOriginalName")->text(), QStringLiteral("a.bdoc"));
    EXPECT_EQ(h.sounds.played, std::vector<Sound>(4, Sound::Button));
}

TEST_F(Descriptor, BrowseFillsBothFieldsOrLeavesThemAlone) {
    const struct {
        const char* chosen;
        const char* newFilename;
        const char* original;
    } cases[] = {{"/d/Data/0001.zor", "/d/Data/0001.zor", "0001.txt"},
                 {"", "/d/Data/0001.zor", "0001.txt"},     // cancelled
                 {"/d/x", "/d/Data/0001.zor", "0001.txt"}, // too short to lose three characters
                 {"/d/Data/File_2.isf", "/d/Data/File_2.isf", "File_2.txt"}};
    // The type is set before browsing, so every accepted choice ends in "txt".
    list("cboFileType")->setEditText(QStringLiteral("txt"));
    // A cancelled or too-short choice leaves both fields as the previous case filled them, and the
    // idle timer is running again after each Browse.
    for (const auto& c : cases) {
        h.ui.expectOpenFile(QString::fromUtf8(c.chosen));
        click("cmdBrowse");
        EXPECT_EQ(edit("txtNewFilename")->text(), QString::fromUtf8(c.newFilename)) << c.chosen;
        EXPECT_EQ(edit("txtOriginalName")->text(), QString::fromUtf8(c.original)) << c.chosen;
        EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    }
    // The file dialog opens in the Data folder under the program folder.
    EXPECT_EQ(h.ui.lastDialogFolder(), h.home.root() + QStringLiteral("/Data"));
}

TEST_F(Descriptor, SaveAppendsAnEntryEachTimeAndMarksTheCaption) {
    edit("txtNewFilename")->setText(QStringLiteral("/p/Data/0001.zor"));
    list("cboDataType")->setEditText(QStringLiteral("Text"));
    click("cmdSave");
    // Moving the clock 61 seconds gives the second stamp 10:01:01, one minute and one second after
    // the first.
    h.clock.advance(61 * 1000);
    click("cmdSave");
    EXPECT_EQ(
        readFile(records()),
        QByteArray("[ 03-05-2024 - 10:00:00 ]\r\nNew Filename: /p/Data/0001.zor\r\nFile Type: \r\n"
                   "Data Type: Text\r\nOriginal Name: \r\nDescription: \r\nDisk Label: \r\nKey File: \r\n"
                   "-------------------------------------------\r\n\r\n"
                   "[ 03-05-2024 - 10:01:01 ]\r\nNew Filename: /p/Data/0001.zor\r\nFile Type: \r\n"
                   "Data Type: Text\r\nOriginal Name: \r\nDescription: \r\nDisk Label: \r\nKey File: \r\n"
                   "-------------------------------------------\r\n\r\n"));
    // After a save the caption gains "Saved", the fields keep their text and the new filename is
    // selected; typing in any field drops the mark.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrel - Content Description - Saved"));
    EXPECT_EQ(edit("txtNewFilename")->selectedText(), QStringLiteral("/p/Data/0001.zor"));
    EXPECT_EQ(edit("txtNewFilename")->text(), QStringLiteral("/p/Data/0001.zor")); // the fields stay
    EXPECT_EQ(h.sounds.played, std::vector<Sound>(2, Sound::Button));

    QTest::keyClicks(edit("txtKeyFile"), QStringLiteral("k"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrel - Content Description"));
}

TEST_F(Descriptor, AFailedSaveSaysWhyAndKeepsTheFields) {
    // A directory at the records path makes the open fail; the message joins a fixed text and that
    // path.
    ASSERT_TRUE(QDir().mkpath(records())); // a folder where the records file would be
    edit("txtOriginalName")->setText(QStringLiteral("report.doc"));
    h.ui.expectCritical(QStringLiteral("The description was not saved. Cannot open ") + records());
    click("cmdSave");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrel - Content Description"));
    EXPECT_EQ(edit("txtOriginalName")->text(), QStringLiteral("report.doc"));
}

// Leaving the description or the disk label capitalises its first letter; the key file is left as
// typed.
TEST_F(Descriptor, LeavingDescriptionOrDiskLabelCapitalisesTheFirstLetter) {
    activate(window);
    description()->setFocus();
    QTest::keyClicks(description(), QStringLiteral("sales figures"));
    edit("txtDiskLabel")->setFocus();
    EXPECT_EQ(description()->toPlainText(), QStringLiteral("Sales figures"));
    QTest::keyClicks(edit("txtDiskLabel"), QStringLiteral("backup disk"));
    edit("txtKeyFile")->setFocus();
    EXPECT_EQ(edit("txtDiskLabel")->text(), QStringLiteral("Backup disk"));
    QTest::keyClicks(edit("txtKeyFile"), QStringLiteral("lower"));
    edit("txtOriginalName")->setFocus();
    EXPECT_EQ(edit("txtKeyFile")->text(), QStringLiteral("lower"));
}

// Close only hides the window and plays Toggle. Opening it again from the menu shows the same
// single window with its fields kept, while Reset empties all seven fields.
TEST_F(Descriptor, CloseKeepsTheFieldsAndResetEmptiesThem) {
    edit("txtDiskLabel")->setText(QStringLiteral("Disk 7"));
    list("cboFileType")->setEditText(QStringLiteral("doc"));
    click("cmdClose");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(h.sounds.played, std::vector<Sound>{Sound::Toggle});
    h.trigger("mnuManual");
    EXPECT_EQ(h.window->findChildren<DescriptorWindow*>().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(edit("txtDiskLabel")->text(), QStringLiteral("Disk 7"));

    click("cmdReset");
    const DescriptorFields fields = window->fields();
    for (const QString& text : {fields.newFilename, fields.fileType, fields.dataType, fields.originalName,
                                fields.description, fields.diskLabel, fields.keyFile}) {
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
}

// Clicking a panel title makes it active; once the descriptor window takes the focus, both titles
// turn inactive.
TEST_F(Descriptor, TakingTheFocusDimsBothPanelTitles) {
    activate(h.window.get());
    const QList<PanelTitle*> titles = h.window->findChildren<PanelTitle*>();
    ASSERT_EQ(titles.size(), 2);
    QTest::mouseClick(titles.first(), Qt::LeftButton);
    ASSERT_TRUE(titles.first()->isActive());
    activate(window);
    edit("txtKeyFile")->setFocus();
    EXPECT_FALSE(titles.at(0)->isActive());
    EXPECT_FALSE(titles.at(1)->isActive());
}

} // namespace
} // namespace ombrel::test
