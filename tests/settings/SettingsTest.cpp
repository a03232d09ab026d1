/*
 * Checks the settings layer: SettingsStore keeping texts under keys, loadSettings combining a
 * store with the config file into StartupSettings, the program folder layout and its hidden Data,
 * text-item files, size texts and the date text. Each test gets a fresh TempHome, so the store and
 * the folders start empty. The Settings fixture builds ProgramFolders on that home, and
 * writeConfig writes the config file that loadSettings reads alongside the store.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <time.h>

#include "engine/SizeText.h"
#include "settings/LiveSettings.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/TextItems.h"
#include "support/TempHome.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// home is declared before folders, and members are built in declaration order, so home.root()
// already exists when folders is built from it.
class Settings : public ::testing::Test {
protected:
    void writeConfig(const QByteArray& lines) { writeFile(folders.configFile(), lines); }

    TempHome home;
    ProgramFolders folders{home.root()};
};

} // namespace

TEST_F(Settings, FirstRunWritesDefaultsOnce) {
    SettingsStore store;
    EXPECT_TRUE(store.isEmpty());
    ASSERT_TRUE(store.writeFirstRunDefaults());
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(store.read(QStringLiteral("DefaultExt")), QStringLiteral("zor"));
    EXPECT_EQ(store.read(QStringLiteral("DisguiseMethod")), QStringLiteral("Note"));
    EXPECT_EQ(store.read(QStringLiteral("InfoBoxPos")), QStringLiteral("0,0"));
    // The store lives in the user's configuration folder under the application key.
    EXPECT_TRUE(store.fileName().startsWith(home.configHome() + QStringLiteral("/Harnwick /")));
    // A stored empty text reads as empty, an absent key as the default.
    store.save(QStringLiteral("DefaultExt"), QString());
    EXPECT_EQ(store.read(QStringLiteral("DefaultExt"), QStringLiteral("zor")), QString());
    EXPECT_EQ(store.read(QStringLiteral("Absent"), QStringLiteral("dflt")), QStringLiteral("dflt"));
}

// With nothing stored, every field comes from a fallback. rememberPathsChecked is true even though
// the RememberPaths row alone reads false when absent. The share key text still has 128 characters
// from an empty store.
TEST_F(Settings, StartupReaderDefaults) {
    SettingsStore store;
    const StartupSettings s = loadSettings(store, folders);
    EXPECT_EQ(s.live.defExt, QStringLiteral("zor"));
    EXPECT_EQ(s.live.prsrvChars, 4);
    EXPECT_FALSE(s.live.prsrvName);
    EXPECT_EQ(s.currentLevel, QStringLiteral("High"));
    EXPECT_TRUE(s.rememberPathsChecked);
    EXPECT_FALSE(s.autoShowChecked);
    EXPECT_FALSE(s.autoShowButtonPressed);
    EXPECT_TRUE(s.confirmDeleteChecked);
    EXPECT_EQ(s.live.shareKeyText.size(), 128);
}

TEST_F(Settings, StartupReaderValues) {
    SettingsStore store;
    store.writeFirstRunDefaults();
    store.save(QStringLiteral("DefaultExt"), QString()); // as every shutdown leaves it
    // The RememberPaths text "1" leads to an unchecked box, while an empty store gave a checked
    // one; in both tests the box is the opposite of the row's value.
    store.save(QStringLiteral("RememberPaths"), QStringLiteral("1"));
    store.save(QStringLiteral("AutoShow"), QStringLiteral("1"));
    store.save(QStringLiteral("ConfirmDelete"), QStringLiteral("False"));
    // Text that is not a number leaves prsrvChars at 4, the same value an absent key gives.
    store.save(QStringLiteral("PrsrvChars"), QStringLiteral("not a number"));
    // The expected 70000 is narrowed to qint16, so the reader keeps only what that field's type
    // can hold.
    store.save(QStringLiteral("DisguiseTimer"), QStringLiteral("70000"));
    StartupSettings s = loadSettings(store, folders);
    EXPECT_EQ(s.live.defExt, QString()); // the idle timer turns it into "zor"
    EXPECT_EQ(s.live.effectiveDefExt(), QStringLiteral("zor"));
    EXPECT_FALSE(s.rememberPathsChecked);
    EXPECT_TRUE(s.autoShowChecked);
    EXPECT_TRUE(s.autoShowButtonPressed);
    EXPECT_FALSE(s.confirmDeleteChecked);
    EXPECT_EQ(s.live.prsrvChars, 4);
    EXPECT_EQ(s.live.disguiseTimer, qint16(70000));

    // The config file's DefExt wins over the store; a comma splits DefFNM.
    writeConfig(
        ";Ombrel Settings\r\n;Do Not Remove\r\nC:\\\r\nDefExt= pxp\r\nHstCln=0\r\nDefFNM=Secret,File\r\n");
    // Reloading also reads the config file. "DefExt= pxp" comes back as "pxp" without its space,
    // and of "Secret,File" only "Secret", before the comma, is kept.
    s = loadSettings(store, folders);
    EXPECT_EQ(s.live.defExt, QStringLiteral("pxp"));
    EXPECT_EQ(s.live.defFnm, QStringLiteral("Secret"));
}

// Naming settings that would lead a protected file out of Data fall back to their defaults.
TEST_F(Settings, NamePartsThatLeaveDataAreRefused) {
    // refused counts the notes loadSettings leaves, one per refused part. In the third case both
    // the "../z" extension and the "/../../x" separator are refused, so defExt and sep are empty
    // and there are 2 notes. The file name "File" survives.
    const struct {
        const char* config; // the config file's DefFNM and DefExt lines
        const char* separator;
        const char* defFnm;
        const char* defExt;
        const char* sep;
        int refused;
    } cases[] = {
        {"DefFNM=File\r\nDefExt= zor\r\n", "_", "File", "zor", "_", 0},
        {"DefFNM=../../x\r\nDefExt= zor\r\n", "_", "", "zor", "_", 1},
        {"DefFNM=File\r\nDefExt= ../z\r\n", "/../../x", "File", "", "", 2},
        {"DefFNM=a/b\r\nDefExt= zor\r\n", "..", "", "zor", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        SettingsStore store;
        store.writeFirstRunDefaults();
        // PrsrvSep is saved after writeFirstRunDefaults, so this case's separator replaces the
        // default one.
        store.save(QStringLiteral("PrsrvSep"), QLatin1String(c.separator));
        writeConfig(c.config);
        const StartupSettings s = loadSettings(store, folders);
        EXPECT_EQ(s.live.defFnm, QLatin1String(c.defFnm));
        EXPECT_EQ(s.live.defExt, QLatin1String(c.defExt));
        EXPECT_EQ(s.live.prsrvSep, QLatin1String(c.sep));
        EXPECT_EQ(s.refusedNotes.size(), c.refused);
    }
}

// The input mixes CRLF and bare LF, a comma that splits a line, a quoted comma that stays inside
// its item, and a last line with no line end. All of it gives five items.
TEST_F(Settings, TextItemsSplitLinesCommasAndQuotes) {
    writeFile(home.work() + QStringLiteral("/items"), "one\r\ntwo,three\r\n\"four, five\"\nsix");
    EXPECT_EQ(readTextItems(home.work() + QStringLiteral("/items")),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                           QStringLiteral("four, five"), QStringLiteral("six")}));
    EXPECT_TRUE(readTextItems(home.work() + QStringLiteral("/missing")).isEmpty());
    ASSERT_TRUE(
        writeTextLines(home.work() + QStringLiteral("/out"), {QStringLiteral("a"), QStringLiteral("b")}));
    // writeTextLines ends every line with CRLF, the last one included.
    EXPECT_EQ(readFile(home.work() + QStringLiteral("/out")), QByteArray("a\r\nb\r\n"));
}

TEST_F(Settings, FoldersAreCreatedAndDataHiddenUntilNextStart) {
    folders.createFolders();
    for (const QString& folder : {folders.data(), folders.udata(), folders.temp(), folders.config()}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    // Hiding takes ReadOther away from Data; a later createFolders on the existing layout gives it
    // back.
    folders.hideData();
    EXPECT_TRUE(folders.isDataHidden());
    EXPECT_EQ(QFileInfo(folders.data()).permissions() & QFile::ReadOther, QFile::Permissions());
    folders.createFolders(); // an existing layout is fine and Data shows again
    EXPECT_FALSE(folders.isDataHidden());
    EXPECT_NE(QFileInfo(folders.data()).permissions() & QFile::ReadOther, QFile::Permissions());
}

// Each text starts with a space. A unit steps up only above 1000 of the one below: 1000 stays "
// 1000 Bytes" and 1001 becomes " 1.001 KB". Likewise 1000000 stays " 1000 KB". Decimals are kept
// in full, so 3000000001 gives " 3.000000001 GB".
TEST_F(Settings, SizeTextAndRecordsCheck) {
    struct Case {
        qint64 bytes;
        QString text;
    } cases[] = {
        {1000, QStringLiteral(" 1000 Bytes")}, {1001, QStringLiteral(" 1.001 KB")},
        {1500, QStringLiteral(" 1.5 KB")},     {1000000, QStringLiteral(" 1000 KB")},
        {2500000, QStringLiteral(" 2.5 MB")},  {3000000001LL, QStringLiteral(" 3.000000001 GB")},
        {0, QStringLiteral(" 0 Bytes")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeNumberText(c.bytes), c.text);
    }
    // A missing file and an empty one both count as no content. A file written for "txt" says
    // nothing about "pdb".
    EXPECT_FALSE(recordsFileHasContent(folders, QStringLiteral("txt")));
    writeFile(folders.recordsFile(QStringLiteral("txt")), "");
    EXPECT_FALSE(recordsFileHasContent(folders, QStringLiteral("txt")));
    writeFile(folders.recordsFile(QStringLiteral("txt")), "line\r\n");
    EXPECT_TRUE(recordsFileHasContent(folders, QStringLiteral("txt")));
    EXPECT_FALSE(recordsFileHasContent(folders, QStringLiteral("pdb")));
}

TEST(DateTimeText, NamesTheZoneInForceAtThatMoment) {
    // The text is part of the "Vigh" key: a file's summer date must read the same in winter.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read TZ again, so that both texts below are made in the Berlin
    // zone.
    tzset();
    const QString summer = generalDateTimeText(QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
    const QString winter = generalDateTimeText(QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // TZ is put back before any check runs, so a failing expectation cannot leave the zone changed
    // for later tests.
    if (oldZone.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", oldZone);
    }
    tzset();
    EXPECT_TRUE(summer.contains(QStringLiteral("12")));
    // The zone name is checked only when the long time format has the 't' zone field; otherwise
    // the text carries no zone to compare.
    if (format.contains(QLatin1Char('t'))) {
        EXPECT_TRUE(summer.contains(QStringLiteral("CEST"))) << summer.toStdString();
        EXPECT_FALSE(winter.contains(QStringLiteral("CEST"))) << winter.toStdString();
    }
}
