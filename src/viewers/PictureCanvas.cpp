#include "viewers/PictureCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace ombrel {

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCanvas::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    if (image_.size() == size()) {
        // Only the part that needs painting: a large picture at its own size stays quick.
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
        return;
    }
    painter.drawImage(rect(), image_);
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT released(event->button());
    event->accept();
}

} // namespace ombrel
