#include "mainwindow/Startup.h"

#include "files/StaleTemporaries.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {

bool prepareStart(SettingsStore& store, const ProgramFolders& folders, Ui& ui) {
    if (!store.startNote().isEmpty()) {
        ui.information(QStringLiteral("Ombrel"), store.startNote());
    }
    // Asked before the marker is written: once it is, the store is no longer empty.
    const bool firstRun = store.isEmpty();
    store.save(Setting::SafeClose, false);
    if (firstRun && !store.writeFirstRunDefaults()) {
        ui.critical(QStringLiteral("System Error - Pointer at RCH"),
                    QStringLiteral("Ombrel failed to access the registry. Contact support"));
        return false;
    }
    folders.createFolders();
    removeStaleTemporaries(folders);
    return true;
}

} // namespace ombrel
