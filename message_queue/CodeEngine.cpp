#include "message_queue/CodeEngine.h"

#include <cstring>

int CCodeEngine::encode_string(char** cursor, const char* text, short max) {
    if (!cursor || !*cursor || !text || max < 1) return 0;
    const size_t n = strnlen(text, static_cast<size_t>(max));
    encode_int16(cursor, static_cast<unsigned short>(n));
    std::memcpy(*cursor, text, n);
    *cursor += n;
    return static_cast<int>(2 + n);
}

int CCodeEngine::decode_string(char** cursor, char* out, short max) {
    if (!cursor || !*cursor || !out || max < 1) return 0;
    unsigned short raw = 0;
    decode_int16(cursor, &raw);
    const short stored = static_cast<short>(raw);
    if (stored <= 0) {
        out[0] = '\0';
        return 2;
    }
    const size_t room = static_cast<size_t>(stored < max ? stored : max);
    const size_t n = strnlen(*cursor, room);
    std::memcpy(out, *cursor, n);
    out[n] = '\0';
    out[room] = '\0';
    // The whole stored text is skipped, also when it was cut to `max`.
    *cursor += stored;
    return 2 + stored;
}

int CCodeEngine::encode_memory(char** cursor, const char* data, int length) {
    if (!cursor || !*cursor || !data || length < 1) return 0;
    std::memcpy(*cursor, data, static_cast<size_t>(length));
    *cursor += length;
    return length;
}

int CCodeEngine::decode_memory(char** cursor, char* out, int length) {
    if (!cursor || !*cursor || !out || length < 1) return 0;
    std::memcpy(out, *cursor, static_cast<size_t>(length));
    *cursor += length;
    return length;
}
