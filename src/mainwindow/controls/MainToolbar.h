#pragma once

#include <QString>
#include <QToolBar>
#include <QVector>

namespace ombrel {

struct MainActions;

// The main window's row of 21 buttons, addressed by 1-based position (separators and
// placeholders count) or by key. Most buttons share their menu command's action, so a
// check mark and the pressed state are one and the same.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 21;

    // passwordSlot and levelSlot fill the two placeholders (positions 2 and 3).
    MainToolbar(MainActions& actions, QWidget* passwordSlot, QWidget* levelSlot, QWidget* parent);

    // The widget at a 1-based position, or by key; nullptr when there is none.
    QWidget* widgetAt(int index) const;
    QWidget* widgetFor(const QString& key) const;
    QAction* actionAt(int index) const;
    QString keyAt(int index) const;
    QString keyOf(const QAction* action) const;

    // Holds the buttons at these positions disabled whatever their shared actions do
    // meanwhile; every other button follows its action again.
    void setHeldOff(const QList<int>& indexes);

Q_SIGNALS:
    // A keyed button was clicked (not an entry of the Recorder drop-down).
    void buttonClicked(const QString& key);

private:
    struct Slot {
        QString key;
        QAction* action;
    };
    void addKeyed(const QString& key, QAction* action);
    void addSpacer();
    void addPlaceholder(QWidget* widget, int widthTwips);
    QVector<Slot> slots_;
    QList<int> held_;
};

} // namespace ombrel
