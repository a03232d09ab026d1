#include "settings/LiveSettings.h"

#include "engine/EncodingKey.h"

#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/TextItems.h"

namespace ombrel {

QString LiveSettings::effectiveDefExt() const {
    return defExt.isEmpty() ? QStringLiteral("zor") : defExt;
}

ConfigDefaults readConfigDefaults(const QString& configFile) {
    ConfigDefaults config;
    const QStringList items = readTextItems(configFile);
    for (const QString& item : items) {
        const QString key = item.left(6);
        const QString value = item.mid(7);
        if (key == QStringLiteral("DefExt")) {
            qsizetype blanks = 0;
            while (blanks < value.size() && value.at(blanks) == QLatin1Char(' ')) {
                ++blanks;
            }
            config.defExt = value.mid(blanks);
            config.hasDefExt = true;
        } else if (key == QStringLiteral("DefFNM")) {
            config.defFnm = value;
            config.hasDefFnm = true;
        }
    }
    return config;
}

StartupSettings loadSettings(const SettingsStore& store, const ProgramFolders& folders) {
    StartupSettings s;
    const ConfigDefaults config = readConfigDefaults(folders.configFile());
    s.live.defExt = config.defExt;
    s.live.defFnm = config.defFnm;

    const QString root = systemRoot();
    const QString driveValue = store.read(QStringLiteral("StartupFolder"), root.left(1));
    if (!driveValue.left(2).isEmpty()) {
        s.startupDrive = driveValue.left(1);
    }
    s.startupFolder = store.read(QStringLiteral("StartupFolder"), root.left(3));

    s.rememberPathsChecked =
        store.read(QStringLiteral("RememberPaths"), QStringLiteral("0")) != QStringLiteral("1");
    const QString autoShow = store.read(QStringLiteral("AutoShow"), QStringLiteral("0"));
    s.autoShowChecked = storedBool(autoShow, false);
    s.autoShowButtonPressed = storedInt(autoShow, 0) != 0;
    s.confirmDeleteChecked =
        storedBool(store.read(QStringLiteral("ConfirmDelete"), QStringLiteral("1")), true);

    if (s.live.defExt.isEmpty()) {
        s.live.defExt = store.read(QStringLiteral("DefaultExt"), QStringLiteral("zor"));
    }
    // The idle timer keeps a 16-bit count of seconds.
    s.live.disguiseTimer =
        static_cast<qint16>(storedInt(store.read(QStringLiteral("DisguiseTimer"), QStringLiteral("0")), 0));
    s.currentLevel = store.read(QStringLiteral("DefaultLevel"), QStringLiteral("High"));
    s.live.prsrvName = storedInt(store.read(QStringLiteral("PrsrvName"), QStringLiteral("0")), 0) != 0;
    s.live.prsrvChars = storedInt(store.read(QStringLiteral("PrsrvChars"), QStringLiteral("4")), 4);
    s.live.prsrvSep = store.read(QStringLiteral("PrsrvSep"), QString());
    s.live.shareKeyText = store.read(QStringLiteral("ShareKeyText"), defaultShareKeyText());
    return s;
}

} // namespace ombrel
