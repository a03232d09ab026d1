#pragma once

#include <QString>
#include <QStringList>

namespace ombrel {

class SettingsStore;
class ProgramFolders;

// The settings the engine and the idle timer read, filled at start-up.
struct LiveSettings {
    QString defExt; // extension of protected files, without the dot; may be empty until the idle tick
    QString defFnm; // base name of protected files
    int disguiseTimer = 0;
    bool prsrvName = false;
    int prsrvChars = 4;
    QString prsrvSep;
    QString shareKeyText; // the key text of share-format files; every copy must use the same

    // The extension the engine uses: an empty one falls back to "zor", as the idle timer does.
    QString effectiveDefExt() const;
};

// Everything the start-up reader takes from the config file and the per-user store.
struct StartupSettings {
    LiveSettings live;
    QString currentLevel = QStringLiteral("High");
    QString startupDrive; // set when the stored folder names one
    QString startupFolder;
    bool rememberPathsChecked = true;
    bool autoShowChecked = false;
    bool autoShowButtonPressed = false;
    bool confirmDeleteChecked = true;
    // One line for each setting that was refused and replaced by its default.
    QStringList refusedNotes;
};

// A part of an output name may not lead out of its folder: no "/", no NUL, no "..".
bool isSafeNamePart(const QString& part);

struct ConfigDefaults {
    QString defExt;
    QString defFnm;
    bool hasDefExt = false;
    bool hasDefFnm = false;
};

// The DefExt and DefFNM lines of the config file; the other lines are for the user only.
ConfigDefaults readConfigDefaults(const QString& configFile);

// The start-up reader: config file first, then the per-user store.
StartupSettings loadSettings(const SettingsStore& store, const ProgramFolders& folders);

} // namespace ombrel
