/*
 * Gives the engine tests an isolated world: a TempHome, ProgramFolders on its root with the
 * folders made, and a fresh SettingsStore. The live settings use extension "zor" and no preserved
 * characters. protect and restore load the file through loadCurrentFile with the effective
 * extension, then hand the shared taps, sink and clock to the engine.
 */
#include "support/EngineFixture.h"

#include "engine/Recognition.h"

namespace ombrel::test {

// folders needs home->root(), and the members are declared in the order home, folders, store, so
// home exists first.
EngineFixture::EngineFixture()
    : home(std::make_unique<TempHome>()), folders(std::make_unique<ProgramFolders>(home->root())),
      store(std::make_unique<SettingsStore>()) {
    folders->createFolders();
    live.defExt = QStringLiteral("zor");
    live.prsrvChars = 0;
}

KeyRequest EngineFixture::passwordKey(const QString& password, const QString& level) const {
    KeyRequest key;
    key.password = password;
    // value() is taken without a check, so callers pass a level text that levelFromText accepts.
    key.level = levelFromText(level).value();
    return key;
}

QString EngineFixture::source(const QString& name, const QByteArray& bytes) const {
    return writeFile(home->work() + QLatin1Char('/') + name, bytes);
}

OperationResult EngineFixture::protect(const QString& path, const KeyRequest& key) {
    const SourceLoad load = loadCurrentFile(path, live.effectiveDefExt());
    EXPECT_TRUE(load.ok()) << load.error().toStdString();
    ProtectRequest request;
    request.source = load.value();
    request.key = key;
    request.live = live;
    request.taps = taps;
    return protectCurrentFile(request, *folders, *store, sink, clock);
}

OperationResult EngineFixture::restore(const QString& path, const KeyRequest& key) {
    const SourceLoad load = loadCurrentFile(path, live.effectiveDefExt());
    EXPECT_TRUE(load.ok()) << load.error().toStdString();
    RestoreRequest request;
    request.source = load.value();
    request.key = key;
    request.taps = taps;
    const QString base = folders->udata() + QLatin1Char('/') + baseNameOfPath(path);
    // base is captured by value, so the target outlives this call. With base b, the extension
    // "txt" gives b.txt and an empty extension gives b alone.
    request.chooseTarget = [base](const QString& extension) -> QString {
        return extension.isEmpty() ? base : base + QLatin1Char('.') + extension;
    };
    return restoreCurrentFile(request, sink, clock);
}

} // namespace ombrel::test
