#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QPlainTextEdit;

namespace ombrel {

// The plain text editor that stands in for the program: a caption like the desktop's text
// editor, one text box and the editor's usual menus. It only shows and reports; DisguiseTool
// decides what each entry does.
class DisguiseWindow : public QMainWindow {
    Q_OBJECT
public:
    DisguiseWindow();

    QString text() const;
    void setText(const QString& text);
    // Cut, Copy, Delete and Undo.
    void setEditActionsEnabled(bool enabled);
    bool cutEnabled() const;
    void moveCaretToEnd();
    void selectAll();

Q_SIGNALS:
    void textChanged(const QString& text);
    // New, Open, Save and Save As.
    void fileEntryChosen();
    void printChosen();
    void fontChosen();
    void deleteChosen();
    void exitChosen();
    // The close box; the window is hidden already.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* entry(QMenu* menu, const char* name, const QString& caption);

    QPlainTextEdit* box_;
    QAction* undo_;
    QAction* cut_;
    QAction* copy_;
    QAction* delete_;
};

} // namespace ombrel
