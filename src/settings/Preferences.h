#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"
#include "settings/LiveSettings.h"

namespace ombrel {

class SettingsStore;

// What the Preferences window edits, each control as its text or state. The defaults are what
// the window shows before it is filled.
struct PreferenceValues {
    QString startupFolder;
    bool historyClean = false;
    bool cleanPaths = false; // stored as RememberPaths: "1" cleans the folder history on exit
    bool autoShow = false;
    QString defaultExt = QStringLiteral("zor");
    QString fileName = QStringLiteral("0");
    QString fileSerial = QStringLiteral("0");
    bool preserveName = false;
    QString chars = QStringLiteral("4");
    QString separator = QStringLiteral("_");
    QString defaultSecurity = QStringLiteral("Low");
    QString disguiseTime = QStringLiteral("0");
    bool notepad = false;          // the disguise method: "Note" when set, else "Exit"
    bool strongProtection = false; // new files in the authenticated format

    QString method() const { return notepad ? QStringLiteral("Note") : QStringLiteral("Exit"); }
};

// The fixed items of the two drop-down lists. The extension list accepts typed text as well;
// the level list offers its items only.
QStringList defaultExtensionItems();
QStringList defaultSecurityItems();

// The value a number field holds as the program reads numbers: the leading number of the
// text after blanks, 0 when there is none ("12abc" is 12, "-5" is -5, "abc" is 0).
double leadingNumber(const QString& text);

// What the window shows when it opens: the config file's DefFNM line, then the per-user store.
// liveDefExt is the extension in use, which wins over the stored one when set.
PreferenceValues fillPreferences(const SettingsStore& store, const ConfigDefaults& config,
                                 const QString& liveDefExt);

// Writes the per-user keys in one write of the store. confirmDelete is the menu's check mark.
Status savePreferences(SettingsStore& store, const PreferenceValues& values, bool confirmDelete);

// The thirteen lines of the config file.
QStringList configFileLines(const PreferenceValues& values);
// Writes the config file whole, under a temporary name moved into place when complete.
Status writeConfigFile(const QString& path, const PreferenceValues& values);
// The counter file holds the "File Serial" field as typed.
Status writeCounterFile(const QString& path, const PreferenceValues& values);

// The live settings after an Update.
LiveSettings liveSettingsAfter(const PreferenceValues& values, LiveSettings live);

} // namespace ombrel
