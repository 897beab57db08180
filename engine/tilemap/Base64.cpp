/*
 * Decodes base64 through a table built at compile time, which turns each byte into a six-bit value
 * or one of three marks. Four characters fill a 24-bit group, which is then written out as up to
 * three bytes.
 */
#include "engine/tilemap/Base64.h"

#include <array>

namespace engine {

namespace {

// The marks lie above 63, so they cannot be mistaken for a decoded value.
constexpr uint8_t kInvalid = 0xFF;
constexpr uint8_t kPadding = 0xFE;
constexpr uint8_t kSpace = 0xFD;

constexpr std::array<uint8_t, 256> makeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(alphabet[i])] = i;
    table['='] = kPadding;
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<uint8_t>(c)] = kSpace;
    return table;
}

constexpr std::array<uint8_t, 256> kTable = makeTable();

} // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (char c : text) {
        const uint8_t value = kTable[static_cast<uint8_t>(c)];
        if (value == kSpace) continue;
        if (value == kInvalid) return false;
        if (value == kPadding) {
            // Padding only completes the last group, after at least two characters of it.
            if (inGroup < 2) return false;
            ++padding;
            // Padding shifts in zero bits to keep the bytes in place: "TQ==" gives 19 and 16, the
            // group 0x4D0000 and the single byte 0x4D.
            group <<= 6;
        } else {
            if (padding > 0) return false;
            group = (group << 6) | value;
        }
        if (++inGroup == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2) out.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<uint8_t>(group));
            group = 0;
            inGroup = 0;
            if (padding > 0) padding = -1; // nothing may follow a padded group
        } else if (padding < 0) {
            return false;
        }
    }
    // One to three leftover characters fail; empty text succeeds with no bytes.
    return inGroup == 0;
}

} // namespace engine
