#pragma once

#include <cstdint>

// Packet headers of the library's wire format. Every word is little-endian on the wire.

// The package header: the packet's total length in bytes (this header included), then four
// words that the library carries without reading. 20 bytes on the wire.
struct PACKAGE_HDR {
    static constexpr unsigned kWireSize = 20;
    uint32_t length = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    uint32_t word3 = 0;
    uint32_t word4 = 0;
    // Writes the five words; len := 20. The buffer holds at least 20 bytes. Returns 0.
    int encode(char* buffer, unsigned& len) const;
};

// The message header: the message id. 4 bytes on the wire.
struct PHDR {
    static constexpr unsigned kWireSize = 4;
    uint32_t msgid = 0;
    // Writes the id; len := 4. Returns 0.
    int encode(char* buffer, unsigned& len) const;
};

// A package header followed by a message header: 24 bytes on the wire.
struct MSG_HDR {
    static constexpr unsigned kWireSize = PACKAGE_HDR::kWireSize + PHDR::kWireSize;
    PACKAGE_HDR package;
    PHDR header;
    // Writes both headers; len := 24. Returns 0.
    int encode(char* buffer, unsigned& len) const;
};

// The message id of a thread's stop message.
constexpr uint32_t MSGID_THREAD_STOP = 0xF0F0FEFE;
