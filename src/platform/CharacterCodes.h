#pragma once

#include <QByteArray>
#include <QString>

namespace ombrel {

// Characters become bytes through Windows-1252 so that protected files match between systems.
// A character outside that set becomes '?'.
QByteArray toCharacterCodes(const QString& text);

// Each byte becomes its Windows-1252 character. The five codes that set leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
QString fromCharacterCodes(const QByteArray& bytes);

// True when every character of the text has its own code (none becomes '?').
bool hasCharacterCodes(const QString& text);

char16_t characterForCode(unsigned char code);

} // namespace ombrel
