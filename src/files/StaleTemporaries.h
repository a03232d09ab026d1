#pragma once

namespace ombrel {

class ProgramFolders;

// Removes the temporary outputs that runs killed part-way left in Data, UData and temp.
// A file that a live run is still writing is locked by it and stays. Returns how many went.
int removeStaleTemporaries(const ProgramFolders& folders);

} // namespace ombrel
