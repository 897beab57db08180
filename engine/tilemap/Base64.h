#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64 (A-Z a-z 0-9 + /, "=" padding) into `out`. Whitespace anywhere is
// skipped, as map files wrap their data. False for any other character, for padding anywhere
// but the end, or for a length that is no whole number of groups; `out` is then unspecified.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

} // namespace engine
