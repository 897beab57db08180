#pragma once

#include <cstdint>

namespace vorlap {

// The buffer cipher of the package's resources: XTEA blocks with chaining, a random head and a
// zero tail that works as the integrity check. For L plaintext bytes the enciphered buffer is
// T = L + pad + 8 bytes, pad = (8 - L % 8) % 8:
//   header byte (pad in bits 0-2, the rest random), pad random bytes, the plaintext, 7 zeros,
// cut into 8-byte blocks P0..Pm-1 and chained as X0 = E(P0), Xi = E(Pi ^ Xi-1) ^ Pi-1.
// `key` is the 16-byte key text. Stateless, so any thread may call it.
class CXTEA {
public:
    static constexpr int32_t kRounds = 32;

    // Enciphers inLen bytes of `in` into `out` with `rounds` XTEA rounds per block. Clears all
    // outCap bytes of `out` first (even when it then fails). Returns T, or 0 when in or out is
    // null, inLen is 0 or outCap < T.
    // Random head bits and pad bytes come from lrand48().
    static uint32_t EncryptRoundN(const unsigned char* in, uint32_t inLen, unsigned char* out,
                                  uint32_t outCap, const char* key, int32_t rounds);
    // EncryptRoundN with 32 rounds: the format the package's resources are made in.
    static uint32_t Encrypt(const unsigned char* in, uint32_t inLen, unsigned char* out,
                            uint32_t outCap, const char* key);

    // Deciphers one enciphered buffer; `rounds` is the block function's round count (negative
    // deciphers, so -32 undoes 32). Returns the plaintext length h, or 0 when the input is not a
    // multiple of 8 or is 8 bytes or fewer, out is null, h > outCap or the zero tail is wrong.
    // After a tail failure the first h - 1 bytes of out are already written: discard out on 0.
    static uint32_t DecryptRoundN(const unsigned char* in, uint32_t inLen, unsigned char* out,
                                  uint32_t outCap, const char* key, int32_t rounds);
    // DecryptRoundN with -32 rounds.
    static uint32_t Decrypt(const unsigned char* in, uint32_t inLen, unsigned char* out,
                            uint32_t outCap, const char* key);

    // An output capacity that always holds the enciphered form of n bytes: n + 16.
    static uint32_t GetSafeEncryptOutBufferLength(uint32_t n) { return n + 16; }
    // An output capacity that always holds the plaintext of an n-byte enciphered buffer:
    // n + 8 with the low three bits cleared.
    static uint32_t GetSafeDecryptOutBufferLength(uint32_t n) { return (n + 8) & ~uint32_t(7); }
};

} // namespace vorlap
