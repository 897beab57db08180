#pragma once

namespace vorlap {

// The XTEA key of the package's resources: the build setting VORLAP_RESOURCE_KEY, 16 characters
// followed by a NUL. The packer enciphers with it and every reader deciphers with it.
const char* resourceKey();

// Length of the key text in bytes.
constexpr unsigned kResourceKeyLength = 16;

} // namespace vorlap
