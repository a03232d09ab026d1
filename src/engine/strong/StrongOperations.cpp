/*
 * Connects protect and restore requests to the strong writer and reader, and turns their outcomes
 * into OperationResult values. Protecting checks the extension, builds the secret, opens source
 * and output, and maps each WriteEnd to a status. Restoring goes through readInto, which opens the
 * source, refuses a bad header early, builds the secret and streams the decoded payload into a
 * DecodedSink. FileSink writes to a SafeOutputFile that is kept only through commit, and
 * MemorySink fills a SecureBytes. Sinks report why they stopped through a shared SinkStop, because
 * the reader returns only a ReadEnd.
 */
#include "engine/strong/StrongOperations.h"

#include <optional>

#include <QFile>
#include <QFileInfo>

#include "engine/BodyStream.h"
#include "engine/ExtensionTail.h"
#include "engine/Progress.h"
#include "engine/ProtectEngine.h"
#include "engine/Recognition.h"
#include "engine/RestoreEngine.h"
#include "engine/strong/StrongMessages.h"
#include "engine/strong/StrongReader.h"
#include "engine/strong/StrongSecret.h"
#include "engine/strong/StrongWriter.h"

namespace ombrel {

using namespace strong;

namespace {

OperationResult failed(const QString& error) {
    return withStatus(OperationStatus::Failed, error);
}

// InvalidFile marked as strong, used for every refusal that comes from the file's content rather
// than from the system.
OperationResult refused(const QString& message) {
    OperationResult result = withStatus(OperationStatus::InvalidFile, message);
    result.strongFormat = true;
    return result;
}

Status openSource(QFile& in, const QString& path) {
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Error{QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + in.errorString()};
    }
    return {};
}

// Why a sink stopped a read, as the operation's result.
struct SinkStop {
    // Empty when the sink did not stop the read. The sink's methods return only a bool, so this
    // field carries the reason out to unfinishedRead.
    std::optional<OperationResult> result;
};

class FileSink : public DecodedSink {
public:
    FileSink(const RestoreRequest& request, SinkStop& stop) : request_(request), stop_(stop) {}

    // Called once before any write; it sets out_ and device_, which write then uses. An unknown
    // extension gets the same text as a failed proof.
    bool start(const Contents& contents, std::uint64_t) override {
        contents_ = contents;
        if (!isValidExtension(contents.extension)) {
            stop_.result = refused(wrongKeyOrChangedText());
            return false;
        }
        // An absent chooser or an empty answer counts as a cancellation, and the result still
        // carries the extension.
        target_ = request_.chooseTarget ? request_.chooseTarget(contents.extension) : QString();
        if (target_.isEmpty()) {
            OperationResult cancelled = withStatus(OperationStatus::Cancelled);
            cancelled.extension = contents.extension;
            stop_.result = cancelled;
            return false;
        }
        out_.emplace(QFileInfo(target_).absolutePath());
        if (Status opened = out_->open(); !opened) {
            stop_.result = failed(opened.error());
            return false;
        }
        device_ = &tapped(request_.taps.sink, out_->device());
        return true;
    }

    bool write(const std::uint8_t* data, std::size_t size) override {
        if (Status written = writeFully(*device_, reinterpret_cast<const char*>(data),
                                        static_cast<qint64>(size), out_->outputName());
            !written) {
            stop_.result = failed(written.error());
            return false;
        }
        return true;
    }

    // Keeps the output under its name: the whole file has proved itself.
    OperationResult commit() {
        // Set only when the record's date is valid; otherwise the output keeps whatever time it
        // gets.
        if (contents_.modified.isValid()) {
            out_->setModificationTime(contents_.modified);
        }
        if (Status committed = out_->commit(target_, request_.existingTarget); !committed) {
            return failed(committed.error());
        }
        OperationResult result = withStatus(OperationStatus::Done);
        result.outputPath = target_;
        result.extension = contents_.extension;
        result.strongFormat = true;
        return result;
    }

private:
    // Held by reference, so the request and the SinkStop must outlive the sink, as they do in
    // restoreStrongFile.
    const RestoreRequest& request_;
    SinkStop& stop_;
    Contents contents_;
    QString target_;
    std::optional<SafeOutputFile> out_;
    QIODevice* device_ = nullptr;
};

class MemorySink : public DecodedSink {
public:
    MemorySink(SecureBytes& content, SinkStop& stop) : content_(content), stop_(stop) {}

