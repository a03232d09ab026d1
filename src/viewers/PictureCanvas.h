#pragma once

#include <QImage>
#include <QWidget>

namespace ombrel {

// Shows one picture stretched to its own size, painted from the image at hand: the picture
// is held once, whatever the zoom. Reports a mouse button released over it.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

Q_SIGNALS:
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace ombrel
