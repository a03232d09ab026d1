#include "settings/TextItems.h"

#include <QFile>
#include <QSaveFile>

#include "platform/CharacterCodes.h"

namespace ombrel {
namespace {

void splitFields(const QString& line, QStringList& items) {
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',') && !quoted) {
            items << (fieldWasQuoted ? field : field.trimmed());
            field.clear();
            fieldWasQuoted = false;
        } else {
            field += c;
        }
    }
    items << (fieldWasQuoted ? field : field.trimmed());
}

} // namespace

QStringList readTextItems(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList items;
    const QString text = fromCharacterCodes(in.readAll());
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // the final line end
    }
    for (const QString& line : lines) {
        splitFields(line, items);
    }
    return items;
}

namespace {

Error cannotWrite(const QString& path, const QFileDevice& file) {
    return Error{QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString()};
}

} // namespace

Status writeTextLines(const QString& path, const QStringList& lines) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return cannotWrite(path, out);
    }
    for (const QString& line : lines) {
        out.write(toCharacterCodes(line) + "\r\n");
    }
    if (!out.commit()) {
        return cannotWrite(path, out);
    }
    return {};
}

Status appendTextLine(const QString& path, const QString& line) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return cannotWrite(path, out);
    }
    const QByteArray bytes = toCharacterCodes(line) + "\r\n";
    const bool written = out.write(bytes) == bytes.size();
    if (!out.flush() || !written) {
        return cannotWrite(path, out);
    }
    return {};
}

} // namespace ombrel
