#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace ombrel {

// The help page in a window of our own, so that it opens on every desktop, with or without
// a browser. Links within the page work; Ctrl+F searches it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // False when the page cannot be read.
    bool showPage(const QString& path);

private:
    void showFindBar();
    void findNext();

    QTextBrowser* page_;
    QWidget* findBar_;
    QLineEdit* findText_;
    QLabel* findStatus_;
};

} // namespace ombrel
