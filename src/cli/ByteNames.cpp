/*
 * Turns a command-line argument into a usable path. When its bytes survive decoding and encoding
 * unchanged, or it names nothing, the decoded text is used. Otherwise a symbolic link to it is
 * made in a temporary folder, created on first need and kept by a static LinkFolder until exit.
 */
#include "cli/ByteNames.h"

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ombrel::cli {
namespace {

// The run's folder of links, removed (links only, never what they point at) at exit.
class LinkFolder {
public:
    QString linkTo(const QByteArray& target) {
        if (!folder_) {
            folder_ =
                std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ombrel-names-XXXXXX"));
        }
        if (!folder_->isValid()) {
            return {};
        }
        // One sub-folder per link keeps each one's own name, whatever the others are called.
        const QString holder = folder_->path() + QLatin1Char('/') + QString::number(count_++);
        QString name = QFile::decodeName(target.mid(target.lastIndexOf('/') + 1));
        if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) {
            name = QStringLiteral("file");
        }
        const QString link = holder + QLatin1Char('/') + name;
        // The link lives in another folder, and a relative target would resolve from the link's
        // own folder, so a relative argument is joined to the current folder first.
        const QByteArray absolute = target.startsWith('/') ? target : currentFolder() + '/' + target;
        if (!QDir().mkdir(holder) ||
            ::symlink(absolute.constData(), QFile::encodeName(link).constData()) != 0) {
            return {};
        }
        return link;
    }

private:
    static QByteArray currentFolder() {
        QByteArray folder(4096, '\0');
        // If the current folder cannot be read, "." is used, which leaves the target relative.
        return ::getcwd(folder.data(), static_cast<size_t>(folder.size())) != nullptr
                   ? QByteArray(folder.constData())
                   : QByteArray(".");
    }

    std::unique_ptr<QTemporaryDir> folder_;
    int count_ = 0;
};

} // namespace

QString argumentPath(const char* argument) {
    const QByteArray bytes(argument);
    const QString text = QFile::decodeName(bytes);
    struct stat info {};
    if (QFile::encodeName(text) == bytes || ::stat(argument, &info) != 0) {
        return text;
    }
    static LinkFolder links;
    // An empty result, from an invalid temporary folder or a failed mkdir or symlink, falls back
    // to the decoded text.
    const QString link = links.linkTo(bytes);
    return link.isEmpty() ? text : link;
}

} // namespace ombrel::cli
