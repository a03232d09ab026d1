// What the Preferences window reads and writes: its fill from the stores, the per-user keys,
// the thirteen config lines, the counter file and the live settings after an Update.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "settings/Preferences.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

TEST(Preferences, AnEmptyStoreFillsThePreferencesDefaults) {
    TempHome home;
    SettingsStore store;
    // ConfigDefaults{} has no DefFNM, and the empty third argument means no extension is in use.
    const PreferenceValues v = fillPreferences(store, ConfigDefaults{}, QString());
    EXPECT_FALSE(v.historyClean || v.cleanPaths || v.autoShow || v.preserveName || v.notepad);
    EXPECT_EQ(v.defaultExt, QStringLiteral("zor"));
    EXPECT_EQ(v.fileName, QStringLiteral("0"));
    EXPECT_EQ(v.fileSerial, QStringLiteral("0"));
    EXPECT_EQ(v.chars, QStringLiteral("0")); // while the start-up reader uses 4
    EXPECT_EQ(v.separator, QString());
    EXPECT_EQ(v.defaultSecurity, QStringLiteral("High"));
    EXPECT_EQ(v.disguiseTime, QStringLiteral("0"));
    // The startup folder is filled even from an empty store.
    EXPECT_FALSE(v.startupFolder.isEmpty());
}

TEST(Preferences, FileNameComesFromTheConfigFileElseFromDefName) {
    TempHome home;
    SettingsStore store;
    ConfigDefaults config;
    store.save(QStringLiteral("DefName"), QStringLiteral("Stored"));
    EXPECT_EQ(fillPreferences(store, config, QString()).fileName, QStringLiteral("Stored"));
    // The config name counts only when hasDefFnm is set; with it set it wins over the stored
    // DefName.
    config.hasDefFnm = true;
    config.defFnm = QStringLiteral("FromConfig");
    EXPECT_EQ(fillPreferences(store, config, QString()).fileName, QStringLiteral("FromConfig"));
    // The extension in use wins over the stored one, which every shutdown empties.
    store.save(QStringLiteral("DefaultExt"), QString());
    EXPECT_EQ(fillPreferences(store, config, QStringLiteral("pxp")).defaultExt, QStringLiteral("pxp"));
    EXPECT_EQ(fillPreferences(store, config, QString()).defaultExt, QString());
}

TEST(Preferences, WritesTheStoreConfigAndCounterFromTheControls) {
    TempHome home;
    const ProgramFolders folders(home.root());
    folders.createFolders();
    SettingsStore store;
    PreferenceValues v;
    v.startupFolder = QStringLiteral("/srv/files");
    v.historyClean = true;
    v.autoShow = true;
    v.defaultExt = QStringLiteral("pes02");
    v.fileName = QStringLiteral("Doc");
    // Padded numbers are trimmed on writing: " 41 " becomes 41 and " 90 " becomes 90 in the store
    // and in both files.
    v.fileSerial = QStringLiteral(" 41 ");
    v.preserveName = true;
    v.chars = QStringLiteral("6");
    v.separator = QStringLiteral("-");
    v.defaultSecurity = QStringLiteral("Med");
    v.disguiseTime = QStringLiteral(" 90 ");

    // The third argument false is what ConfirmDelete is written as, "False" below.
    ASSERT_TRUE(savePreferences(store, v, false));
    ASSERT_TRUE(writeConfigFile(folders.configFile(), v));
    ASSERT_TRUE(writeCounterFile(folders.counterFile(), v));

    const std::pair<const char*, const char*> keys[] = {{"StartupFolder", "/srv/files"},
                                                        {"DefaultExt", "pes02"},
                                                        {"HistoryClean", "1"},
                                                        {"RememberPaths", "0"},
                                                        {"AutoShow", "1"},
                                                        {"DisguiseMethod", "Exit"},
                                                        {"DisguiseTimer", "90"},
                                                        {"DefaultLevel", "Med"},
                                                        {"FileCount", "41"},
                                                        {"ConfirmDelete", "False"},
                                                        {"DefName", "Doc"},
                                                        {"PrsrvName", "1"},
                                                        {"PrsrvChars", "6"},
                                                        {"PrsrvSep", "-"}};
    SettingsStore reread;
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(reread.read(QLatin1String(key)), QLatin1String(value)) << key;
    }
    EXPECT_EQ(readFile(folders.configFile()),
              QByteArray(";Ombrel Settings\r\n;Do Not Remove\r\n/srv/files\r\nDefExt=pes02\r\nHstCln=1\r\n"
                         "RemPth=0\r\nAutShw=1\r\nExit=90\r\nSeqLvl=Med\r\nDefFNM=Doc\r\nPrsFNM=1\r\n"
                         "PrsChs=6\r\nPrsSep=-\r\n"));
    EXPECT_EQ(readFile(folders.counterFile()), QByteArray("41\r\n"));
    // The start-up reader gets back what Update wrote.
    const ConfigDefaults config = readConfigDefaults(folders.configFile());
    EXPECT_EQ(config.defExt, QStringLiteral("pes02"));
    EXPECT_EQ(config.defFnm, QStringLiteral("Doc"));
    // No temporary file is left beside the config file.
    EXPECT_EQ(QDir(folders.config()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("cnt.cfg"), QStringLiteral("ombrel.cfg")}));
}

