#pragma once

#include <memory>
#include <type_traits>

#include <QList>
#include <QString>

#include "platform/Result.h"
#include "settings/TypedSetting.h"

class QSettings;

namespace ombrel {

// The per-user settings store: text values under the application key "Harnwick " and the
// section "Ombrel", kept as an INI file in the user's configuration folder. The program reads
// and writes it through the rows of the settings table (SettingsTable.h); the store is
// handed to whoever needs it.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    template <typename T> T value(const TypedSetting<T>& setting) const {
        return setting.parse(text(setting), setting.fallback);
    }
    // The stored text, or the text of the fallback when the key is absent.
    template <typename T> QString text(const TypedSetting<T>& setting) const {
        return read(setting.key, settingText(setting.fallback));
    }
    template <typename T> Status save(const TypedSetting<T>& setting, const std::type_identity_t<T>& value) {
        return save(setting.key, settingText(value));
    }

    // An absent key yields the default; a key holding the empty text yields the empty text.
    QString read(const QString& key, const QString& defaultValue = {}) const;
    Status save(const QString& key, const QString& value);
    // Several values in one write of the store, so that none of them is stored without the others.
    Status saveAll(const QList<std::pair<QString, QString>>& values);
    // Reads the store afresh from its file, taking in what other runs wrote since; fails when
    // the file cannot be read.
    Status reread();
    bool contains(const QString& key) const;
    // True when the store holds nothing for the program yet.
    bool isEmpty() const;
    // Writes the values of a very first run.
    Status writeFirstRunDefaults();
    QString fileName() const;
    // Empty, or what start-up has to say once about the store (an unreadable file set aside).
    const QString& startNote() const { return startNote_; }

private:
    Status synced();

    std::unique_ptr<QSettings> settings_;
    QString startNote_;
};

} // namespace ombrel
