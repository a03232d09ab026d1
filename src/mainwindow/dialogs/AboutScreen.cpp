#include "mainwindow/dialogs/AboutScreen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ombrel {

// Builds a dialog-flagged widget with the program name, the application version as read at
// construction, a one-line description and a Continue button. The button is the default, so Enter
// presses it as well. Its click is passed straight on as continued, and the receiver decides what
// follows.
AboutScreen::AboutScreen(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Ombrel"));
    auto* title = new QLabel(QStringLiteral("<h2>Ombrel</h2>"), this);
    auto* version = new QLabel(QStringLiteral("Version ") + QCoreApplication::applicationVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* about = new QLabel(QStringLiteral("Protects your data files with a password or a key file."), this);
    about->setWordWrap(true);
    auto* go = new QPushButton(QStringLiteral("&Continue"), this);
    go->setObjectName(QStringLiteral("cmdContinue"));
    // Being the only button and the default, it also takes Enter anywhere in the window.
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &AboutScreen::continued);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(about);
    // The stretch pushes the Continue button to the bottom, where it is aligned right.
    layout->addStretch();
    layout->addWidget(go, 0, Qt::AlignRight);
}

} // namespace ombrel
