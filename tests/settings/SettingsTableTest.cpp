// The typed settings table: how each kind of row reads a stored text and what it writes back.
#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

// One text is saved under three keys and read through three kinds of row, so each case shows how
// they differ. For example, "0.5" reads true as a switch, false as exactly "1" and false as a
// number.
TEST(SettingsTable, RowsReadStoredTextsByTheirType) {
    TempHome home;
    SettingsStore store;
    // Absent keys read as the row's fallback.
    EXPECT_EQ(store.value(Setting::PrsrvChars), 4);
    EXPECT_TRUE(store.value(Setting::ConfirmDelete));
    EXPECT_FALSE(store.value(Setting::RememberPaths));
    EXPECT_EQ(store.value(Setting::StartupFolder), QStringLiteral("/"));

    const struct {
        const char* text;
        bool asSwitch; // ConfirmDelete: "True", words and numbers
        bool asOne;    // RememberPaths: exactly "1"
        bool asNumber; // PrsrvName: a number other than 0
    } cases[] = {
        {"1", true, true, true},        {"0", false, false, false}, {"True", true, false, false},
        {"false", false, false, false}, {"2", true, false, true},   {"0.5", true, false, false},
        {"junk", true, false, false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // All three saves happen before any read, so each read sees this case's text and not the
        // previous one's.
        store.save(Setting::ConfirmDelete.key, text);
        store.save(Setting::RememberPaths.key, text);
        store.save(Setting::PrsrvName.key, text);
        EXPECT_EQ(store.value(Setting::ConfirmDelete), c.asSwitch) << c.text;
        EXPECT_EQ(store.value(Setting::RememberPaths), c.asOne) << c.text;
        EXPECT_EQ(store.value(Setting::PrsrvName), c.asNumber) << c.text;
    }
}

TEST(SettingsTable, TypedValuesAreStoredAsText) {
    TempHome home;
    SettingsStore store;
    ASSERT_TRUE(store.save(Setting::SafeClose, true));
    // read returns the raw stored text, untouched by the row's parsing, so the typed bool shows as
    // "1" or "0".
    EXPECT_EQ(store.read(QStringLiteral("SafeClose")), QStringLiteral("1"));
    ASSERT_TRUE(store.save(Setting::SafeClose, false));
    EXPECT_EQ(store.read(QStringLiteral("SafeClose")), QStringLiteral("0"));
    ASSERT_TRUE(store.save(Setting::FileCount, qint64(41)));
    EXPECT_EQ(store.read(QStringLiteral("FileCount")), QStringLiteral("41"));
    EXPECT_EQ(store.value(Setting::FileCount), 41);
    // Both start-up reads go to the one stored folder.
    ASSERT_TRUE(store.save(Setting::StartupFolder, QStringLiteral("/home/u")));
    // StartupDrive reads the text saved under StartupFolder, so saving the one folder sets both
    // reads.
    EXPECT_EQ(store.value(Setting::StartupDrive), QStringLiteral("/home/u"));
}

// The row's fallback gives 4 while the key is absent, but writeFirstRunDefaults stores 0. After a
// first run the read therefore gives 0, and a change to either value shows up here.
TEST(SettingsTable, FirstRunStoresZeroPreservedCharactersThoughAbsenceReadsAsFour) {
    TempHome home;
    SettingsStore store;
    EXPECT_EQ(store.value(Setting::PrsrvChars), 4);
    ASSERT_TRUE(store.writeFirstRunDefaults());
    EXPECT_EQ(store.value(Setting::PrsrvChars), 0);
    EXPECT_EQ(store.value(Setting::StartupFolder), QStringLiteral("/"));
    EXPECT_EQ(store.value(Setting::DefaultLevel), QStringLiteral("High"));
}

} // namespace
} // namespace ombrel::test