TEST(Preferences, LiveSettingsFollowTheControls) {
    PreferenceValues v;
    v.notepad = true;
    v.fileName = QStringLiteral("F");
    v.defaultExt = QStringLiteral("moo");
    // Worked number: 70000 cast to 16 bits is 70000 - 65536 = 4464, the live timer value expected
    // below.
    v.disguiseTime = QStringLiteral("70000"); // kept in 16 bits, as the idle count is
    v.preserveName = true;
    v.chars = QStringLiteral("3");
    v.separator = QStringLiteral("_");
    LiveSettings before;
    before.shareKeyText = QStringLiteral("share");
    // Fields that Preferences does not edit, such as shareKeyText, are carried over from before.
    const LiveSettings live = liveSettingsAfter(v, before);
    EXPECT_EQ(live.defFnm, QStringLiteral("F"));
    EXPECT_EQ(live.defExt, QStringLiteral("moo"));
    EXPECT_EQ(live.disguiseTimer, static_cast<qint16>(70000));
    EXPECT_TRUE(live.prsrvName);
    EXPECT_EQ(live.prsrvChars, 3);
    EXPECT_EQ(live.prsrvSep, QStringLiteral("_"));
    EXPECT_EQ(live.shareKeyText, QStringLiteral("share"));
    EXPECT_EQ(configFileLines(v).at(7), QStringLiteral("Note=70000"));
}

TEST(Preferences, AStoreThatCannotBeReadOrWrittenSaysSo) {
    TempHome home;
    SettingsStore store;
    ASSERT_TRUE(store.save(QStringLiteral("FileCount"), QStringLiteral("3")));
    ASSERT_TRUE(store.reread());
    // A folder where the store's file should be: neither readable nor writable as a file.
    ASSERT_TRUE(QFile::remove(store.fileName()));
    ASSERT_TRUE(QDir().mkpath(store.fileName()));
    // reread() and savePreferences report the failure by returning false once the store's file is
    // a folder.
    EXPECT_FALSE(store.reread());
    EXPECT_FALSE(savePreferences(store, PreferenceValues{}, true));
}

TEST(Preferences, NumbersAreReadFromTheFront) {
    // leadingNumber reads a number from the front, skipping leading spaces and stopping at the
    // first character that is not part of it: "12abc" gives 12, "2.5s" gives 2.5, and text with no
    // number, such as "-", gives 0.
    const std::pair<const char*, double> cases[] = {{"12", 12}, {" 7 ", 7}, {"-5", -5}, {"12abc", 12},
                                                    {"abc", 0}, {"-", 0},   {"", 0},    {"2.5s", 2.5}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(leadingNumber(QLatin1String(text)), value) << text;
    }
}

} // namespace
} // namespace ombrel::test
