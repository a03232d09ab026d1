/*
 * Lays out the non-modal key-file form: a file name field with Open, a sunken size label next to
 * an editable key-length field, and Use, Reset and Close buttons. Every button only emits its
 * signal. The getters and setters let the receiver read and fill the fields. placeOver positions
 * the dialog over an owner, and event reports activation changes as activeChanged.
 */
#include "mainwindow/dialogs/KeyFileDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/browser/PanelTitle.h"
#include "mainwindow/controls/FormButton.h"

namespace ombrel {
namespace {

// Gives each label an object name so it can be found, the same way the buttons from formButton
// can.
QLabel* label(const char* name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

KeyFileDialog::KeyFileDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKeyFile"));
    setWindowTitle(QStringLiteral("Ombrel - Key File Selection"));
    setProperty(kDimsPanelTitles, true);
    // Non-modal, so the owner stays usable while the dialog is open; activeChanged tells it when
    // the focus moves between them.
    setModal(false);

    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("txtKeyFile"));
    keyLength_ = new QLineEdit(this);
    keyLength_->setObjectName(QStringLiteral("txtKeyLength"));
    keySize_ = label("lblKeySize", QString(), this);
    keySize_->setFrameShape(QFrame::Panel);
    keySize_->setFrameShadow(QFrame::Sunken);
    open_ = formButton("cmdOpen", QStringLiteral("Open"), this);
    use_ = formButton("cmdUse", QStringLiteral("Use"), this);
    close_ = formButton("cmdClose", QStringLiteral("Close"), this);
    reset_ = formButton("cmdReset", QStringLiteral("Reset"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(label("lblFilename", QStringLiteral("Filename"), this), 0, 0);
    // The file name spans columns 1 to 3, which leaves Open at the right edge in column 4.
    grid->addWidget(fileName_, 0, 1, 1, 3);
    grid->addWidget(open_, 0, 4);
    grid->addWidget(label("lblKeySizeCaption", QStringLiteral("Key Size"), this), 1, 0);
    grid->addWidget(keySize_, 1, 1);
    grid->addWidget(label("lblKeyLength", QStringLiteral("Key Length"), this), 1, 2);
    grid->addWidget(keyLength_, 1, 3);
    // Columns 1 and 3 hold the size label and the key-length field, and the two share the extra
    // width equally.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(use_);
    buttons->addWidget(reset_);
    buttons->addWidget(close_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch(1);
    column->addLayout(buttons);

    connect(open_, &QPushButton::clicked, this, &KeyFileDialog::openClicked);
    connect(use_, &QPushButton::clicked, this, &KeyFileDialog::useClicked);
    connect(close_, &QPushButton::clicked, this, &KeyFileDialog::closeClicked);
    connect(reset_, &QPushButton::clicked, this, &KeyFileDialog::resetClicked);
}

QString KeyFileDialog::fileName() const {
    return fileName_->text();
}

void KeyFileDialog::setFileName(const QString& path) {
    fileName_->setText(path);
}

QString KeyFileDialog::keyLengthText() const {
    return keyLength_->text();
}

void KeyFileDialog::setFileSize(const QString& size) {
    // Both get the same text, but only the key length stays editable, while the label keeps
    // showing the size.
    keyLength_->setText(size);
    keySize_->setText(size);
}

void KeyFileDialog::clearFields() {
    fileName_->clear();
    keyLength_->clear();
    keySize_->clear();
}

void KeyFileDialog::placeOver(const QWidget* owner) {
    const QRect inside = owner->geometry();
    // Each dimension is a fraction of the owner's, never below the layout's minimum. An owner at
    // (100, 50), 900 by 600, gives 450 by 200 at (400, 250) unless the minimum hint is larger.
    const int height = qMax(inside.height() / 3, minimumSizeHint().height());
    const int width = qMax(inside.width() / 2, minimumSizeHint().width());
    setGeometry(inside.x() + inside.width() / 3, inside.y() + inside.height() / 3, width, height);
}

bool KeyFileDialog::event(QEvent* event) {
    // Only activation changes are reported, and every event still goes on to QDialog so its normal
    // handling is kept.
    if (event->type() == QEvent::WindowActivate) {
        Q_EMIT activeChanged(true);
    } else if (event->type() == QEvent::WindowDeactivate) {
        Q_EMIT activeChanged(false);
    }
    return QDialog::event(event);
}

} // namespace ombrel
