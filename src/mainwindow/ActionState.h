#pragma once

#include <QObject>

namespace ombrel {

class MainToolbar;
class Session;
struct MainActions;

// The one place that enables the commands: every rule reads the session state, so a command
// only changes that state and never an action. Runs again whenever the session changes.
class ActionState : public QObject {
    Q_OBJECT
public:
    // The toolbar buttons a run holds off, and those that stay off after it.
    static constexpr int kFirstRunLockedButton = 5;
    static constexpr int kLastRunLockedButton = 19;
    static constexpr int kViewButton = 9;
    static constexpr int kBatchButton = 13;
    static constexpr int kRecorderButton = 19;

    ActionState(Session& session, MainActions& actions, MainToolbar& toolbar, QObject* parent);

    void update();

private:
    Session& session_;
    MainActions& actions_;
    MainToolbar& toolbar_;
};

} // namespace ombrel
