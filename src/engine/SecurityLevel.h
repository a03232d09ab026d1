#pragma once

#include <QString>
#include <QStringList>

namespace ombrel {

// The security level texts, shown verbatim by the level chooser.
namespace Level {
inline const QString Low = QStringLiteral("Low");
inline const QString Med = QStringLiteral("Med");
inline const QString High = QStringLiteral("High");
inline const QString HighPlus = QStringLiteral("High+");
inline const QString Uigh = QStringLiteral("Uigh");
inline const QString Vigh = QStringLiteral("Vigh");
} // namespace Level

// Password levels and key-file levels.
QStringList passwordLevels();
QStringList keyFileLevels();
bool isPasswordLevel(const QString& level);
bool isKeyFileLevel(const QString& level);

// How many parts of a file the level divides it into: 1 whole file, 2 first half,
// 3 first and last third. Unknown texts count as 1.
int coverageParts(const QString& level);

enum class MouseButton { Left, Right };

// The level chooser's step: next level for a click in password or key-file mode.
QString nextLevel(const QString& current, MouseButton button, bool keyFileMode);

} // namespace ombrel
