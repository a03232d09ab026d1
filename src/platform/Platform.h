#pragma once

namespace ombrel {

class Ui;
class Shell;
class Sounds;
class Clock;

// The platform services a window needs; production and tests hand in their own.
struct Platform {
    Ui& ui;
    Shell& shell;
    Sounds& sounds;
    Clock& clock;
};

} // namespace ombrel
