#pragma once

#include <QLabel>

namespace ombrel {

// A window with this property set takes the highlight from both panel titles when it gets the
// focus (Preferences, the content descriptor, the key-file window).
inline constexpr char kDimsPanelTitles[] = "dimsPanelTitles";

// A side panel's title bar; a click makes it the active panel's title.
class PanelTitle : public QLabel {
    Q_OBJECT
public:
    PanelTitle(const QString& caption, QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return active_; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool active_ = false;
};

} // namespace ombrel
