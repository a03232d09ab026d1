#pragma once

#include <QLabel>

#include "mainwindow/FileLight.h"

namespace ombrel {

// The small picture that shows what the last file was: cleared, done, protected or plain.
class StatusLight : public QLabel {
    Q_OBJECT
public:
    using State = FileLight;

    explicit StatusLight(QWidget* parent = nullptr);
    void setState(State state);
    State state() const { return state_; }

private:
    State state_ = State::Cleared;
};

} // namespace ombrel
