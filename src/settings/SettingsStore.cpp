/*
 * Keeps the program's per-user settings in a QSettings INI file and returns each write's outcome
 * as a Status. The constructor opens the file, sets aside one that fails to parse, and enters the
 * section group, so all later keys are read and written inside that section. Each save(),
 * saveAll() and writeFirstRunDefaults() sets its values and then syncs once, reporting a sync
 * failure as an Error naming the file.
 */
#include "settings/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "settings/ProgramFolders.h"
#include "settings/SettingsTable.h"

namespace ombrel {
namespace {

const QString kApplicationKey = QStringLiteral("Harnwick ");
const QString kSection = QStringLiteral("Ombrel");

// The usual per-user INI location, looked up on every construction so that a changed
// XDG_CONFIG_HOME (tests, portable set-ups) is honoured.
QString storeFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           kApplicationKey + QLatin1Char('/') + kSection + QStringLiteral(".ini");
}

} // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(storeFileName(), QSettings::IniFormat)) {
    // A file that cannot be read would be overwritten by the first save: it is kept aside
    // and the program starts from its defaults.
    if (settings_->status() == QSettings::FormatError) {
        const QString name = settings_->fileName();
        const QString kept = name + QStringLiteral(".bad");
        settings_.reset();
        // QFile::rename does not overwrite, so an older set-aside copy goes first.
        QFile::remove(kept);
        // The note is set only when the move succeeds.
        if (QFile::rename(name, kept)) {
            startNote_ = QStringLiteral("The settings in ") + name +
                         QStringLiteral(" could not be read: they were kept as ") + kept +
                         QStringLiteral(" and the defaults are used");
        }
        settings_ = std::make_unique<QSettings>(name, QSettings::IniFormat);
    }
    // From here on every key is relative to the section, which is also what isEmpty() looks at.
    settings_->beginGroup(kSection);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& key, const QString& defaultValue) const {
    return settings_->value(key, defaultValue).toString();
}

Status SettingsStore::save(const QString& key, const QString& value) {
    settings_->setValue(key, value);
    return synced();
}

Status SettingsStore::saveAll(const QList<std::pair<QString, QString>>& values) {
    // All values are set first and synced once, so a failure is reported for the batch as a whole.
    for (const auto& [key, value] : values) {
        settings_->setValue(key, value);
    }
    return synced();
}

Status SettingsStore::reread() {
    // QSettings::sync() both writes pending changes and reloads what other processes wrote, so a
    // read error shows in the status.
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        return Error{QStringLiteral("Cannot read the settings from ") + settings_->fileName()};
    }
    return {};
}

Status SettingsStore::synced() {
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        return Error{QStringLiteral("Cannot write the settings to ") + settings_->fileName()};
    }
    return {};
}

bool SettingsStore::contains(const QString& key) const {
    // Looks in the section only, so an absent key and a key holding empty text can be told apart
    // here.
    return settings_->contains(key);
}

bool SettingsStore::isEmpty() const {
    // Only keys directly in the section count; keys of subgroups do not.
    return settings_->childKeys().isEmpty();
}

Status SettingsStore::writeFirstRunDefaults() {
    // Most start as the value an absent key reads as; the start-up folder and the preserved
    // character count do not.
    const auto fallback = [](const auto& setting) {
        return std::pair<QString, QString>{setting.key, settingText(setting.fallback)};
    };
    const std::pair<QString, QString> defaults[] = {
        {Setting::StartupFolder.key, systemRoot()},
        fallback(Setting::DefaultExt),
        fallback(Setting::HistoryClean),
        fallback(Setting::RememberPaths),
        fallback(Setting::AutoShow),
        fallback(Setting::DisguiseMethod),
        fallback(Setting::DisguiseTimer),
        fallback(Setting::DefaultLevel),
        fallback(Setting::FileCount),
        fallback(Setting::ConfirmDelete),
        fallback(Setting::PrsrvName),
        {Setting::PrsrvChars.key, QStringLiteral("0")},
        fallback(Setting::PrsrvSep),
        fallback(Setting::SafeClose),
        fallback(Setting::InfoBoxPos),
        fallback(Setting::HelpRead),
    };
    for (const auto& [key, value] : defaults) {
        settings_->setValue(key, value);
    }
    return synced();
}

QString SettingsStore::fileName() const {
    return settings_->fileName();
}

} // namespace ombrel