    // Sizes the buffer to the announced data size up front, and each write then copies in at
    // filled_ without growing it.
    bool start(const Contents& contents, std::uint64_t dataSize) override {
        if (!isValidExtension(contents.extension)) {
            stop_.result = refused(wrongKeyOrChangedText());
            return false;
        }
        extension_ = contents.extension;
        content_.resize(static_cast<std::size_t>(dataSize));
        return true;
    }

    bool write(const std::uint8_t* data, std::size_t size) override {
        std::copy_n(data, size, content_.data() + filled_);
        filled_ += size;
        return true;
    }

    const QString& extension() const { return extension_; }

private:
    SecureBytes& content_;
    SinkStop& stop_;
    QString extension_;
    std::size_t filled_ = 0;
};

// The result of a read that did not prove the whole file.
OperationResult unfinishedRead(ReadEnd end, const SinkStop& stop, const RestoreRequest& request,
                               const ProgressTracker& tracker) {
    // Done has no result of its own here and falls through to the generic read failure at the end,
    // as would any other value.
    switch (end) {
    case ReadEnd::Done:
        break;
    case ReadEnd::Stopped:
        return stoppedResult(tracker);
    case ReadEnd::SinkStopped:
        // Falls back to a generic save error when the sink stopped without recording why.
        return stop.result.value_or(failed(QStringLiteral("Cannot save ") + request.source.path));
    case ReadEnd::Incomplete:
        return refused(incompleteText());
    // A missing magic is reported with the same text as a failed proof.
    case ReadEnd::NotStrong:
    case ReadEnd::WrongKeyOrChanged:
        return refused(wrongKeyOrChangedText());
    case ReadEnd::UnknownVersion:
        return refused(unknownVersionText());
    case ReadEnd::KdfRefused:
        return refused(kdfRefusedText());
    case ReadEnd::NoKeys:
        return failed(noKeysText());
    case ReadEnd::ReadFailed:
        return failed(QStringLiteral("Cannot read ") + request.source.path +
                      QStringLiteral(": it changed or became unreadable"));
    }
    return failed(QStringLiteral("Cannot read ") + request.source.path);
}

// What the header alone says against the file, before the key file is read or a key derived.
std::optional<ReadEnd> refusedByHeader(const QString& path) {
    QFile file(path);
    HeaderBytes bytes{};
    // Reads up to the 90 header bytes on a handle of its own. A shorter read is passed on with its
    // count, so parseHeader judges it.
    const qint64 got = file.open(QIODevice::ReadOnly) ? file.read(reinterpret_cast<char*>(bytes.data()),
                                                                  static_cast<qint64>(bytes.size()))
                                                      : -1;
    if (got < 0) {
        return std::nullopt; // the read proper reports it
    }
    const ReadEnd end =
        headerEnd(parseHeader(bytes.data(), static_cast<std::size_t>(got), KdfLimits{}).check);
    // Only a header that passes every check lets the read go on to the secret.
    return end == ReadEnd::Done ? std::nullopt : std::optional<ReadEnd>(end);
}

// Opens the file, builds the secret and reads into the sink.
ReadEnd readInto(const RestoreRequest& request, DecodedSink& sink, ProgressTracker& tracker,
                 std::optional<OperationResult>& early) {
    QFile in(request.source.path);
    // early is filled only together with ReadFailed, so callers look at it before the ReadEnd.
    if (Status opened = openSource(in, request.source.path); !opened) {
        early = failed(opened.error());
        return ReadEnd::ReadFailed;
    }
    if (const std::optional<ReadEnd> headerEnd = refusedByHeader(request.source.path)) {
        return *headerEnd;
    }
    Result<LockedBytes> secret = strongSecret(request.key, SecretUse::Open, tracker);
    // A secret that cannot be built becomes a plain failure through early, not a refusal of the
    // file.
    if (!secret.ok()) {
        early = failed(secret.error());
        return ReadEnd::ReadFailed;
    }
    tracker.show(0);
    // Uses the same default limits as the header pre-check, so both judge the cost alike.
    return readStrongFile(tapped(request.taps.source, in), request.source.size, secret.value(), KdfLimits{},
                          sink, tracker);
}

} // namespace

