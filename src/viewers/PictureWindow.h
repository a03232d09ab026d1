#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

namespace ombrel {

class PictureCanvas;

// One picture on screen: a holder at the picture's own size and a stretchable zoom copy.
// A mouse button released over the zoom copy enlarges it by a fifth (left) or shrinks it
// (right). The window holds the picture in memory only. It stands alone, titled with the
// path, or sits in the main window's child-window area.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    // innerArea: the main window's picture area on screen, which a window back in normal
    // state fills.
    using AreaOnScreen = std::function<QRect()>;

    PictureWindow(const QImage& image, AreaOnScreen innerArea, QWidget* parent = nullptr);

    PictureCanvas* holder() const { return holder_; }
    PictureCanvas* zoomCopy() const { return zoom_; }
    bool zoomed() const { return zoomed_; }

    // Enlarges or shrinks the zoom copy by one step and centres it.
    void zoom(bool enlarge);
    // The holder moves to the top edge: the picture's top shows.
    void holderToTop();
    // The frame on screen: the window itself, or its child window in the area.
    QWidget* frame();

Q_SIGNALS:
    void activated();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool maximised();
    void releasedOverHolder(Qt::MouseButton button);
    void releasedOverZoom(Qt::MouseButton button);
    // The holder's picture goes into the zoom copy at the holder's size, centred.
    void copyHolderIntoZoom();
    void backToNormal();
    // A maximised window centres the holder across; one back in normal state that was not
    // zoomed fills the picture area and shows the zoom copy.
    void applyResizeRules();

    PictureCanvas* holder_;
    PictureCanvas* zoom_;
    AreaOnScreen innerArea_;
    bool zoomed_ = false;
    bool wasMaximised_ = false;
    bool filling_ = false;
};

} // namespace ombrel
