#include "viewers/ThumbnailDecoder.h"

#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <QImageReader>

#include "platform/Handoff.h"
#include "viewers/PictureDecode.h"

namespace ombrel {

struct ThumbnailDecoder::Shared {
    struct Job {
        quint64 id;
        QString path;
        ThumbnailScale scale;
    };

    // The thread's loop: the newest job waiting, until none is left.
    void run(ThumbnailDecoder* decoder) {
        for (;;) {
            Job job;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!waiting) {
                    threadRunning = false;
                    return;
                }
                job = std::move(*waiting);
                waiting.reset();
            }
            ThumbnailPicture picture = decodeThumbnail(job.path, job.scale);
            handoff->post([decoder, id = job.id, path = job.path, picture = std::move(picture)] {
                if (id == decoder->newest_) {
                    Q_EMIT decoder->decoded(path, picture);
                }
            });
        }
    }

    std::shared_ptr<Handoff> handoff;
    std::mutex mutex;
    std::optional<Job> waiting;
    bool threadRunning = false;
};

ThumbnailDecoder::ThumbnailDecoder(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->handoff = Handoff::to(this);
    // Set here, on the window's thread, before any decode reads it.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
}

ThumbnailDecoder::~ThumbnailDecoder() {
    // A decode under way finishes on its thread and hands its result to nobody.
    shared_->handoff->cut();
}

void ThumbnailDecoder::request(const QString& path, const ThumbnailScale& scale) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->waiting = Shared::Job{++newest_, path, scale};
    if (shared_->threadRunning) {
        return; // the running thread takes it next
    }
    try {
        // Detached: a picture on a disk that hangs must not hold up the program's end.
        std::thread([shared = shared_, decoder = this] { shared->run(decoder); }).detach();
        shared_->threadRunning = true;
    } catch (const std::system_error&) {
        shared_->waiting.reset(); // no preview, as for a picture that cannot be read
    }
}

} // namespace ombrel
