/*
 * Turns the stored "top,left" text of the info box into two twips numbers and back again.
 */
#include "mainwindow/infobox/InfoBoxPosition.h"

#include <QRegularExpression>

namespace ombrel {
namespace {

int leadingNumber(const QString& text) {
    // The number may carry a sign and a fraction and is rounded: " 12.6px" gives 13, and a text
    // with no digits gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d+"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? qRound(match.captured().trimmed().toDouble()) : 0;
}

} // namespace

InfoBoxPosition parseInfoBoxPosition(const QString& stored) {
    // The comma is looked for from the second character on.
    const qsizetype comma = stored.indexOf(QLatin1Char(','), 1);
    if (comma < 0) {
        return {};
    }
    return {leadingNumber(stored.left(comma)), leadingNumber(stored.mid(comma + 1))};
}

QString infoBoxPositionText(const InfoBoxPosition& position) {
    return QString::number(position.top) + QLatin1Char(',') + QString::number(position.left);
}

} // namespace ombrel
