#include "settings/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

#include "settings/ProgramFolders.h"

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

Status SettingsStore::synced() {
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        return Error{QStringLiteral("Cannot write the settings to ") + settings_->fileName()};
    }
    return {};
}

bool SettingsStore::contains(const QString& key) const {
    return settings_->contains(key);
}

bool SettingsStore::isEmpty() const {
    return settings_->childKeys().isEmpty();
}

Status SettingsStore::writeFirstRunDefaults() {
    const QString root = systemRoot();
    const std::pair<QString, QString> defaults[] = {
        {QStringLiteral("StartupFolder"), root},
        {QStringLiteral("DefaultExt"), QStringLiteral("zor")},
        {QStringLiteral("HistoryClean"), QStringLiteral("0")},
        {QStringLiteral("RememberPaths"), QStringLiteral("0")},
        {QStringLiteral("AutoShow"), QStringLiteral("0")},
        {QStringLiteral("DisguiseMethod"), QStringLiteral("Note")},
        {QStringLiteral("DisguiseTimer"), QStringLiteral("0")},
        {QStringLiteral("DefaultLevel"), QStringLiteral("High")},
        {QStringLiteral("FileCount"), QStringLiteral("0")},
        {QStringLiteral("ConfirmDelete"), QStringLiteral("1")},
        {QStringLiteral("PrsrvName"), QStringLiteral("0")},
        {QStringLiteral("PrsrvChars"), QStringLiteral("0")},
        {QStringLiteral("PrsrvSep"), QString()},
        {QStringLiteral("SafeClose"), QStringLiteral("0")},
        {QStringLiteral("InfoBoxPos"), QStringLiteral("0,0")},
        {QStringLiteral("HelpRead"), QStringLiteral("0")},
    };
    for (const auto& [key, value] : defaults) {
        settings_->setValue(key, value);
    }
    return synced();
}

QString SettingsStore::fileName() const {
    return settings_->fileName();
}

int storedInt(const QString& text, int fallback) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -2147483648.0 || value > 2147483647.0) {
        return fallback;
    }
    return static_cast<int>(value); // truncated like the stored whole numbers are meant
}

bool storedBool(const QString& text, bool fallback) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value != 0.0 : fallback;
}

} // namespace ombrel
