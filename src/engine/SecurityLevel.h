#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

namespace ombrel {

// How much of a file is covered and what the key is mixed with. Low covers the first half,
// Med the first and last third, the others the whole file. High+ reverses the password;
// with a key file, High mixes in the file's date, Uigh the machine and Vigh the key file's date.
enum class SecurityLevel { Low, Med, High, HighPlus, Uigh, Vigh };

// The text the level chooser shows and the settings and records hold.
QString levelText(SecurityLevel level);
// The level a text names; nothing for any other text.
std::optional<SecurityLevel> levelFromText(const QString& text);

// The security level texts, as levelText() gives them.
namespace Level {
inline const QString Low = QStringLiteral("Low");
inline const QString Med = QStringLiteral("Med");
inline const QString High = QStringLiteral("High");
inline const QString HighPlus = QStringLiteral("High+");
inline const QString Uigh = QStringLiteral("Uigh");
inline const QString Vigh = QStringLiteral("Vigh");
} // namespace Level

// Whether the key comes from a password or from a key file.
enum class KeyMode { Password, KeyFile };

// The levels of each mode, in the order a left click steps through them.
QList<SecurityLevel> levelsFor(KeyMode mode);
bool fitsMode(SecurityLevel level, KeyMode mode);

// High, Uigh and Vigh process a file without first asking about its type; the levels that
// leave part of a file as it was (and High+) ask.
bool raisesNoTypeQuestions(SecurityLevel level);

// How many parts of a file the level divides it into: 1 whole file, 2 first half,
// 3 first and last third.
int coverageParts(SecurityLevel level);

enum class MouseButton { Left, Right };

// The level chooser's step: the next level of the mode for a click. A level outside the
// mode's cycle steps to High.
SecurityLevel nextLevel(SecurityLevel current, MouseButton button, KeyMode mode);

// The same in texts, for callers that hold the level as its text. An unknown text counts as
// outside every cycle.
QStringList passwordLevels();
QStringList keyFileLevels();
bool isPasswordLevel(const QString& level);
bool isKeyFileLevel(const QString& level);
QString nextLevel(const QString& current, MouseButton button, KeyMode mode);

} // namespace ombrel
