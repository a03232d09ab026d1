#include "mainwindow/TargetCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Ui.h"

namespace ombrel {

bool mayWriteTarget(Ui& ui, const QString& target, bool confirmReplace) {
    if (!QFileInfo::exists(target)) {
        return true;
    }
    if (!confirmReplace) {
        return false;
    }
    return ui.question(QString(),
                       QStringLiteral("A file named ") + target + QStringLiteral(" already exists.\n") +
                           QStringLiteral("Do you want to replace it?"),
                       Buttons::YesNo) == Answer::Yes;
}

bool copyReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    constexpr qint64 kBlock = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFile::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

} // namespace ombrel
