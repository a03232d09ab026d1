#pragma once

namespace ombrel {

class Ui;
class Shell;
class Sounds;

// The platform services a window needs; production and tests hand in their own.
struct Platform {
    Ui& ui;
    Shell& shell;
    Sounds& sounds;
};

} // namespace ombrel
