#include "Classes/crypt/ResourceKey.h"

// Generated from the build setting; it holds the key as a byte list, so any character works.
#include "ResourceKeyBytes.h"

namespace vorlap {

namespace {
constexpr char kKey[kResourceKeyLength + 1] = {VORLAP_RESOURCE_KEY_BYTES, 0};
static_assert(sizeof(kKey) == kResourceKeyLength + 1, "the resource key is 16 bytes");
} // namespace

const char* resourceKey() { return kKey; }

} // namespace vorlap
