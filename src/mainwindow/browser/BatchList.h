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
    // Only clicks select: keys and drags would change what is shown without changing the
    // selected files that the commands work on.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace ombrel
