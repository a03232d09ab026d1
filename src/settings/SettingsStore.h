#pragma once

#include <memory>

#include <QString>

#include "platform/Result.h"

class QSettings;

namespace ombrel {

// The per-user settings store: text values under the application key "Harnwick " and the
// section "Ombrel", kept as an INI file in the user's configuration folder.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // An absent key yields the default; a key holding the empty text yields the empty text.
    QString read(const QString& key, const QString& defaultValue = {}) const;
    Status save(const QString& key, const QString& value);
    bool contains(const QString& key) const;
    // True when the store holds nothing for the program yet.
    bool isEmpty() const;
    // Writes the values of a very first run.
    Status writeFirstRunDefaults();
    QString fileName() const;

private:
    Status synced();

    std::unique_ptr<QSettings> settings_;
};

// Integer value of a stored text, or the fallback when it does not convert.
int storedInt(const QString& text, int fallback);
// True for "True", "1" or any other non-zero number; the fallback for text that does not convert.
bool storedBool(const QString& text, bool fallback);

} // namespace ombrel
