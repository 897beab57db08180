#pragma once

#include <string>

// What became of the boot script, for whoever ends the run: the desktop host exits 1 when it
// failed. The game itself goes on as before: the splash scene ignores the result.
namespace vorlap {

// The splash scene, after running the boot script `path` (`ran`: runScript's result). A failure
// for a file that is missing or cannot be read, which the loader does not log, is told in one
// line naming the file; compile errors and exceptions the script host has reported already. A
// script stopped because the run is ending has not failed.
void noteBootScriptRun(const std::string& path, bool ran);

// True once the boot script was missing or unreadable, did not compile, or threw.
bool bootScriptFailed();

} // namespace vorlap
