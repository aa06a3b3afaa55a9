#pragma once
// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the "data:" attributes of XML.

#include "WinDefs.h"

class CAtlStringA;
class CZentaFilePath;

// Writes the base64 text of `count` bytes into `out` (no terminating zero). `length`, when given,
// always receives the text's length 4 * ((count + 2) / 3); false, writing nothing, when `size`
// is smaller than that.
bool encode64(const BYTE* bytes, unsigned long count, char* out, unsigned long size,
              unsigned long* length = nullptr);

// Decodes `length` characters of base64 text in groups of four (a trailing partial group is
// ignored; a leading "+ " is skipped and counts against `length`). `out` must hold
// 3 * (length / 4) bytes; `count` receives the bytes decoded. False for an empty text or any
// character outside the alphabet ("=" only in a group's last two places).
bool decode64(const char* text, unsigned long length, BYTE* out, unsigned long* count);

// Decodes as decode64 straight into a file (created or truncated). S_OK; E_INVALIDARG when the
// file cannot be opened; E_FAIL on bad input or a short write, the file then being deleted.
HRESULT decode64ToFile(const CZentaFilePath& path, const char* text, unsigned long length);

// The prefix followed by the base64 text of the bytes (the prefix alone for no bytes, or for more
// than a string can hold).
CAtlStringA ConvertRawBytesIntoBase64String(const BYTE* bytes, long count, const char* prefix);

// The prefix followed by the base64 text of the whole file (an unreadable or empty file gives
// the prefix alone). E_INVALIDARG when the file does not exist.
HRESULT ConvertBinaryFileToBase64String(const CZentaFilePath& path, CAtlStringA& out,
                                        const char* prefix);
