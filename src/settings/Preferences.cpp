/*
 * Moves the Preferences window's values between the per-user store, the config file, the counter
 * file and the live settings. fillPreferences() builds a PreferenceValues from the store and the
 * config defaults; savePreferences(), writeConfigFile() and writeCounterFile() write the same
 * values out; liveSettingsAfter() turns them into the settings the engine uses. Number fields stay
 * as typed text, and some become numbers only on the way out, through wholeNumber().
 */
#include "settings/Preferences.h"

#include <QStandardPaths>

#include "settings/CounterFile.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/TextItems.h"
#include "settings/TypedSetting.h"

namespace ombrel {

QStringList defaultExtensionItems() {
    return {QStringLiteral("zor"),   QStringLiteral("mss"),   QStringLiteral("4zor"),
            QStringLiteral("moo"),   QStringLiteral("moo4"),  QStringLiteral("imeo"),
            QStringLiteral("pxp"),   QStringLiteral("xpp"),   QStringLiteral("pes02"),
            QStringLiteral("dat02"), QStringLiteral("zor02"), QStringLiteral("pss02"),
            QStringLiteral("pxp02"), QStringLiteral("xpp02")};
}

QStringList defaultSecurityItems() {
    return {QStringLiteral("High+"), QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")};
}

double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+'))) {
        ++end;
    }
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.'))) {
        ++end;
    }
    // The longest prefix that reads as a number.
    for (; end > 0; --end) {
        bool ok = false;
        const double value = t.left(end).toDouble(&ok);
        if (ok) {
            return value;
        }
    }
    return 0;
}

namespace {

// A switch as the window's check boxes read it: on for "1", "True" or another non-zero number.
bool switchedOn(const SettingsStore& store, const QString& key) {
    return storedBool(store.read(key, QStringLiteral("0")), false);
}

// The number truncated to a whole one the program can hold.
int wholeNumber(const QString& text) {
    // Clamped before the cast, which truncates toward zero: "-3.7" gives -3 and "9999999999" gives
    // 2147483647.
    return static_cast<int>(qBound(-2147483648.0, leadingNumber(text), 2147483647.0));
}

// Used for the config file's disguise line, so "30s" is written as 30.
QString plainNumber(const QString& text) {
    return QString::number(wholeNumber(text));
}

} // namespace

PreferenceValues fillPreferences(const SettingsStore& store, const ConfigDefaults& config,
                                 const QString& liveDefExt) {
    PreferenceValues v;
    // A folder that exists on every desktop stands in for an unset one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    v.startupFolder = store.read(Setting::StartupFolder.key, documents);
    v.historyClean = switchedOn(store, Setting::HistoryClean.key);
    // Read as the menu's Remember Paths reads it: only "1" cleans.
    v.cleanPaths = store.value(Setting::RememberPaths);
    v.autoShow = switchedOn(store, Setting::AutoShow.key);
    v.defaultExt =
        !liveDefExt.isEmpty() ? liveDefExt : store.read(Setting::DefaultExt.key, QStringLiteral("zor"));
    v.disguiseTime = store.read(Setting::DisguiseTimer.key, QStringLiteral("0"));
    v.defaultSecurity = store.value(Setting::DefaultLevel);
    if (!defaultSecurityItems().contains(v.defaultSecurity)) {
        v.defaultSecurity = Setting::DefaultLevel.fallback; // the list offers levels only
    }
    v.fileSerial = store.read(Setting::FileCount.key, QStringLiteral("0"));
    // The config's DefFNM wins only when the line exists and is non-empty; otherwise the store's
    // DefName is used, read as "0" when absent.
    v.fileName = config.hasDefFnm && !config.defFnm.isEmpty()
                     ? config.defFnm
                     : store.read(Setting::DefName.key, QStringLiteral("0"));
    // Only the exact text "Note" selects the notepad method; an absent key reads as "0" here, so
    // it shows Exit even though DisguiseMethod itself falls back to "Note".
    v.notepad = store.read(Setting::DisguiseMethod.key, QStringLiteral("0")) == QStringLiteral("Note");
    v.preserveName = switchedOn(store, Setting::PrsrvName.key);
    // Unlike the start-up reader, which reads an absent value as 4.
    v.chars = store.read(Setting::PrsrvChars.key, QStringLiteral("0"));
    // An absent separator is shown empty, not as the window's "_" default.
    v.separator = store.read(Setting::PrsrvSep.key, QString());
    v.strongProtection = store.value(Setting::StrongProtection);
    return v;
}

