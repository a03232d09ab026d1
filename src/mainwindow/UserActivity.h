#pragma once

#include <QObject>

namespace ombrel {

class IdleTimer;

// Whatever the user does with keyboard or mouse in any of the program's windows (dialogs and
// tool windows too) starts the idle count again. Someone typing a password without touching
// the mouse is as present as someone moving it.
class UserActivity : public QObject {
    Q_OBJECT
public:
    UserActivity(IdleTimer& idle, QObject* parent);
    ~UserActivity() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IdleTimer& idle_;
};

} // namespace ombrel
