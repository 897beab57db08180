#include "message_queue/TextFunctions.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool is_space(unsigned char c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }

unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 0x20) : c; }

} // namespace

void TrimString(char* text) {
    if (!text) return;
    const size_t length = std::strlen(text);
    size_t first = 0;
    while (first < length && is_space(static_cast<unsigned char>(text[first]))) ++first;
    size_t end = length;
    while (end > first && is_space(static_cast<unsigned char>(text[end - 1]))) --end;
    std::memmove(text, text + first, end - first);
    text[end - first] = '\0';
}

int StringToLowerCase(char* text) {
    if (!text) return 0;
    int n = 0;
    for (; text[n]; ++n) text[n] = static_cast<char>(lower(static_cast<unsigned char>(text[n])));
    return n;
}

int StringTrimAndToLowerCase(char* text) {
    if (!text || !text[0]) return 0;
    const size_t length = std::strlen(text);
    unsigned char* s = reinterpret_cast<unsigned char*>(text);
    size_t read = 0, write = 0;
    while (read < length) {
        unsigned char c = s[read];
        if (c == 0xE3 && read + 2 < length && s[read + 1] == 0x80 && s[read + 2] == 0x80) {
            read += 3;  // ideographic space
            continue;
        }
        if (c == 0xEF && read + 2 < length) {
            const unsigned v = s[read + 1] * 256u + s[read + 2];
            if (v >= 0xBC81 && v <= 0xBD9E) {
                // Full-width forms: the low six bits of the last byte, in the row that the middle
                // byte selects, give the ASCII character of the same form.
                c = static_cast<unsigned char>(0x20 + (s[read + 2] & 0x3F) + ((s[read + 1] & 1) ? 0x40 : 0));
                read += 2;
            }
        }
        ++read;
        if (is_space(c)) continue;
        s[write++] = lower(c);
    }
    s[write] = '\0';
    return static_cast<int>(length);
}

int toint(const char* text, int* out) {
    if (!text || !out) return 1;
    const long long v = std::strtoll(text, nullptr, 0);
    if (v > INT_MAX) *out = INT_MAX;
    else if (v < INT_MIN) *out = INT_MIN;
    else *out = static_cast<int>(v);
    return 0;
}
