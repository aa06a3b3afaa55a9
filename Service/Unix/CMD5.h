#pragma once
// The MD5 message digest (RFC 1321).

#include <cstdint>

class CMD5 {
public:
    CMD5();
    // Forgets everything added.
    void Reset();
    // Appends `length` bytes and marks data as added (also for 0). Throws std::runtime_error
    // for a negative length.
    void AddData(const char* data, int length);
    // Writes the 16-byte digest of everything added to `out`, then resets. Throws
    // std::runtime_error when nothing was added since construction or the last reset.
    void FinalDigest(char* out);

private:
    // Processes m_block into the chaining values.
    void Transform();

    bool m_dataAdded = false;
    uint32_t m_a = 0;
    uint32_t m_b = 0;
    uint32_t m_c = 0;
    uint32_t m_d = 0;
    uint32_t m_bitsLow = 0;   // message length in bits, low half
    uint32_t m_bitsHigh = 0;  // and high half
    unsigned char m_block[64] = {};
};
