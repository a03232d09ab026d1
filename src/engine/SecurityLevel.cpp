#include "engine/SecurityLevel.h"

namespace ombrel {

QStringList passwordLevels() {
    return {Level::Low, Level::Med, Level::High, Level::HighPlus};
}

QStringList keyFileLevels() {
    return {Level::High, Level::Vigh, Level::Uigh};
}

bool isPasswordLevel(const QString& level) {
    return passwordLevels().contains(level);
}

bool isKeyFileLevel(const QString& level) {
    return keyFileLevels().contains(level);
}

int coverageParts(const QString& level) {
    if (level == Level::Med) {
        return 3;
    }
    if (level == Level::Low) {
        return 2;
    }
    return 1;
}

QString nextLevel(const QString& current, MouseButton button, bool keyFileMode) {
    const bool left = button == MouseButton::Left;
    // Each cycle lists the levels in left-click order; a right click walks it backwards.
    const QStringList cycle = keyFileMode ? keyFileLevels() : passwordLevels();
    const qsizetype index = cycle.indexOf(current);
    if (index < 0) {
        return Level::High;
    }
    const qsizetype n = cycle.size();
    return cycle.at(left ? (index + 1) % n : (index + n - 1) % n);
}

} // namespace ombrel
