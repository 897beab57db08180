#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Puts `size` bytes at `path` whole, so that a reader, a crash and a power cut all find either
// the old file or the new one: the bytes go to a temporary file beside `path` whose name belongs
// to this process and this call alone, which is synced, renamed over `path`, and the folder is
// synced so that the rename itself is on the disk.
//
// False, with `fault` saying which step failed and why, when any step fails. Up to the rename the
// file at `path` is untouched and the temporary file is removed. When only the folder's sync
// fails, `path` already holds the new bytes but the rename may not survive a power cut; the call
// still answers false, so the caller does not count the save as durable.
bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& fault);

} // namespace engine
