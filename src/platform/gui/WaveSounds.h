#pragma once

#include <map>
#include <memory>

#include <QString>

#include "platform/Sounds.h"

class QSoundEffect;

namespace ombrel {

// Plays the shipped wave files through Qt Multimedia and waits until each has ended.
class WaveSounds : public Sounds {
public:
    // files: the full path of each sound's wave file.
    explicit WaveSounds(std::map<Sound, QString> files);
    ~WaveSounds() override;

    void play(Sound sound) override;

private:
    std::map<Sound, QString> files_;
    std::map<Sound, std::unique_ptr<QSoundEffect>> effects_;
};

} // namespace ombrel
