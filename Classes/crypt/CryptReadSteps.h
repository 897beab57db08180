#pragma once

// The crypt read's steps one by one.
// Internal to the crypt library. Each replaces `data` (new[]) by its output with a NUL after it
// on success, and changes nothing on failure.

namespace vorlap {

void decipherStep(unsigned char*& data, unsigned long& size);
void decompressStep(unsigned char*& data, unsigned long& size);

} // namespace vorlap
