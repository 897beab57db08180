#pragma once

namespace vorlap {

// Deciphers one enciphered buffer with the resource key. *outLength: in, the capacity of out;
// out, the plaintext length. Returns 0 on success, 1 on failure (out is then to be discarded).
int decrypt(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength);

// Decodes one Lzma86 container. *outLength: in, the capacity of out (at least the declared
// size); out, the bytes produced. Returns the decoder's result code, 0 on success (Lzma86Decoder.h).
int decompress(unsigned char* out, unsigned long* outLength, const unsigned char* in, unsigned long inLength);

} // namespace vorlap
