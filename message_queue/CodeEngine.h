#pragma once

#include <cstdint>

// The field codec of the library's wire format. Each function writes or reads one field at the
// address a cursor holds and moves the cursor past it; the result is the number of bytes written
// or read, and 0 means nothing was done (a null cursor, a null address in it, a null output or
// text, or a length below 1) with the cursor left where it was.
//
// Integers are little-endian on the wire whatever the host. A string is a signed 16-bit length n,
// then n bytes of text without a terminator; memory is raw bytes without a length.
//
// Neither side tests capacity: an encoder's caller supplies room for the field (2 + max for a
// string), and a decoder's caller supplies input that holds the whole field (for a string, the
// 2 + n bytes its stored length announces).
class CCodeEngine {
public:
    static int encode_int8(char** cursor, unsigned char value) {
        if (!cursor || !*cursor) return 0;
        store(cursor, value, 1);
        return 1;
    }
    static int decode_int8(char** cursor, unsigned char* out) {
        if (!cursor || !*cursor || !out) return 0;
        *out = static_cast<unsigned char>(load(cursor, 1));
        return 1;
    }
    static int encode_int16(char** cursor, unsigned short value) {
        if (!cursor || !*cursor) return 0;
        store(cursor, value, 2);
        return 2;
    }
    static int decode_int16(char** cursor, unsigned short* out) {
        if (!cursor || !*cursor || !out) return 0;
        *out = static_cast<unsigned short>(load(cursor, 2));
        return 2;
    }
    static int encode_int32(char** cursor, unsigned int value) {
        if (!cursor || !*cursor) return 0;
        store(cursor, value, 4);
        return 4;
    }
    static int decode_int32(char** cursor, unsigned int* out) {
        if (!cursor || !*cursor || !out) return 0;
        *out = static_cast<unsigned int>(load(cursor, 4));
        return 4;
    }
    // The low 32-bit half first, each half little-endian: the value's eight little-endian bytes.
    static int encode_int64(char** cursor, unsigned long long value) {
        if (!cursor || !*cursor) return 0;
        store(cursor, value, 8);
        return 8;
    }
    static int decode_int64(char** cursor, unsigned long long* out) {
        if (!cursor || !*cursor || !out) return 0;
        *out = load(cursor, 8);
        return 8;
    }

    // Writes n := the text's length cut to `max`, then those n bytes: 2 + n. 0 for a null cursor,
    // address or text, or a max below 1 (nothing written). `max` being 16-bit, a stored length
    // never exceeds what the signed length field holds.
    static int encode_string(char** cursor, const char* text, short max);
    // Reads a stored length L; for L above 0 copies its first min(L, max) bytes into `out`
    // (stopping early at a zero byte), terminates them and moves the cursor past all L bytes of
    // the stored text: 2 + L. A stored length of 0 or below leaves `out` empty: 2. `out` holds
    // max + 1 bytes. 0 for a null cursor, address or out, or a max below 1 (nothing read).
    static int decode_string(char** cursor, char* out, short max);
    // Copies `length` raw bytes to the cursor: length; 0 for a null cursor, address or data, or a
    // length below 1.
    static int encode_memory(char** cursor, const char* data, int length);
    // Copies `length` raw bytes from the cursor into `out`: length; 0 as for encode_memory.
    static int decode_memory(char** cursor, char* out, int length);

private:
    // Byte by byte, least significant first; compilers turn these into single moves.
    static void store(char** cursor, uint64_t value, int bytes) {
        unsigned char* p = reinterpret_cast<unsigned char*>(*cursor);
        for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
        *cursor += bytes;
    }
    static uint64_t load(char** cursor, int bytes) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
        *cursor += bytes;
        return value;
    }
};
