#pragma once

#include <QString>

namespace ombrel {

// A text that stays the same for one installation of the system and differs between
// installations: the machine id the system keeps for that purpose. Empty when none is found.
QString machineIdentity();

} // namespace ombrel
