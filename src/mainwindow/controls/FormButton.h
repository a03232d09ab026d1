#pragma once

#include <QPushButton>
#include <QString>

namespace ombrel {

// A push button of a form window, named so that it can be found. Enter in a field must not
// press a button the user did not choose, so it is never the default.
inline QPushButton* formButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace ombrel