bool isStrongFile(const QString& path) {
    // The extension alone is enough. Otherwise the first 8 bytes must be the magic, and a file
    // that cannot be opened or is shorter than 8 bytes counts as not strong.
    if (extensionOfPath(path) == strongExtension()) {
        return true;
    }
    QFile file(path);
    std::array<std::uint8_t, kMagic.size()> start{};
    return file.open(QIODevice::ReadOnly) &&
           file.read(reinterpret_cast<char*>(start.data()), static_cast<qint64>(start.size())) ==
               static_cast<qint64>(start.size()) &&
           startsWithMagic(start.data(), start.size());
}

OperationResult writeStrongProtectedFile(const ProtectRequest& request, SafeOutputFile& out,
                                         ProgressTracker& tracker) {
    const SourceFile& source = request.source;
    // The extension is checked first, so an unkeepable one fails before the secret is asked for or
    // any file is opened.
    if (!isValidExtension(source.extension)) {
        return failed(unkeepableExtensionText(source.extension));
    }
    Result<LockedBytes> secret = strongSecret(request.key, SecretUse::Seal, tracker);
    if (!secret.ok()) {
        return failed(secret.error());
    }
    QFile in;
    if (Status opened = openSourceBytes(source, in); !opened) {
        return failed(opened.error());
    }
    if (Status opened = out.open(); !opened) {
        return failed(opened.error());
    }
    Contents contents;
    contents.name = fileNameOfPath(source.path);
    contents.extension = source.extension;
    contents.modified = sourceModificationTime(source);
    QIODevice& sink = tapped(request.taps.sink, out.device());
    tracker.show(0);
    switch (writeStrongFile(tapped(request.taps.source, in), source.size, contents, secret.value(),
                            request.strongCost, sink, tracker)) {
    case WriteEnd::Done:
        // Nothing here commits out or sets outputPath.
        return withStatus(OperationStatus::Done);
    case WriteEnd::Stopped:
        return stoppedResult(tracker);
    case WriteEnd::ReadFailed:
        return failed(QStringLiteral("Cannot read ") + source.path +
                      QStringLiteral(": it changed or became unreadable"));
    case WriteEnd::WriteFailed:
        return failed(QStringLiteral("Cannot write ") + out.outputName() + QStringLiteral(": ") +
                      sink.errorString());
    // NoKeys, and any value not listed, falls through to the key failure below.
    case WriteEnd::NoKeys:
        break;
    }
    return failed(noKeysText());
}

OperationResult restoreStrongFile(const RestoreRequest& request, ProgressTracker& tracker) {
    SinkStop stop;
    FileSink sink(request, stop);
    std::optional<OperationResult> early;
    const ReadEnd end = readInto(request, sink, tracker, early);
    // A failure before the read, such as an unreadable source or secret, takes priority over the
    // ReadEnd.
    if (early) {
        return *early;
    }
    if (end != ReadEnd::Done) {
        return unfinishedRead(end, stop, request, tracker); // the sink's output goes with it
    }
    // Only a read that ended Done keeps the output.
    return sink.commit();
}

OperationResult restoreStrongIntoMemory(const RestoreRequest& request, ProgressTracker& tracker,
                                        SecureBytes& content) {
    SinkStop stop;
    MemorySink sink(content, stop);
    std::optional<OperationResult> early;
    const ReadEnd end = readInto(request, sink, tracker, early);
    if (early || end != ReadEnd::Done) {
        // On every failure path, any plaintext already copied into content is released.
        content.release();
        return early ? *early : unfinishedRead(end, stop, request, tracker);
    }
    // No outputPath is set, because the content stays in the caller's buffer.
    OperationResult result = withStatus(OperationStatus::Done);
    result.extension = sink.extension();
    result.strongFormat = true;
    return result;
}

} // namespace ombrel
