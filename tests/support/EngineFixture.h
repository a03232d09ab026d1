#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/ProtectEngine.h"
#include "engine/RestoreEngine.h"
#include "platform/SystemClock.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "support/RecordingSink.h"
#include "support/TempHome.h"

namespace ombrel::test {

// An isolated program folder with its settings store, and shortcuts to the engine.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();

    KeyRequest passwordKey(const QString& password, const QString& level) const;
    OperationResult protect(const QString& path, const KeyRequest& key);
    // Restores into UData under the protected file's base name and the restored extension.
    OperationResult restore(const QString& path, const KeyRequest& key);
    QString source(const QString& name, const QByteArray& bytes) const;

    std::unique_ptr<TempHome> home;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<SettingsStore> store;
    LiveSettings live;
    RecordingSink sink;
    SystemClock clock;
    StreamTaps taps; // handed to every protect and restore
};

} // namespace ombrel::test