Status savePreferences(SettingsStore& store, const PreferenceValues& v, bool confirmDelete) {
    // ConfirmDelete is spelt "True" or "False" here; the two number fields are stored trimmed but
    // otherwise as typed.
    return store.saveAll({
        {Setting::StartupFolder.key, v.startupFolder},
        {Setting::DefaultExt.key, v.defaultExt},
        {Setting::HistoryClean.key, settingText(v.historyClean)},
        {Setting::RememberPaths.key, settingText(v.cleanPaths)},
        {Setting::AutoShow.key, settingText(v.autoShow)},
        {Setting::DisguiseMethod.key, v.method()},
        {Setting::DisguiseTimer.key, v.disguiseTime.trimmed()},
        {Setting::DefaultLevel.key, v.defaultSecurity},
        {Setting::FileCount.key, v.fileSerial.trimmed()},
        {Setting::ConfirmDelete.key, confirmDelete ? QStringLiteral("True") : QStringLiteral("False")},
        {Setting::DefName.key, v.fileName},
        {Setting::PrsrvName.key, settingText(v.preserveName)},
        {Setting::PrsrvChars.key, v.chars},
        {Setting::PrsrvSep.key, v.separator},
        {Setting::StrongProtection.key, settingText(v.strongProtection)},
    });
}

QStringList configFileLines(const PreferenceValues& v) {
    // The third line carries the start-up folder with no key, and the disguise line is keyed by
    // the method: notepad on with "30s" typed gives "Note=30". The preserved character count goes
    // in as typed.
    return {
        QStringLiteral(";Ombrel Settings"),
        QStringLiteral(";Do Not Remove"),
        v.startupFolder,
        QStringLiteral("DefExt=") + v.defaultExt,
        QStringLiteral("HstCln=") + settingText(v.historyClean),
        QStringLiteral("RemPth=") + settingText(v.cleanPaths),
        QStringLiteral("AutShw=") + settingText(v.autoShow),
        v.method() + QLatin1Char('=') + plainNumber(v.disguiseTime),
        QStringLiteral("SeqLvl=") + v.defaultSecurity,
        QStringLiteral("DefFNM=") + v.fileName,
        QStringLiteral("PrsFNM=") + settingText(v.preserveName),
        QStringLiteral("PrsChs=") + v.chars,
        QStringLiteral("PrsSep=") + v.separator,
    };
}

Status writeConfigFile(const QString& path, const PreferenceValues& values) {
    return writeTextLines(path, configFileLines(values));
}

Status writeCounterFile(const QString& path, const PreferenceValues& values) {
    // Under the counter's lock and in place, as a protect run writes it: replacing the file
    // would let a run in progress count on from the old number.
    CounterLock counter(path);
    // Without the lock the counter is left as it was and the lock's error is returned.
    if (!counter.held()) {
        return Error{counter.error()};
    }
    // A typed "12abc" is stored as 12.
    return counter.write(wholeNumber(values.fileSerial));
}

// The live settings come in by value, so fields this does not set, such as the share key text,
// carry over.
LiveSettings liveSettingsAfter(const PreferenceValues& v, LiveSettings live) {
    live.defFnm = v.fileName;
    live.defExt = v.defaultExt;
    // The idle timer keeps a 16-bit count of seconds.
    live.disguiseTimer = static_cast<qint16>(wholeNumber(v.disguiseTime));
    live.prsrvName = v.preserveName;
    // The same 16-bit narrowing applies, so 40000 typed becomes -25536.
    live.prsrvChars = static_cast<qint16>(wholeNumber(v.chars));
    live.prsrvSep = v.separator;
    return live;
}

} // namespace ombrel
