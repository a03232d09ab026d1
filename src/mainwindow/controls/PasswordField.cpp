/*
 * Combines a line edit shown as password dots with a check box, checked by default, that switches
 * between masked and plain echo and sends maskToggled after each click. The PasswordInput calls
 * read or focus the edit. wipe empties the field only after putting a longer random text in place
 * of the password, so that the password's old buffer is no longer shared by the edit when it is
 * wiped.
 */
#include "mainwindow/controls/PasswordField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRandomGenerator>

#include "engine/SecureBytes.h"

namespace ombrel {
namespace {

const QString kHint = QStringLiteral("Password (key text) used to protect and restore");

} // namespace

PasswordField::PasswordField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fraPassword"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("txtPassword"));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setToolTip(kHint);
    edit_->setPlaceholderText(QStringLiteral("Key text"));
    mask_ = new QCheckBox(QStringLiteral("Show/Hide Key Text"), this);
    mask_->setObjectName(QStringLiteral("chkMask"));
    // Checked means masked, matching the Password echo mode set above.
    mask_->setChecked(true);
    connect(mask_, &QCheckBox::clicked, this, [this](bool masked) {
        edit_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        Q_EMIT maskToggled();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_, 1);
    layout->addWidget(mask_);
}

QString PasswordField::text() const {
    return edit_->text();
}

bool PasswordField::isEmpty() const {
    return edit_->text().isEmpty();
}

void PasswordField::focusForTyping() {
    edit_->setFocus();
}

bool PasswordField::holdsFocus(const QWidget* focused) const {
    // Null means no widget has the focus, which gives false.
    return focused != nullptr && isAncestorOf(focused);
}

void PasswordField::wipe() {
    // 1024 random characters with codes 1 to 254 go over the text before it is cleared.
    QString password = edit_->text(); // shares the field's own buffer
    // noise begins as the password and gains a random tail, so it is a different text, and setText
    // with it makes the edit release the buffer that password still shares.
    QString noise = password;
    QRandomGenerator* random = QRandomGenerator::global();
    for (int i = 0; i < 1024; ++i) {
        // bounded(1, 255) yields 1 to 254, so no noise character is zero.
        noise += QChar(static_cast<char16_t>(random->bounded(1, 255)));
    }
    edit_->setText(noise);
    ombrel::wipe(password); // the field let go of it: the old buffer is ours alone to overwrite
    // The noise then leaves the field too, and the local noise copy is wiped last.
    edit_->setText(QString());
    ombrel::wipe(noise);
}

} // namespace ombrel
