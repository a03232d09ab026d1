/*
 * Splits a second count into hours, minutes and seconds and formats it in two ways; negative
 * counts show as zero.
 */
#include "mainwindow/commands/ElapsedTime.h"

namespace ombrel {
namespace {

struct Parts {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
};

Parts split(qint64 seconds) {
    Parts p;
    // Negative input becomes 0. Example: 3725 s gives 62 min 5 s, then 1 h 2 min, shown as
    // "1:2:5".
    p.seconds = qMax<qint64>(seconds, 0);
    p.minutes = p.seconds / 60;
    p.seconds -= p.minutes * 60;
    p.hours = p.minutes / 60;
    p.minutes -= p.hours * 60;
    return p;
}

} // namespace

QString elapsedTimeText(qint64 seconds) {
    const Parts p = split(seconds);
    return QStringLiteral("%1:%2:%3").arg(p.hours).arg(p.minutes).arg(p.seconds);
}

QString elapsedClockText(qint64 seconds) {
    const Parts p = split(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(p.hours, 2, 10, QLatin1Char('0'))
        .arg(p.minutes, 2, 10, QLatin1Char('0'))
        .arg(p.seconds, 2, 10, QLatin1Char('0'));
}

} // namespace ombrel
