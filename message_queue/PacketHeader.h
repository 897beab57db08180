#pragma once

#include <cstdint>

// Packet headers of the library's wire format, written and read through the field codec
// (CodeEngine.h). Every word is little-endian on the wire. In memory each header is its fields as
// unsigned 32-bit integers in wire order.
//
// Encoders write a whole header into a buffer that holds it and set len to its wire size.
// Decoders take in len the number of bytes available: with enough, they read the header, set len
// to the bytes consumed and return 0; with too few they read nothing and return 1, and the caller
// waits for more data. A null buffer or data gives 1 too.

// The package header: the packet's total length in bytes (this header included), then four
// words that the library carries without reading. 20 bytes on the wire.
struct PACKAGE_HDR {
    static constexpr unsigned kWireSize = 20;
    uint32_t length = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    uint32_t word3 = 0;
    uint32_t word4 = 0;
    // Writes the five words; len := 20. Returns 0.
    int encode(char* buffer, unsigned& len) const;
    // Reads the five words from at least 20 available bytes; len := 20. Returns 0, or 1.
    int decode(const char* data, unsigned& len);
};

// The message header: the message id. 4 bytes on the wire.
struct PHDR {
    static constexpr unsigned kWireSize = 4;
    uint32_t msgid = 0;
    // Writes the id; len := 4. Returns 0.
    int encode(char* buffer, unsigned& len) const;
    // Reads the id from at least 4 available bytes; len := 4. Returns 0, or 1.
    int decode(const char* data, unsigned& len);
};

// A package header followed by a message header: 24 bytes on the wire.
struct MSG_HDR {
    static constexpr unsigned kWireSize = PACKAGE_HDR::kWireSize + PHDR::kWireSize;
    PACKAGE_HDR package;
    PHDR header;
    // Writes both headers; len := 24. Returns 0.
    int encode(char* buffer, unsigned& len) const;
    // Reads both headers from at least 24 available bytes; len := 24. Returns 0, or 1 (len then
    // means nothing).
    int decode(const char* data, unsigned& len);
};

// The message id of a thread's stop message.
constexpr uint32_t MSGID_THREAD_STOP = 0xF0F0FEFE;
