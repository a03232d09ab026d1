#pragma once

#include <QString>

namespace ombrel {

// Conversions between the stored texts and typed values. Every value is kept as text.
QString settingText(const QString& value);
QString settingText(int value);
QString settingText(qint64 value);
QString settingText(bool value); // "1" or "0"

// Integer value of a stored text, or the fallback when it does not convert.
int storedInt(const QString& text, int fallback);
// True for "True", "1" or any other non-zero number; the fallback for text that does not convert.
bool storedBool(const QString& text, bool fallback);

// One row of the settings table: the key, the value's type, what an absent value reads as,
// and how its text becomes the value.
template <typename T> struct TypedSetting {
    using Parse = T (*)(const QString& text, const T& fallback);

    QString key;
    T fallback;
    Parse parse;
};

// The parsers the table uses.
inline QString parseText(const QString& text, const QString&) {
    return text;
}
inline int parseInt(const QString& text, const int& fallback) {
    return storedInt(text, fallback);
}
inline qint64 parseCount(const QString& text, const qint64& fallback) {
    return storedInt(text, static_cast<int>(fallback));
}
inline bool parseBool(const QString& text, const bool& fallback) {
    return storedBool(text, fallback);
}
// On only for exactly "1": for switches the program compares as written.
inline bool parseOne(const QString& text, const bool&) {
    return text == QStringLiteral("1");
}
// On for a number other than 0; "True" and other words count as 0.
inline bool parseNonZero(const QString& text, const bool& fallback) {
    return storedInt(text, fallback ? 1 : 0) != 0;
}

} // namespace ombrel
