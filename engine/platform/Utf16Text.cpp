/*
 * Converts text between UTF-8 and UTF-16 through single code points: each loop decodes one
 * character from its input and hands it to the append helper of the other encoding. Malformed
 * input never stops a conversion; it puts U+FFFD in the output and decoding goes on. The helpers
 * check nothing, so the loops must pass them only code points up to U+10FFFF that are not
 * surrogates.
 */
#include "engine/platform/Utf16Text.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above the BMP, the 20 bits left after the subtraction are split in two halves: U+1F600 leaves
// 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes (four bytes give two
    // units).
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Continuation bytes to follow, and the range the first of them must lie in: the narrower
        // ranges rule out overlong forms, surrogates and values above U+10FFFF.
        int more = 0;
        uint8_t low = 0x80, high = 0xBF;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A stray continuation byte, or a lead that could only start an overlong form or a
            // value past U+10FFFF, is replaced alone.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < more; ++k, ++next) {
            if (next >= text.size()) {
                complete = false;
                break;
            }
            const auto byte = static_cast<uint8_t>(text[next]);
            if (byte < low || byte > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (byte & 0x3F);
            // The narrowed range applies to the first continuation byte only; later ones may be
            // anything from 0x80 to 0xBF.
            low = 0x80;
            high = 0xBF;
        }
        // A broken sequence is replaced as far as it went; the byte that broke it starts anew.
        appendUtf16(out, complete ? code : kReplacement);
        // E2 82 41 gives one U+FFFD, then "A", since `next` still points at 41. It is at least i +
        // 1, so the loop always advances.
        i = next;
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view units) {
    std::string out;
    // Only a starting size: a single unit can need three bytes, so the string may grow.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        char32_t code = unit;
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // The reverse of the split in appendUtf16; the extra increment skips the low half
            // already used.
            code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            code = kReplacement;
        }
        appendUtf8(out, code);
    }
    return out;
}

} // namespace engine
