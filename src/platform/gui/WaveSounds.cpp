#include "platform/gui/WaveSounds.h"

#include <functional>

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace ombrel {
namespace {

constexpr int kMarginMs = 250;
constexpr int kLoadLimitMs = 1000;

// Playing time of a canonical PCM wave file, from its byte rate and size.
int waveLengthMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray header = file.read(44);
    if (header.size() < 44 || !header.startsWith("RIFF")) {
        return 0;
    }
    const quint32 byteRate = qFromLittleEndian<quint32>(header.constData() + 28);
    if (byteRate == 0) {
        return 0;
    }
    return static_cast<int>((file.size() - 44) * 1000 / byteRate);
}

// Runs a local event loop until the condition holds or the time is up.
template <typename Signal>
void waitFor(QSoundEffect* effect, Signal signal, const std::function<bool()>& done, int limitMs) {
    if (done()) {
        return;
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(effect, signal, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    limit.start(limitMs);
    // Clicks wait until the sound has ended: no command may start inside another.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WaveSounds::WaveSounds(std::map<Sound, QString> files) : files_(std::move(files)) {}

WaveSounds::~WaveSounds() = default;

void WaveSounds::play(Sound sound) {
    // Without an audio device the effect reports Ready but never ends: stay silent instead.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    const auto file = files_.find(sound);
    if (file == files_.end() || !QFile::exists(file->second)) {
        return;
    }
    auto& effect = effects_[sound];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file->second));
    }
    QSoundEffect* e = effect.get();
    waitFor(
        e, &QSoundEffect::statusChanged, [e] { return e->status() != QSoundEffect::Loading; }, kLoadLimitMs);
    if (e->status() != QSoundEffect::Ready) {
        return;
    }
    e->play();
    bool started = false;
    waitFor(
        e, &QSoundEffect::playingChanged,
        [e, &started] {
            started = started || e->isPlaying();
            return started && !e->isPlaying();
        },
        waveLengthMs(file->second) + kMarginMs);
}

} // namespace ombrel
