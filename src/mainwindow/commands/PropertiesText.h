#pragma once

#include <QString>

namespace ombrel {

// The text of the file properties box: path, date and time last written, size in bytes.
QString propertiesText(const QString& path);

} // namespace ombrel
