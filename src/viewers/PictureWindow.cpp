/*
 * Shows one picture in two canvases that hold the same image: the holder, at the picture's own
 * size at the top left, and a hidden zoom copy. The first left or right release over the holder
 * swaps it for the zoom copy and takes one step; later releases over the copy take further steps.
 * On each resize, the current maximised state is compared with the state at the previous resize.
 */
#include "viewers/PictureWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "viewers/PictureCanvas.h"
#include "viewers/ViewerGeometry.h"

namespace ombrel {

PictureWindow::PictureWindow(const QImage& image, AreaOnScreen innerArea, QWidget* parent)
    : QWidget(parent), holder_(new PictureCanvas(this)), zoom_(new PictureCanvas(this)),
      innerArea_(std::move(innerArea)) {
    setObjectName(QStringLiteral("frmPicture"));
    holder_->setObjectName(QStringLiteral("imgHolder"));
    zoom_->setObjectName(QStringLiteral("imgZoom"));
    // Closing deletes the window; its destroyed signal is what lets the viewer forget it.
    setAttribute(Qt::WA_DeleteOnClose);
    holder_->setImage(image);
    holder_->setGeometry(QRect(QPoint(0, 0), image.size()));
    zoom_->setImage(image);
    zoom_->hide();
    setMinimumSize(32, 32);
    connect(holder_, &PictureCanvas::released, this, &PictureWindow::releasedOverHolder);
    connect(zoom_, &PictureCanvas::released, this, &PictureWindow::releasedOverZoom);
}

QWidget* PictureWindow::frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        return sub;
    }
    return this;
}

bool PictureWindow::maximised() {
    return frame()->isMaximized();
}

void PictureWindow::zoom(bool enlarge) {
    zoom_->hide();
    // zoomed_ stays true from here on, so leaving the maximised state no longer refills the area.
    zoom_->resize(zoomStep(zoom_->size(), enlarge));
    zoom_->move(centredIn(size(), zoom_->size()));
    zoom_->show();
    zoomed_ = true;
}

void PictureWindow::holderToTop() {
    holder_->move(holder_->x(), 0);
}

void PictureWindow::releasedOverZoom(Qt::MouseButton button) {
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        zoom(button == Qt::LeftButton);
    }
}

void PictureWindow::releasedOverHolder(Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        return;
    }
    // The copy is sized from the holder first, so the step starts from the picture's own size and
    // not from an earlier zoom.
    copyHolderIntoZoom();
    holder_->hide();
    zoom(button == Qt::LeftButton);
}

void PictureWindow::copyHolderIntoZoom() {
    zoom_->resize(holder_->size());
    zoom_->move(centredIn(size(), zoom_->size()));
}

void PictureWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRules();
}

void PictureWindow::applyResizeRules() {
    const bool nowMaximised = maximised();
    if (nowMaximised) {
        // Only x changes. For example, an 800 pixel wide holder in a window 1920 wide moves to x
        // 560 and keeps its y.
        holder_->move((width() - holder_->width()) / 2, holder_->y());
    } else if (wasMaximised_ && !zoomed_) {
        backToNormal();
    }
    if (zoom_->isVisible()) {
        zoom_->move(centredIn(size(), zoom_->size()));
    }
    // Stored last, so the next resize compares against this one.
    wasMaximised_ = nowMaximised;
}

void PictureWindow::backToNormal() {
    // Fills the main window's picture area, the picture shown as the zoom copy.
    if (filling_) {
        // The geometry set below can cause another resize and bring the call back here while the
        // first call is still running.
        return;
    }
    filling_ = true;
    const QRect area = innerArea_ ? innerArea_() : QRect();
    QWidget* f = frame();
    if (area.isValid()) {
        if (f == this) {
            setGeometry(area);
        } else if (f->parentWidget() != nullptr) {
            f->setGeometry(QRect(QPoint(0, 0), f->parentWidget()->size()));
        }
    }
    copyHolderIntoZoom();
    holder_->hide();
    zoom_->show();
    filling_ = false;
}

void PictureWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a free-standing window signals here; one in the area is tracked through its child
    // window's activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && frame() == this) {
        Q_EMIT activated();
    }
}

} // namespace ombrel
