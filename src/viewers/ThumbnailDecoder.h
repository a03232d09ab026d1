#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "viewers/ThumbnailDecode.h"

namespace ombrel {

// Decodes previews on a thread of its own, so that a large picture, or one on a slow disk,
// never holds up the window. Only the newest request counts: a newer one replaces one not yet
// begun, and older results are dropped. Results for a decoder that is gone go nowhere.
class ThumbnailDecoder : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailDecoder(QObject* parent = nullptr);
    ~ThumbnailDecoder() override;

    void request(const QString& path, const ThumbnailScale& scale);

Q_SIGNALS:
    // The newest request's preview, on the window's thread.
    void decoded(const QString& path, const ombrel::ThumbnailPicture& picture);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    quint64 newest_ = 0;
};

} // namespace ombrel
