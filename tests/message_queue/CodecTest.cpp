/*
 * Pins the wire format of the field codec and of the packet headers built from it. The codec
 * functions take the address of a cursor, write or read one field there, move the cursor past it
 * and return the number of bytes used, or 0 when they refuse. The headers work differently: they
 * return 0 for success and 1 for failure, and report the byte count through a length argument.
 * Tables of cases run each function over exact byte sequences, with guard bytes behind the output
 * to catch writes that go too far.
 */
#include "message_queue/ByteOrder.h"
#include "message_queue/CodeEngine.h"
#include "message_queue/PacketHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Unsigned bytes make values such as 0xA5 compare equal to the expected wire bytes even where
// plain char is signed.
Bytes bytes_of(const char* begin, const char* end) {
    return Bytes(reinterpret_cast<const unsigned char*>(begin), reinterpret_cast<const unsigned char*>(end));
}

// One row of the integer table. All widths are passed as unsigned long long so that they can share
// these function pointer types. decode returns the value and hands the byte count back through the
// int pointer.
struct IntegerField {
    const char* name;
    int (*encode)(char**, unsigned long long);
    unsigned long long (*decode)(char**, int*);
    unsigned long long value;
    Bytes wire;
};

// Each integer width through one shape: encode, compare the wire, decode back.
template <typename T, int (*Encode)(char**, T), int (*Decode)(char**, T*)>
struct Width {
    // The cast keeps the low bits that fit the width, so a table value must not be larger than its
    // own type can hold.
    static int encode(char** cursor, unsigned long long v) { return Encode(cursor, static_cast<T>(v)); }
    static unsigned long long decode(char** cursor, int* result) {
        // Starting from 0 gives a defined value to return even if the decoder refuses and writes
        // nothing.
        T out = 0;
        *result = Decode(cursor, &out);
        return out;
    }
};
using W8 = Width<unsigned char, CCodeEngine::encode_int8, CCodeEngine::decode_int8>;
using W16 = Width<unsigned short, CCodeEngine::encode_int16, CCodeEngine::decode_int16>;
using W32 = Width<unsigned int, CCodeEngine::encode_int32, CCodeEngine::decode_int32>;
using W64 = Width<unsigned long long, CCodeEngine::encode_int64, CCodeEngine::decode_int64>;

TEST(FieldCodec, IntegersAreLittleEndianOnTheWireAndReadBack) {
    // The multi-byte values have unequal bytes, so a wrong order shows. The rows with the top bit
    // set would reveal a sign extension or a lost upper half.
    const IntegerField fields[] = {
        {"int8", W8::encode, W8::decode, 0xA5, {0xA5}},
        {"int16", W16::encode, W16::decode, 0x0102, {0x02, 0x01}},
        {"int32", W32::encode, W32::decode, 0x01020304, {0x04, 0x03, 0x02, 0x01}},
        {"int32 high bit", W32::encode, W32::decode, 0xF0F0FEFE, {0xFE, 0xFE, 0xF0, 0xF0}},
        {"int64", W64::encode, W64::decode, 0x0102030405060708ull, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"int64 high half", W64::encode, W64::decode, 0xFF00000000000001ull, {0x01, 0, 0, 0, 0, 0, 0, 0xFF}},
    };
    for (const IntegerField& f : fields) {
        char buffer[16] = {};
        char* cursor = buffer;
        // The returned count and the distance the cursor moved are checked separately, because
        // callers may rely on either one.
        EXPECT_EQ(f.encode(&cursor, f.value), static_cast<int>(f.wire.size())) << f.name;
        EXPECT_EQ(cursor, buffer + f.wire.size()) << f.name;
        EXPECT_EQ(bytes_of(buffer, cursor), f.wire) << f.name;

        // Back to the start, so that decoding reads the bytes just written.
        cursor = buffer;
        int result = 0;
        EXPECT_EQ(f.decode(&cursor, &result), f.value) << f.name;
        EXPECT_EQ(result, static_cast<int>(f.wire.size())) << f.name;
        EXPECT_EQ(cursor, buffer + f.wire.size()) << f.name;
    }
}

