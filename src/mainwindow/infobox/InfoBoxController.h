#pragma once

#include <QObject>

class QMdiSubWindow;
class QWidget;

namespace ombrel {

class InfoBox;
struct CommandContext;

// The info box in its child window: the status log, the option indicators bound to their
// menu entries, Save and Clear, showing and hiding, and where it stands.
class InfoBoxController : public QObject {
    Q_OBJECT
public:
    explicit InfoBoxController(CommandContext& context);

    // Load step: the size and the stored position, then shown.
    void placeAtStart();
    // "top,left" in twips, as the shutdown stores it.
    QString positionText() const;
    bool holdsFocus(const QWidget* focused) const;
    // After the end of the program the close box really closes.
    void setEnded() { ended_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindIndicators();
    void setShown(bool shown);
    void close();
    void saveLog();

    CommandContext& ctx_;
    InfoBox* box_;
    QMdiSubWindow* window_;
    bool ended_ = false;
};

} // namespace ombrel
