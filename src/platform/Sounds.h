#pragma once

namespace ombrel {

// The four short sounds that acknowledge clicks, toggles, deletions and finished work.
enum class Sound { Done, Button, Toggle, Delete };

class Sounds {
public:
    virtual ~Sounds() = default;
    // Returns when the sound has played; at once on a machine without audio.
    virtual void play(Sound sound) = 0;
};

} // namespace ombrel
