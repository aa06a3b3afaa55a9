#pragma once
// CRC-32 over the polynomial 0x04C11DB7, most significant bit first, register starting at 0,
// no reflection and no final inversion (POSIX cksum without its length bytes and inversion).

#include <cstddef>
#include <cstdint>

// Builds the 256-entry lookup table; CalculateCRC32 calls it on first use.
void gen_crc_table();

// The CRC of length bytes at data; 0 for no bytes.
uint32_t CalculateCRC32(const unsigned char* data, size_t length);
