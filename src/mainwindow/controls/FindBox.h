#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QStringListModel;

namespace ombrel {

// The bottom row's find box and its "Find" button. The button is enabled only while the box
// holds text; a click (or Enter in the box) asks for the file search with that text. The box
// offers the search texts of this run as completions, the same list the search window shows.
class FindBox : public QObject {
    Q_OBJECT
public:
    FindBox(QLineEdit& box, QPushButton& button, QObject* parent);

    QString text() const;
    // The search texts used in this run, oldest first.
    QStringList entries() const;
    // Adds a search text unless it is there already (exact, case-sensitive comparison).
    void addEntry(const QString& text);
    void selectAll();

Q_SIGNALS:
    void findRequested(const QString& text);

private:
    QLineEdit& box_;
    QPushButton& button_;
    QStringListModel* entries_;
};

} // namespace ombrel