// These swap without regard to the host's byte order, so applying one twice gives the first value
// back, negative numbers included. The casts compare bit patterns and not signed values.
TEST(FieldCodec, ByteOrderFunctionsReverseTheBytes) {
    EXPECT_EQ(static_cast<unsigned short>(BigtoLittle16(0x0102)), 0x0201);
    EXPECT_EQ(static_cast<unsigned>(BigtoLittle32(0x01020304)), 0x04030201u);
    EXPECT_EQ(static_cast<unsigned long long>(BigtoLittle64(0x0102030405060708ll)), 0x0807060504030201ull);
    EXPECT_EQ(BigtoLittle32(BigtoLittle32(-12345)), -12345);
}

// The result is the 2-byte length plus the text kept: "hello" with a maximum of 3 gives 2 + 3 = 5,
// and the stored length is the cut one.
TEST(FieldCodec, EncodeStringCutsToMaxAndWritesNoTerminator) {
    struct Case {
        const char* text;
        short max;
        int result;
        Bytes wire;
    } cases[] = {
        {"hello", 3, 5, {0x03, 0x00, 'h', 'e', 'l'}},
        {"hello", 5, 7, {0x05, 0x00, 'h', 'e', 'l', 'l', 'o'}},
        {"hi", 100, 4, {0x02, 0x00, 'h', 'i'}},
        {"", 10, 2, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        char buffer[32];
        // The fill makes a terminator or any other byte written behind the text visible.
        std::memset(buffer, 0x7E, sizeof buffer);
        char* cursor = buffer;
        EXPECT_EQ(CCodeEngine::encode_string(&cursor, c.text, c.max), c.result) << c.text << " max " << c.max;
        EXPECT_EQ(cursor - buffer, c.result);
        EXPECT_EQ(bytes_of(buffer, cursor), c.wire);
        EXPECT_EQ(buffer[c.result], 0x7E) << "nothing written after the text";
    }
}

// The result follows the stored length, not the amount copied: 5 stored bytes give 2 + 5 = 7 even
// when the copy is cut to 3 or ends at a zero byte. That leaves the cursor on the next field. 0xFF
// 0xFF is -1 as a signed 16-bit length, and then only the prefix is consumed.
TEST(FieldCodec, DecodeStringCopiesAtMostMaxAndSkipsTheWholeStoredText) {
    struct Case {
        const char* name;
        Bytes wire;
        short max;
        int result;
        std::string text;
    } cases[] = {
        {"cut to max", {0x05, 0x00, 'h', 'e', 'l', 'l', 'o'}, 3, 7, "hel"},
        {"whole", {0x05, 0x00, 'h', 'e', 'l', 'l', 'o'}, 8, 7, "hello"},
        {"zero byte stops the copy", {0x04, 0x00, 'a', 0x00, 'b', 'c'}, 8, 6, "a"},
        {"stored length 0", {0x00, 0x00, 'x'}, 8, 2, ""},
        {"negative stored length", {0xFF, 0xFF, 'x'}, 8, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> wire(c.wire.begin(), c.wire.end());
        char out[16];
        // With no zero in the fill, the text comparison below holds only if decode_string writes
        // its own terminator.
        std::memset(out, 'Z', sizeof out);
        char* cursor = wire.data();
        EXPECT_EQ(CCodeEngine::decode_string(&cursor, out, c.max), c.result) << c.name;
        EXPECT_EQ(cursor - wire.data(), c.result) << c.name;
        EXPECT_EQ(std::string(out), c.text) << c.name;
        EXPECT_EQ(out[c.max + 1], 'Z') << c.name << ": out holds max + 1 bytes and no more is written";
    }
}

// The zero in the middle must survive, which it would not if the data were treated as text. No
// length is stored, so the reader has to know the count of 3.
TEST(FieldCodec, MemoryIsCopiedRawWithoutALength) {
    char buffer[8] = {};
    char* cursor = buffer;
    EXPECT_EQ(CCodeEngine::encode_memory(&cursor, "\x01\x00\x02", 3), 3);
    EXPECT_EQ(bytes_of(buffer, cursor), (Bytes{0x01, 0x00, 0x02}));
    char out[3] = {};
    cursor = buffer;
    EXPECT_EQ(CCodeEngine::decode_memory(&cursor, out, 3), 3);
    EXPECT_EQ(cursor, buffer + 3);
    EXPECT_EQ(bytes_of(out, out + 3), (Bytes{0x01, 0x00, 0x02}));
}

TEST(FieldCodec, NullArgumentsAndLengthsBelowOneDoNothing) {
    char buffer[16] = {};
    char out[16] = {};
    struct Case {
        const char* name;
        // One signature for all functions, so each lambda without captures fits in the table and
        // ignores the output argument if it has no use for it.
        int (*call)(char** cursor, char* out);
    } cases[] = {
        {"encode_int8", [](char** c, char*) { return CCodeEngine::encode_int8(c, 1); }},
        {"encode_int16", [](char** c, char*) { return CCodeEngine::encode_int16(c, 1); }},
        {"encode_int32", [](char** c, char*) { return CCodeEngine::encode_int32(c, 1); }},
        {"encode_int64", [](char** c, char*) { return CCodeEngine::encode_int64(c, 1); }},
        {"encode_string", [](char** c, char*) { return CCodeEngine::encode_string(c, "abc", 3); }},
        {"decode_string", [](char** c, char* o) { return CCodeEngine::decode_string(c, o, 3); }},
        {"encode_memory", [](char** c, char*) { return CCodeEngine::encode_memory(c, "abc", 3); }},
        {"decode_memory", [](char** c, char* o) { return CCodeEngine::decode_memory(c, o, 3); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(nullptr, out), 0) << c.name << " with a null cursor";
        // A cursor has two levels that can be null, the pointer to it and the address it holds.
        // Both must be refused, and the null address must not be advanced.
        char* null_address = nullptr;
        EXPECT_EQ(c.call(&null_address, out), 0) << c.name << " with a null address";
        EXPECT_EQ(null_address, nullptr);
    }

    // Now the cursor is valid and the data pointer or the length is not. All calls share one
    // cursor, so the check at the end catches any of them that moved it.
    char* cursor = buffer;
    EXPECT_EQ(CCodeEngine::decode_int8(&cursor, nullptr), 0);
    EXPECT_EQ(CCodeEngine::decode_int16(&cursor, nullptr), 0);
    EXPECT_EQ(CCodeEngine::decode_int32(&cursor, nullptr), 0);
    EXPECT_EQ(CCodeEngine::decode_int64(&cursor, nullptr), 0);
    EXPECT_EQ(CCodeEngine::encode_string(&cursor, nullptr, 3), 0);
    EXPECT_EQ(CCodeEngine::encode_string(&cursor, "abc", 0), 0);
    EXPECT_EQ(CCodeEngine::decode_string(&cursor, nullptr, 3), 0);
    EXPECT_EQ(CCodeEngine::decode_string(&cursor, out, 0), 0);
    EXPECT_EQ(CCodeEngine::encode_memory(&cursor, nullptr, 3), 0);
    EXPECT_EQ(CCodeEngine::encode_memory(&cursor, "abc", 0), 0);
    EXPECT_EQ(CCodeEngine::decode_memory(&cursor, nullptr, 3), 0);
    EXPECT_EQ(CCodeEngine::decode_memory(&cursor, out, -1), 0);
    EXPECT_EQ(cursor, buffer) << "refused calls leave the cursor where it was";
}

// The 20-byte package header comes first and the 4-byte message id after it. The two words not set
// here must go out as zeros.
TEST(PacketHeaders, StopMessageEncodesToItsTwentyFourWireBytes) {
    MSG_HDR stop;
    stop.package.length = 24;
    stop.package.word1 = 0x11121314;
    stop.package.word4 = 0x41424344;
    stop.header.msgid = MSGID_THREAD_STOP;
    char wire[MSG_HDR::kWireSize + 1];
    // One extra byte behind the 24 shows whether encode writes past its size.
    wire[24] = 0x5A;
    // 999 can only turn into 24 if encode sets the length itself.
    unsigned len = 999;
    EXPECT_EQ(stop.encode(wire, len), 0);
    EXPECT_EQ(len, 24u);
    const Bytes expected = {0x18, 0, 0, 0, 0x14, 0x13, 0x12, 0x11, 0, 0, 0, 0, 0, 0, 0, 0,
                            0x44, 0x43, 0x42, 0x41, 0xFE, 0xFE, 0xF0, 0xF0};
    EXPECT_EQ(bytes_of(wire, wire + 24), expected);
    EXPECT_EQ(wire[24], 0x5A);

    MSG_HDR back;
    // For decode the length works both ways: bytes available on entry, bytes consumed on success.
    unsigned available = 24;
    EXPECT_EQ(back.decode(wire, available), 0);
    EXPECT_EQ(available, 24u);
    EXPECT_EQ(back.package.length, 24u);
    EXPECT_EQ(back.package.word1, 0x11121314u);
    EXPECT_EQ(back.package.word4, 0x41424344u);
    EXPECT_EQ(back.header.msgid, MSGID_THREAD_STOP);
}

TEST(PacketHeaders, DecodeNeedsTheWholeHeaderAndSaysHowMuchItConsumed) {
    char wire[32];
    // Byte i holds i + 1, so a decoded word tells where it was read: the fifth word starts at
    // offset 16 and must be 0x14131211.
    for (int i = 0; i < 32; ++i) wire[i] = static_cast<char>(i + 1);
    struct Case {
        const char* name;
        // A common signature for three header types. Each lambda makes a fresh header, since only
        // the result and the length matter in this table.
        int (*decode)(const char*, unsigned&);
        unsigned available;
        int result;
        unsigned consumed;
    } cases[] = {
        {"package 19", [](const char* d, unsigned& l) { PACKAGE_HDR h; return h.decode(d, l); }, 19, 1, 19},
        {"package 20", [](const char* d, unsigned& l) { PACKAGE_HDR h; return h.decode(d, l); }, 20, 0, 20},
        {"package 30", [](const char* d, unsigned& l) { PACKAGE_HDR h; return h.decode(d, l); }, 30, 0, 20},
        {"phdr 3", [](const char* d, unsigned& l) { PHDR h; return h.decode(d, l); }, 3, 1, 3},
        {"phdr 4", [](const char* d, unsigned& l) { PHDR h; return h.decode(d, l); }, 4, 0, 4},
        {"msg 23", [](const char* d, unsigned& l) { MSG_HDR h; return h.decode(d, l); }, 23, 1, 0},
        {"msg 30", [](const char* d, unsigned& l) { MSG_HDR h; return h.decode(d, l); }, 30, 0, 24},
    };
    for (const Case& c : cases) {
        unsigned len = c.available;
        EXPECT_EQ(c.decode(wire, len), c.result) << c.name;
        // A refusal with 0 in the consumed column, as in the 23-byte message row, leaves the
        // length unchecked. The other refusals must leave it as it was.
        if (c.result == 0 || c.consumed != 0) {
            EXPECT_EQ(len, c.consumed) << c.name;
        }
    }

    PACKAGE_HDR short_header;
    // A value that is not in the wire bytes, so a partial read would overwrite it and be noticed.
    short_header.length = 77;
    unsigned len = 19;
    short_header.decode(wire, len);
    EXPECT_EQ(short_header.length, 77u) << "too few bytes: nothing read";
    PACKAGE_HDR read;
    len = 20;
    read.decode(wire, len);
    EXPECT_EQ(read.length, 0x04030201u);
    EXPECT_EQ(read.word4, 0x14131211u);
}

TEST(PacketHeaders, NullBuffersAreRefused) {
    // 64 is more than any of these headers needs, so the refusals must come from the null pointer
    // and not from a shortage of bytes.
    unsigned len = 64;
    MSG_HDR h;
    EXPECT_EQ(h.encode(nullptr, len), 1);
    EXPECT_EQ(h.decode(nullptr, len), 1);
    EXPECT_EQ(h.package.encode(nullptr, len), 1);
    EXPECT_EQ(h.header.decode(nullptr, len), 1);
}

} // namespace
