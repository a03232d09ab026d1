/*
 * Maps security levels to and from their display texts through one table, and gives each key mode
 * its ordered cycle of levels. The level chooser steps through these cycles, and the membership
 * checks test against them. The text-based functions first parse the text into a level and fall
 * back to High when it names none, so they reuse the enum logic.
 */
#include "engine/SecurityLevel.h"

#include <array>
#include <utility>

namespace ombrel {
namespace {

// Holds pointers to the Level texts rather than copies; lookups in both directions scan these six
// pairs in order and stop at the first match.
const std::array<std::pair<SecurityLevel, const QString*>, 6> kTexts{{
    {SecurityLevel::Low, &Level::Low},
    {SecurityLevel::Med, &Level::Med},
    {SecurityLevel::High, &Level::High},
    {SecurityLevel::HighPlus, &Level::HighPlus},
    {SecurityLevel::Uigh, &Level::Uigh},
    {SecurityLevel::Vigh, &Level::Vigh},
}};

QStringList textsOf(const QList<SecurityLevel>& levels) {
    QStringList texts;
    for (const SecurityLevel level : levels) {
        texts << levelText(level);
    }
    return texts;
}

} // namespace

QString levelText(SecurityLevel level) {
    for (const auto& [known, text] : kTexts) {
        if (known == level) {
            return *text;
        }
    }
    // Reached only for a level missing from the table.
    return Level::High;
}

std::optional<SecurityLevel> levelFromText(const QString& text) {
    for (const auto& [level, known] : kTexts) {
        if (*known == text) {
            return level;
        }
    }
    return std::nullopt;
}

QList<SecurityLevel> levelsFor(KeyMode mode) {
    if (mode == KeyMode::KeyFile) {
        // Key-file cycle order is High, Vigh, Uigh, so a left click from High gives Vigh and one
        // from Uigh wraps back to High.
        return {SecurityLevel::High, SecurityLevel::Vigh, SecurityLevel::Uigh};
    }
    return {SecurityLevel::Low, SecurityLevel::Med, SecurityLevel::High, SecurityLevel::HighPlus};
}

bool fitsMode(SecurityLevel level, KeyMode mode) {
    return levelsFor(mode).contains(level);
}

bool raisesNoTypeQuestions(SecurityLevel level) {
    return level == SecurityLevel::High || level == SecurityLevel::Uigh || level == SecurityLevel::Vigh;
}

int coverageParts(SecurityLevel level) {
    switch (level) {
    case SecurityLevel::Low:
        return 2;
    case SecurityLevel::Med:
        return 3;
    default:
        return 1;
    }
}

SecurityLevel nextLevel(SecurityLevel current, MouseButton button, KeyMode mode) {
    // Each cycle lists the levels in left-click order; a right click walks it backwards.
    const QList<SecurityLevel> cycle = levelsFor(mode);
    // indexOf gives -1 when the level is not in this mode's cycle, for example Low in key-file
    // mode.
    const qsizetype index = cycle.indexOf(current);
    if (index < 0) {
        return SecurityLevel::High;
    }
    const qsizetype n = cycle.size();
    // Adding n before subtracting keeps the index non-negative: with n = 4 and index 0, a right
    // click gives (0 + 4 - 1) % 4 = 3, HighPlus.
    return cycle.at(button == MouseButton::Left ? (index + 1) % n : (index + n - 1) % n);
}

QStringList passwordLevels() {
    return textsOf(levelsFor(KeyMode::Password));
}

QStringList keyFileLevels() {
    return textsOf(levelsFor(KeyMode::KeyFile));
}

bool isPasswordLevel(const QString& level) {
    const auto known = levelFromText(level);
    return known && fitsMode(*known, KeyMode::Password);
}

bool isKeyFileLevel(const QString& level) {
    const auto known = levelFromText(level);
    return known && fitsMode(*known, KeyMode::KeyFile);
}

QString nextLevel(const QString& current, MouseButton button, KeyMode mode) {
    const auto known = levelFromText(current);
    // An unknown text goes straight to High without consulting the cycle.
    return levelText(known ? nextLevel(*known, button, mode) : SecurityLevel::High);
}

} // namespace ombrel
