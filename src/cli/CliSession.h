#pragma once

#include "engine/EncodingKey.h"
#include "settings/LiveSettings.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace ombrel::cli {

// What one command-line run works with: the same folders, store and settings as the
// window, and the key chosen by the options.
struct CliSession {
    CliSession();

    ProgramFolders folders;
    SettingsStore store;
    LiveSettings live;
    KeyRequest key;
};

} // namespace ombrel::cli
