#pragma once

#include <QObject>
#include <QPointer>

class QString;

namespace ombrel {

class PreferencesWindow;
struct CommandContext;

// Preferences > Settings (and the info box's settings button): opens the Preferences window
// filled from the config file and the per-user store; Update writes the store, the config
// file, the counter file and the live settings.
class PreferencesCommand : public QObject {
    Q_OBJECT
public:
    explicit PreferencesCommand(CommandContext& context);

    void open();

private:
    void browse();
    void update();
    // The per-user store failed: the program cannot go on without its settings.
    void storeFailed(const QString& title);

    CommandContext& ctx_;
    QPointer<PreferencesWindow> window_;
};

} // namespace ombrel
