#pragma once

#include <optional>

#include "cli/Command.h"
#include "engine/EncodingKey.h"

namespace ombrel::cli {

struct CliSession;
class TerminalProgress;

// What protect and restore share: the key options (--level, --key-file, --key-length,
// --share), the password from standard input, the folders, store and settings of the
// program folder, and the run over the files between the status log's header and
// "----- Done -----".
class ProtectedFileCommand : public Command {
public:
    ~ProtectedFileCommand() override;

    QString usageNotes() const override;
    int run(CliIo& io) final;

protected:
    ProtectedFileCommand(QString name, QString description);

    QList<QCommandLineOption> options() const override;
    void describeArguments(QCommandLineParser& parser) const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    std::optional<int> prepareInput(CliIo& io) final;

    // One file's work; false when it failed.
    virtual bool processFile(CliSession& session, const QString& path, CliIo& io,
                             TerminalProgress& progress) = 0;

    const QStringList& files() const { return files_; }

private:
    void chooseLevel(CliSession& session, CliIo& io, const QString& storedLevel) const;

    std::optional<QString> level_;
    std::optional<qint64> keyLength_;
    QString keyFile_;
    bool share_ = false;
    QStringList files_;
    KeyRequest key_; // the key file or password; the level and share text come with the session
};

} // namespace ombrel::cli
