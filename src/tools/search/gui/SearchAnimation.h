#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace ombrel {

// The picture that moves while a search runs: every 500 ms it swaps between two frames.
class SearchAnimation : public QLabel {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;

    explicit SearchAnimation(QWidget* parent);

    void start();
    // Stops and hides the picture.
    void stop();
    bool running() const { return timer_.isActive(); }

private:
    void nextFrame();

    QPixmap frames_[2];
    int frame_ = 0;
    QTimer timer_;
};

} // namespace ombrel
