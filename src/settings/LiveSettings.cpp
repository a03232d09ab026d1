/*
 * Builds the startup settings from two sources. The Config file's DefExt and DefFNM lines win over
 * the settings store, and the store supplies everything else. Afterwards each name part is
 * checked, and any part that could lead out of the Data folder is blanked and noted in
 * refusedNotes.
 */
#include "settings/LiveSettings.h"

#include "settings/Preferences.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/TextItems.h"

namespace ombrel {

QString LiveSettings::effectiveDefExt() const {
    // A blank extension, including one refused by loadSettings, reads as zor.
    return defExt.isEmpty() ? QStringLiteral("zor") : defExt;
}

ConfigDefaults readConfigDefaults(const QString& configFile) {
    ConfigDefaults config;
    const QStringList items = readTextItems(configFile);
    for (const QString& item : items) {
        // Each item is split at fixed places: six characters of key, one separator character
        // skipped, and the rest as value. For example, DefExt followed by a separator, two spaces
        // and txt gives the value txt once the leading spaces are stripped below.
        const QString key = item.left(6);
        const QString value = item.mid(7);
        if (key == QStringLiteral("DefExt")) {
            qsizetype blanks = 0;
            while (blanks < value.size() && value.at(blanks) == QLatin1Char(' ')) {
                ++blanks;
            }
            config.defExt = value.mid(blanks);
            // A later item with the same key overwrites an earlier one.
            config.hasDefExt = true;
        } else if (key == QStringLiteral("DefFNM")) {
            config.defFnm = value;
            config.hasDefFnm = true;
        }
    }
    return config;
}

bool isSafeNamePart(const QString& part) {
    return !part.contains(QLatin1Char('/')) && !part.contains(QChar(u'\0')) &&
           !part.contains(QStringLiteral(".."));
}

namespace {

// A name part that could lead out of the Data folder falls back to its default, and says so.
void keepSafe(QString& part, const QString& fallback, const char* name, QStringList& notes) {
    if (isSafeNamePart(part)) {
        return;
    }
    notes << QLatin1String(name) + QStringLiteral(" refused (it would name a file outside Data): ") +
                 QStringLiteral("using \"") + fallback + QStringLiteral("\"");
    part = fallback;
}

} // namespace

StartupSettings loadSettings(const SettingsStore& store, const ProgramFolders& folders) {
    StartupSettings s;
    const ConfigDefaults config = readConfigDefaults(folders.configFile());
    s.live.defExt = config.defExt;
    s.live.defFnm = config.defFnm;

    const QString driveValue = store.value(Setting::StartupDrive);
    // Only the first character of a non-empty drive value is kept.
    if (!driveValue.left(2).isEmpty()) {
        s.startupDrive = driveValue.left(1);
    }
    s.startupFolder = store.value(Setting::StartupFolder);

    s.rememberPathsChecked = !store.value(Setting::RememberPaths);
    s.autoShowChecked = store.value(Setting::AutoShow);
    s.autoShowButtonPressed = storedInt(store.text(Setting::AutoShow), 0) != 0;
    s.confirmDeleteChecked = store.value(Setting::ConfirmDelete);

    // The store's DefaultExt is used only when the Config file gave no extension, an empty DefExt
    // line included.
    if (s.live.defExt.isEmpty()) {
        s.live.defExt = store.value(Setting::DefaultExt);
    }
    // The idle timer keeps a 16-bit count of seconds.
    s.live.disguiseTimer = static_cast<qint16>(store.value(Setting::DisguiseTimer));
    s.currentLevel = store.value(Setting::DefaultLevel);
    if (!defaultSecurityItems().contains(s.currentLevel)) {
        // Any other text would show on the toolbar and protect as some level nobody chose.
        s.refusedNotes << QStringLiteral("DefaultLevel refused (not a security level): using \"") +
                              Setting::DefaultLevel.fallback + QStringLiteral("\"");
        s.currentLevel = Setting::DefaultLevel.fallback;
    }
    s.live.prsrvName = store.value(Setting::PrsrvName);
    s.live.prsrvChars = store.value(Setting::PrsrvChars);
    s.live.prsrvSep = store.value(Setting::PrsrvSep);
    s.live.shareKeyText = store.value(Setting::ShareKeyText);
    // These checks run after both sources are merged, so the value that won is the one checked;
    // the fallback is the empty text.
    keepSafe(s.live.defExt, QString(), "DefExt", s.refusedNotes);
    keepSafe(s.live.defFnm, QString(), "DefFNM", s.refusedNotes);
    keepSafe(s.live.prsrvSep, QString(), "PrsrvSep", s.refusedNotes);
    return s;
}

} // namespace ombrel
