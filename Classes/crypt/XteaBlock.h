#pragma once

// The XTEA rounds on two words, inline so that the buffer cipher's loops keep the block in
// registers. Internal to the crypt library.

#include <cstdint>

namespace vorlap {

constexpr uint32_t kXteaDelta = 0x9E3779B9u;

inline uint32_t loadLittleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void storeLittleEndian32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline void xteaEncipherWords(uint32_t& v0, uint32_t& v1, const uint32_t* k, uint32_t rounds) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < rounds; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
        sum += kXteaDelta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    }
}

inline void xteaDecipherWords(uint32_t& v0, uint32_t& v1, const uint32_t* k, uint32_t rounds) {
    uint32_t sum = kXteaDelta * rounds;
    for (uint32_t i = 0; i < rounds; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
        sum -= kXteaDelta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    }
}

// One block function E or D of the buffer cipher: XTEA with a fixed key and signed round count.
// The key-dependent term of every round is computed once per buffer instead of once per block,
// since a buffer deciphers thousands of blocks with one key.
class XteaBlockFunction {
public:
    XteaBlockFunction(const uint32_t* key, int32_t rounds) : m_key(key) {
        m_enciphers = rounds > 0;
        const int64_t count = rounds < 0 ? -static_cast<int64_t>(rounds) : rounds;
        m_rounds = static_cast<uint32_t>(count);
        if (m_rounds > kMaxScheduledRounds) return; // rare; the plain loops serve it
        uint32_t sum = 0;
        for (uint32_t i = 0; i < m_rounds; ++i) {
            m_before[i] = sum + key[sum & 3];
            sum += kXteaDelta;
            m_after[i] = sum + key[(sum >> 11) & 3];
        }
    }

    void apply(uint32_t& v0, uint32_t& v1) const {
        if (m_rounds > kMaxScheduledRounds) {
            if (m_enciphers) xteaEncipherWords(v0, v1, m_key, m_rounds);
            else xteaDecipherWords(v0, v1, m_key, m_rounds);
        } else if (m_enciphers) {
            for (uint32_t i = 0; i < m_rounds; ++i) {
                v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ m_before[i];
                v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ m_after[i];
            }
        } else {
            for (uint32_t i = m_rounds; i-- > 0;) {
                v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ m_after[i];
                v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ m_before[i];
            }
        }
    }

private:
    static constexpr uint32_t kMaxScheduledRounds = 64;
    const uint32_t* m_key;
    bool m_enciphers = false;
    uint32_t m_rounds = 0;
    uint32_t m_before[kMaxScheduledRounds]; // sum + k[sum & 3] of each round
    uint32_t m_after[kMaxScheduledRounds];  // sum + k[(sum >> 11) & 3] of each round
};

} // namespace vorlap
