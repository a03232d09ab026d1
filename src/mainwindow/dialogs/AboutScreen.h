#pragma once

#include <QWidget>

namespace ombrel {

// The small window shown at start and from Help > About: the program's name and version,
// and a button that goes on to the main window.
class AboutScreen : public QWidget {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);

Q_SIGNALS:
    void continued();
};

} // namespace ombrel
