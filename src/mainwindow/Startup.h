#pragma once

namespace ombrel {

class ProgramFolders;
class SettingsStore;
class Ui;

// What happens before the About screen: the clean-shutdown marker is reset, a very first
// run gets the default settings, and the working folders are made. False when the defaults
// could not be written (the box has been shown; the program ends).
bool prepareStart(SettingsStore& store, const ProgramFolders& folders, Ui& ui);

} // namespace ombrel
