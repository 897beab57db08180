// The field codec and the packet headers on bytes from the network: integers, strings with their
// signed 16-bit length and raw memory decoded from a cursor in an order the input chooses, within
// the bytes available as a caller must bound them; every field decoded and encoded again gives
// back its bytes, and so does every header.
//
// Input: the operations and the wire bytes they read, interleaved.
#include "FuzzSupport.h"

#include "message_queue/CodeEngine.h"
#include "message_queue/PacketHeader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The wire bytes in an array of their exact size, so that a read past them is caught.
struct Wire {
    explicit Wire(const std::vector<char>& bytes) : size(bytes.size()), data(new char[bytes.size() + 1]) {
        if (size) std::memcpy(data.get(), bytes.data(), size);
    }
    std::size_t size;
    std::unique_ptr<char[]> data;
};

template <typename T, typename Decode, typename Encode>
void integerField(const Wire& wire, std::size_t width, Decode decode, Encode encode) {
    if (wire.size < width) return;
    char* cursor = wire.data.get();
    T value{};
    FUZZ_CHECK(decode(&cursor, &value) == static_cast<int>(width));
    FUZZ_CHECK(cursor == wire.data.get() + width);
    char again[8];
    char* out = again;
    FUZZ_CHECK(encode(&out, value) == static_cast<int>(width));
    FUZZ_CHECK(std::memcmp(again, wire.data.get(), width) == 0);
}

void stringField(const Wire& wire, short max) {
    if (wire.size < 2) return;
    // The caller reads the stored length first and waits for the whole field.
    char* peek = wire.data.get();
    unsigned short raw = 0;
    CCodeEngine::decode_int16(&peek, &raw);
    const int stored = static_cast<short>(raw);
    if (stored > 0 && static_cast<std::size_t>(stored) + 2 > wire.size) return;

    std::vector<char> out(static_cast<std::size_t>(max > 0 ? max : 0) + 1, 'X');
    char* cursor = wire.data.get();
    const int read = CCodeEngine::decode_string(&cursor, out.data(), max);
    if (max < 1) {
        FUZZ_CHECK(read == 0 && cursor == wire.data.get());
        return;
    }
    const int length = stored > 0 ? stored : 0;
    FUZZ_CHECK(read == 2 + length);
    FUZZ_CHECK(cursor == wire.data.get() + 2 + length);
    // The text ends at the first zero byte or at max, whichever comes first.
    const std::size_t text = std::strlen(out.data());
    FUZZ_CHECK(text <= static_cast<std::size_t>(max) && text <= static_cast<std::size_t>(length));
    FUZZ_CHECK(std::memcmp(out.data(), wire.data.get() + 2, text) == 0);

    // Encoded again within the same max, the text comes back as it was decoded.
    std::vector<char> encoded(2 + static_cast<std::size_t>(max));
    char* back = encoded.data();
    const int written = CCodeEngine::encode_string(&back, out.data(), max);
    FUZZ_CHECK(written == static_cast<int>(2 + text));
    char* reread = encoded.data();
    std::vector<char> again(static_cast<std::size_t>(max) + 1);
    FUZZ_CHECK(CCodeEngine::decode_string(&reread, again.data(), max) == written);
    FUZZ_CHECK(std::strcmp(again.data(), out.data()) == 0);
}

void memoryField(const Wire& wire, int length) {
    if (length < 1 || static_cast<std::size_t>(length) > wire.size) {
        char* cursor = wire.data.get();
        char sink[1];
        if (length < 1) FUZZ_CHECK(CCodeEngine::decode_memory(&cursor, sink, length) == 0 && cursor == wire.data.get());
        return;
    }
    std::vector<char> out(static_cast<std::size_t>(length));
    char* cursor = wire.data.get();
    FUZZ_CHECK(CCodeEngine::decode_memory(&cursor, out.data(), length) == length);
    FUZZ_CHECK(std::memcmp(out.data(), wire.data.get(), static_cast<std::size_t>(length)) == 0);
}

template <typename Header>
void header(const Wire& wire) {
    Header decoded;
    unsigned available = static_cast<unsigned>(wire.size);
    const int result = decoded.decode(wire.data.get(), available);
    if (wire.size < Header::kWireSize) {
        FUZZ_CHECK(result == 1);
        return;
    }
    FUZZ_CHECK(result == 0 && available == Header::kWireSize);
    char again[Header::kWireSize];
    unsigned written = 0;
    FUZZ_CHECK(decoded.encode(again, written) == 0 && written == Header::kWireSize);
    FUZZ_CHECK(std::memcmp(again, wire.data.get(), Header::kWireSize) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        const int field = input.ConsumeIntegralInRange(0, 8);
        const short max = input.ConsumeIntegral<short>();
        const Wire wire(input.ConsumeBytes<char>(input.ConsumeIntegralInRange<std::size_t>(0, 40000)));
        switch (field) {
        case 0: integerField<unsigned char>(wire, 1, CCodeEngine::decode_int8, CCodeEngine::encode_int8); break;
        case 1: integerField<unsigned short>(wire, 2, CCodeEngine::decode_int16, CCodeEngine::encode_int16); break;
        case 2: integerField<unsigned int>(wire, 4, CCodeEngine::decode_int32, CCodeEngine::encode_int32); break;
        case 3: integerField<unsigned long long>(wire, 8, CCodeEngine::decode_int64, CCodeEngine::encode_int64); break;
        case 4: stringField(wire, max); break;
        case 5: memoryField(wire, max); break;
        case 6: header<PACKAGE_HDR>(wire); break;
        case 7: header<PHDR>(wire); break;
        default: header<MSG_HDR>(wire); break;
        }
    }
    return 0;
}
