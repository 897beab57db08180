#include "message_queue/PacketHeader.h"

namespace {

void put_u32(char* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

int PACKAGE_HDR::encode(char* buffer, unsigned& len) const {
    put_u32(buffer, length);
    put_u32(buffer + 4, word1);
    put_u32(buffer + 8, word2);
    put_u32(buffer + 12, word3);
    put_u32(buffer + 16, word4);
    len = kWireSize;
    return 0;
}

int PHDR::encode(char* buffer, unsigned& len) const {
    put_u32(buffer, msgid);
    len = kWireSize;
    return 0;
}

int MSG_HDR::encode(char* buffer, unsigned& len) const {
    unsigned part = 0;
    package.encode(buffer, part);
    header.encode(buffer + PACKAGE_HDR::kWireSize, part);
    len = kWireSize;
    return 0;
}
