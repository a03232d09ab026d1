#pragma once

#include <QListWidget>

namespace ombrel {

// The Batch list: a click toggles an entry; the release is reported after the toggle so
// that the window can react to the entry's new state. The right button never selects.
class BatchList : public QListWidget {
    Q_OBJECT
public:
    explicit BatchList(QWidget* parent = nullptr);

    QStringList selectedNamesTopDown() const;

Q_SIGNALS:
    void entryReleased(int row);
    void menuRequested(const QPoint& globalPos);
    void pointerMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace ombrel
