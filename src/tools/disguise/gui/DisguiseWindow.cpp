#include "tools/disguise/gui/DisguiseWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>

namespace ombrel {

DisguiseWindow::DisguiseWindow() {
    setObjectName(QStringLiteral("frmNote"));
    setWindowTitle(QStringLiteral("Untitled - Notepad"));
    // Nothing of the program shows: no icon of ours, no owner window.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor"),
                                   style()->standardIcon(QStyle::SP_FileIcon)));
    box_ = new QPlainTextEdit(this);
    box_->setObjectName(QStringLiteral("txtNote"));
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(box_);
    resize(640, 460);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // All four entries go to one signal, so the receiver cannot tell which of them was chosen.
    for (const auto& [name, caption] :
         {std::pair{"mnuNew", "&New"}, std::pair{"mnuOpen", "&Open"}, std::pair{"mnuSave", "&Save"},
          std::pair{"mnuSaveAs", "Save &As..."}}) {
        connect(entry(file, name, QString::fromUtf8(caption)), &QAction::triggered, this,
                &DisguiseWindow::fileEntryChosen);
    }
    entry(file, "mnuPageSetup", QStringLiteral("Page Se&tup"));
    connect(entry(file, "mnuPrint", QStringLiteral("&Print")), &QAction::triggered, this,
            &DisguiseWindow::printChosen);
    file->addSeparator();
    connect(entry(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this,
            &DisguiseWindow::exitChosen);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // Undo, Cut and Copy are kept only to switch their enabled state; nothing here connects them
    // to the text box.
    undo_ = entry(edit, "mnuUndo", QStringLiteral("&Undo"));
    edit->addSeparator();
    cut_ = entry(edit, "mnuCut", QStringLiteral("Cu&t"));
    copy_ = entry(edit, "mnuCopy", QStringLiteral("&Copy"));
    entry(edit, "mnuPaste", QStringLiteral("&Paste"));
    delete_ = entry(edit, "mnuDelete", QStringLiteral("Dele&te"));
    connect(delete_, &QAction::triggered, this, &DisguiseWindow::deleteChosen);
    edit->addSeparator();
    connect(entry(edit, "mnuSelectAll", QStringLiteral("Select &All")), &QAction::triggered, this,
            &DisguiseWindow::selectAll);
    entry(edit, "mnuTimeDate", QStringLiteral("Time/&Date   F5"));
    edit->addSeparator();
    entry(edit, "mnuWordWrap", QStringLiteral("&Word Wrap"));
    connect(entry(edit, "mnuSetFont", QStringLiteral("Set &Font...")), &QAction::triggered, this,
            &DisguiseWindow::fontChosen);

    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    entry(search, "mnuFind", QStringLiteral("&Find"));
    entry(search, "mnuFindNext", QStringLiteral("Find &Next  F3"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    entry(help, "mnuHelpTopics", QStringLiteral("&Help Topics"));
    help->addSeparator();
    entry(help, "mnuAbout", QStringLiteral("&About"));

    // The window starts with the edit actions off; readText turns them on only after a complete
    // read.
    setEditActionsEnabled(false);
    // This fires for changes made through setText as well as for typing, which is why DisguiseTool
    // sets loading around its own setText calls.
    connect(box_, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textChanged(box_->toPlainText()); });
}

QAction* DisguiseWindow::entry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QString DisguiseWindow::text() const {
    return box_->toPlainText();
}

void DisguiseWindow::setText(const QString& text) {
    // The text box keeps its lines with its own line ends.
    QString lines = text;
    // Only CR LF pairs are folded; a lone CR stays in the text.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box_->setPlainText(lines);
}

void DisguiseWindow::setEditActionsEnabled(bool enabled) {
    for (QAction* a : {cut_, copy_, delete_, undo_}) {
        a->setEnabled(enabled);
    }
}

bool DisguiseWindow::cutEnabled() const {
    return cut_->isEnabled();
}

void DisguiseWindow::moveCaretToEnd() {
    box_->moveCursor(QTextCursor::End);
}

void DisguiseWindow::selectAll() {
    box_->selectAll();
}

void DisguiseWindow::closeEvent(QCloseEvent* event) {
    // closedByUser is emitted only when the base handling leaves the event accepted.
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT closedByUser();
    }
}

} // namespace ombrel
