#pragma once

// What the fuzz targets share: a scratch folder for the files a reader takes by path, the split of
// one input into several files, and a check that stops the run when a property does not hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder of the process's own under the temporary folder, made on first use and removed with
// everything in it when the process exits. Ends with "/".
const std::string& scratchFolder();

// Writes `bytes` to `path` (replacing the file); the run stops when it cannot.
void writeFile(const std::string& path, std::string_view bytes);

// The parts of `data` between occurrences of `marker`, at most `maxParts` (the last part keeps
// any further markers).
std::vector<std::string_view> splitInput(const uint8_t* data, std::size_t size, std::string_view marker,
                                         std::size_t maxParts);

// Reports `what` with the place it was checked and aborts, so that libFuzzer saves the input.
[[noreturn]] void checkFailed(const char* what, const char* file, int line);

} // namespace fuzz

// A property of the reader that must hold for every input.
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::checkFailed(#condition, __FILE__, __LINE__))
