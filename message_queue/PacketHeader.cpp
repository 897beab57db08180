/*
 * Converts packet headers between their fields and wire bytes, one 32-bit word at a time through a
 * cursor that each codec call moves on. The order of the calls is the wire layout, so encode and
 * decode must list the fields in the same order. The combined header delegates to its two parts,
 * the second starting 20 bytes in.
 */
#include "message_queue/PacketHeader.h"

#include "message_queue/CodeEngine.h"

namespace {

// The codec's cursor is a char** for reading as well as writing; decoding never writes through it.
char* read_cursor(const char* data) {
    return const_cast<char*>(data);
}

} // namespace

int PACKAGE_HDR::encode(char* buffer, unsigned& len) const {
    if (!buffer) return 1;
    char* cursor = buffer;
    CCodeEngine::encode_int32(&cursor, length);
    CCodeEngine::encode_int32(&cursor, word1);
    CCodeEngine::encode_int32(&cursor, word2);
    CCodeEngine::encode_int32(&cursor, word3);
    CCodeEngine::encode_int32(&cursor, word4);
    len = kWireSize;
    return 0;
}

int PACKAGE_HDR::decode(const char* data, unsigned& len) {
    if (!data || len < kWireSize) return 1;
    char* cursor = read_cursor(data);
    CCodeEngine::decode_int32(&cursor, &length);
    CCodeEngine::decode_int32(&cursor, &word1);
    CCodeEngine::decode_int32(&cursor, &word2);
    CCodeEngine::decode_int32(&cursor, &word3);
    CCodeEngine::decode_int32(&cursor, &word4);
    len = kWireSize;
    return 0;
}

int PHDR::encode(char* buffer, unsigned& len) const {
    if (!buffer) return 1;
    char* cursor = buffer;
    CCodeEngine::encode_int32(&cursor, msgid);
    len = kWireSize;
    return 0;
}

int PHDR::decode(const char* data, unsigned& len) {
    if (!data || len < kWireSize) return 1;
    char* cursor = read_cursor(data);
    CCodeEngine::decode_int32(&cursor, &msgid);
    len = kWireSize;
    return 0;
}

int MSG_HDR::encode(char* buffer, unsigned& len) const {
    // The results of the two parts are ignored below, so null has to be caught here; buffer + 20
    // would no longer look null to the second part.
    if (!buffer) return 1;
    unsigned part = 0;
    package.encode(buffer, part);
    header.encode(buffer + PACKAGE_HDR::kWireSize, part);
    len = kWireSize;
    return 0;
}

int MSG_HDR::decode(const char* data, unsigned& len) {
    const unsigned available = len;
    unsigned part = available;
    if (package.decode(data, part) != 0) return 1;
    // The subtraction cannot wrap, because the package decoder succeeds only with at least 20
    // bytes. With 22 available, 2 remain and the message header fails, after package has already
    // been filled.
    part = available - PACKAGE_HDR::kWireSize;
    if (header.decode(data + PACKAGE_HDR::kWireSize, part) != 0) return 1;
    len = kWireSize;
    return 0;
}
