#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ombrel {

// The frame's area of child windows (the info box, picture windows, tool windows). The
// permanent ones, such as the info box, are never closed by the commands that close "all".
class ChildWindowArea : public QObject {
    Q_OBJECT
public:
    ChildWindowArea(QMdiArea& area, QObject* parent);

    QMdiSubWindow* add(QWidget* content, bool permanent = false);
    QList<QMdiSubWindow*> windows() const;
    // The inside of the area on screen: where free picture windows line up.
    QRect rectOnScreen() const;
    // Closes every window that is not permanent.
    void closeOthers();
    void closeTitled(const QString& title);
    void cascade();
    // Side by side: Qt::Horizontal puts them one above the other, each as wide as the area.
    void tile(Qt::Orientation orientation);

private:
    QMdiArea& area_;
    QList<QMdiSubWindow*> permanent_;
};

} // namespace ombrel
