#pragma once

namespace vorlap {

// Bits of the crypt read's flags; other bits are ignored.
enum CryptReadFlag : int {
    kCryptReadDecompress = 1, // decode the buffer as an Lzma86 container (second)
    kCryptReadDecipher = 2,   // decipher the buffer as one enciphered buffer (first)
};

// The steps of the crypt read on a file's bytes (`data`, a new[] array of `size` bytes). Each step
// that succeeds replaces `data` by a new array holding its output and one NUL that `size` does
// not count, and releases the old one; a step that fails leaves both untouched, silently, so a
// buffer on which no step succeeded is the file's bytes without a terminator. Null data stays null.
void applyCryptReadSteps(unsigned char*& data, unsigned long& size, int flags);

} // namespace vorlap
