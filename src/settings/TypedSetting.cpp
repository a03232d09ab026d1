/*
 * Converts settings between typed values and the text they are stored as. The settingText
 * overloads produce the text, and storedInt and storedBool read it back, giving the fallback when
 * it does not convert.
 */
#include "settings/TypedSetting.h"

namespace ombrel {

QString settingText(const QString& value) {
    return value;
}

QString settingText(int value) {
    return QString::number(value);
}

QString settingText(qint64 value) {
    return QString::number(value);
}

QString settingText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

int storedInt(const QString& text, int fallback) {
    bool ok = false;
    // Parsing as a double accepts forms such as "12.7" or "1e3". Out-of-range text gives the
    // fallback: "3000000000" gives the fallback, and "-5.9" gives -5 because the cast truncates
    // toward zero.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < -2147483648.0 || value > 2147483647.0) {
        return fallback;
    }
    return static_cast<int>(value); // truncated like the stored whole numbers are meant
}

bool storedBool(const QString& text, bool fallback) {
    const QString t = text.trimmed();
    // The words are checked first, case-insensitively, then any number: " 0.0 " gives false, "2"
    // gives true, and "yes" gives the fallback.
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value != 0.0 : fallback;
}

} // namespace ombrel
