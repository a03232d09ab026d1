#pragma once

#include <QLabel>

#include "engine/SecurityLevel.h"

namespace ombrel {

// The label that shows the security level; a mouse release reports which button it was.
class LevelChooser : public QLabel {
    Q_OBJECT
public:
    explicit LevelChooser(QWidget* parent = nullptr);

Q_SIGNALS:
    void released(ombrel::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ombrel
