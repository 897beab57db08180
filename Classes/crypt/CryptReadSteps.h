#pragma once

// The crypt read's steps one by one, for CryptRead.cpp and the overlapped form beside it.
// Internal to the crypt library. Each replaces `data` (new[]) by its output with a NUL after it
// on success, and changes nothing on failure.

namespace vorlap {

void decipherStep(unsigned char*& data, unsigned long& size);
void decompressStep(unsigned char*& data, unsigned long& size);

// Both steps, the decompressing overlapped with the deciphering of the rest of the buffer on a
// helper thread; the outcome is the same as decipherStep then decompressStep. False when it could
// not start (no thread, no memory, or a buffer that cannot be deciphered): nothing was changed.
bool decipherAndDecompressOverlapped(unsigned char*& data, unsigned long& size);

} // namespace vorlap
