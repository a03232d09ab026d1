/*
 * Saves the two file-dialog keys of Qt's settings on construction and writes that copy back on
 * destruction; when history is kept, it does nothing at all.
 */
#include "platform/gui/DialogHistoryRestorer.h"

#include <QSettings>

namespace ombrel {
namespace {

const QString kHistory = QStringLiteral("FileDialog/history");
const QString kLastVisited = QStringLiteral("FileDialog/lastVisited");

// Qt's file dialog addresses its settings by this organisation, in the user's scope.
const QString kDialogOwner = QStringLiteral("QtProject");

// An optional rather than a bare QVariant, so that a missing key can be told apart from a key
// holding an empty value.
std::optional<QVariant> valueOf(const QSettings& settings, const QString& key) {
    return settings.contains(key) ? std::optional<QVariant>(settings.value(key)) : std::nullopt;
}

void putBack(QSettings& settings, const QString& key, const std::optional<QVariant>& value) {
    if (value.has_value()) {
        settings.setValue(key, *value);
    } else {
        // Removing the key makes it missing again; writing an empty value would leave behind a key
        // the user never had.
        settings.remove(key);
    }
}

} // namespace

DialogHistoryRestorer::DialogHistoryRestorer(DialogHistory history)
    : restore_(history == DialogHistory::None) {
    if (!restore_) {
        return;
    }
    const QSettings settings(QSettings::UserScope, kDialogOwner);
    history_ = valueOf(settings, kHistory);
    lastVisited_ = valueOf(settings, kLastVisited);
}

DialogHistoryRestorer::~DialogHistoryRestorer() {
    if (!restore_) {
        return;
    }
    QSettings settings(QSettings::UserScope, kDialogOwner);
    putBack(settings, kHistory, history_);
    putBack(settings, kLastVisited, lastVisited_);
}

} // namespace ombrel
