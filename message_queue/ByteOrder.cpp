/*
 * Reverses bytes with compiler built-ins on unsigned values, so the sign bit moves like any other:
 * 0x0102 becomes 0x0201.
 */
#include "message_queue/ByteOrder.h"

#include <cstdint>

short BigtoLittle16(short value) {
    return static_cast<short>(__builtin_bswap16(static_cast<uint16_t>(value)));
}

int BigtoLittle32(int value) {
    return static_cast<int>(__builtin_bswap32(static_cast<uint32_t>(value)));
}

long long BigtoLittle64(long long value) {
    return static_cast<long long>(__builtin_bswap64(static_cast<uint64_t>(value)));
}
