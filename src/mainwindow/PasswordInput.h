#pragma once

#include <QString>

namespace ombrel {

// Where the commands read the password: at the moment a key is built, never earlier.
class PasswordInput {
public:
    virtual ~PasswordInput() = default;
    virtual QString text() const = 0;
    virtual bool isEmpty() const = 0;
    // Puts the cursor into the field, for the user to type.
    virtual void focusForTyping() = 0;
    // Overwrites the text with random characters before emptying the field.
    virtual void wipe() = 0;
};

} // namespace ombrel
