#pragma once
// The natural size and background colour of Flash movies (SWF, plain 'FWS' or zlib-compressed
// 'CWS'), read from the first bytes of the uncompressed movie, and the fixed size of video
// (FLV) files.

#include <cstdint>

#include "CSize.h"
#include "CZentaFilePath.h"
#include "WinDefs.h"

// The header buffer: the first 32 bytes of the uncompressed movie. Bytes a short file does not
// supply are 0.
constexpr int kFlashHeaderSize = 32;

// Fills header (kFlashHeaderSize bytes) from the movie at path; false when the file cannot be
// opened or read, or a compressed movie cannot be decompressed.
bool ReadFlashFileHeader(const wchar_t* path, BYTE* header);
// Fills header from an open compressed movie: its first 8 bytes, then the first 24 bytes that
// the zlib data after them decompresses to. Reads and decompresses no more than it needs.
// S_OK; an HRESULT of the error when the file cannot be read; E_UNEXPECTED when the data does
// not decompress or decompresses to more than the movie's length field.
HRESULT uncompressSWFFile(HANDLE file, BYTE* header);

// The frame rectangle's maxima in pixels (twips / 20); (0, 0) when the header cannot be read.
CSize CalculateSizeOfFlashMovie(const CZentaFilePath& path);
// 0x00RRGGBB of the background-colour tag that the tag records after the frame rectangle,
// walked from the first, reach within the header; white (0xFFFFFF) when there is none there or
// the header cannot be read.
uint32_t findBKColorOfFlashMovie(const CZentaFilePath& path);
// Always 300 x 225; the file is not opened.
CSize CalculateSizeOfFLV(const CZentaFilePath& path);

// Bit number bit (1 is the most significant) of data[byte], as 0 or 1; then moves to the next
// bit, after bit 8 to bit 1 of the next byte.
int GetNextBit(const BYTE* data, int& bit, int& byte);
