#pragma once

#include <QLabel>

namespace ombrel {

// The small picture that shows what the last file was: cleared, done, protected or plain.
class StatusLight : public QLabel {
    Q_OBJECT
public:
    enum class State { Cleared, Done, Protected, Plain };

    explicit StatusLight(QWidget* parent = nullptr);
    void setState(State state);
    State state() const { return state_; }

private:
    State state_ = State::Cleared;
};

} // namespace ombrel
