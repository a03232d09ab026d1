#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrel {

// The "Z Split" window: the chosen file with its length and date, a status line and the
// four buttons. It only shows and reports; ZSplitTool does the work.
class SplitWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplitWindow(QWidget* parent);

    QString fileName() const;
    void setFileName(const QString& path);
    // The length in bytes and the last-modified date and time of the chosen file.
    void showFacts(const QString& length, const QString& created);
    void clearFacts();
    void setStatus(const QString& text);
    // Holds the buttons off while a file is being split or rebuilt.
    void setBusy(bool busy);

Q_SIGNALS:
    void openClicked();
    void resetClicked();
    void doClicked();
    void closeClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* fileName_;
    QLabel* length_;
    QLabel* created_;
    QLabel* status_;
    QPushButton* open_;
    QPushButton* reset_;
    QPushButton* do_;
    QPushButton* close_;
    bool busy_ = false;
};

} // namespace ombrel
