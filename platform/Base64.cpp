#include "Base64.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CAtlStringA.h"
#include "CFileManipulator.h"
#include "CZentaFilePath.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = -2;
// decode64ToFile gathers its output in blocks of this size.
constexpr size_t kFileBlock = 4000;
constexpr size_t kFileFlushAt = 3990;
constexpr int kInvalid = -1;

// Value of each byte in the alphabet, kPad for "=", kInvalid for everything else.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    table['='] = kPad;
    return table;
}
constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

int ValueOf(char c)
{
    return kDecode[static_cast<unsigned char>(c)];
}

// Decodes one group of four characters into `out`; the number of bytes (1 to 3), or -1 when a
// character is not allowed at its place.
int DecodeGroup(const char* group, BYTE* out)
{
    const int a = ValueOf(group[0]), b = ValueOf(group[1]);
    const int c = ValueOf(group[2]), d = ValueOf(group[3]);
    if (a < 0 || b < 0 || c == kInvalid || d == kInvalid)
        return -1;
    out[0] = static_cast<BYTE>((a << 2) | (b >> 4));
    if (c == kPad)
        return 1;
    out[1] = static_cast<BYTE>(((b & 0x0F) << 4) | (c >> 2));
    if (d == kPad)
        return 2;
    out[2] = static_cast<BYTE>(((c & 0x03) << 6) | d);
    return 3;
}

// Skips a leading "+ " and shortens the length with it, so no group reaches past the text.
void SkipPlusSpace(const char*& text, unsigned long& length)
{
    if (text[0] == '+' && text[1] == ' ') {
        text += 2;
        length = length >= 2 ? length - 2 : 0;
    }
}

void EncodeGroup(const BYTE* in, unsigned long n, char* out)
{
    const unsigned bits = (in[0] << 16) | (n > 1 ? in[1] << 8 : 0) | (n > 2 ? in[2] : 0);
    out[0] = kAlphabet[(bits >> 18) & 0x3F];
    out[1] = kAlphabet[(bits >> 12) & 0x3F];
    out[2] = n > 1 ? kAlphabet[(bits >> 6) & 0x3F] : '=';
    out[3] = n > 2 ? kAlphabet[bits & 0x3F] : '=';
}

}  // namespace

bool encode64(const BYTE* bytes, unsigned long count, char* out, unsigned long size,
              unsigned long* length)
{
    const unsigned long needed = 4 * ((count + 2) / 3);
    if (length)
        *length = needed;
    if (size < needed)
        return false;
    for (unsigned long i = 0; i < count; i += 3, out += 4)
        EncodeGroup(bytes + i, count - i, out);
    return true;
}

bool decode64(const char* text, unsigned long length, BYTE* out, unsigned long* count)
{
    if (!text)
        return false;
    SkipPlusSpace(text, length);
    if (text[0] == '\0')
        return false;
    unsigned long total = 0;
    for (unsigned long i = 0; i + 4 <= length; i += 4) {
        const int n = DecodeGroup(text + i, out + total);
        if (n < 0)
            return false;
        total += static_cast<unsigned long>(n);
    }
    *count = total;
    return true;
}

HRESULT decode64ToFile(const CZentaFilePath& path, const char* text, unsigned long length)
{
    FILE* file = CFileManipulator::OpenFile(path, "wb");
    if (!file)
        return E_INVALIDARG;
    if (!text)
        length = 0;
    else
        SkipPlusSpace(text, length);
    BYTE block[kFileBlock];
    size_t pending = 0;
    bool ok = true;
    for (unsigned long i = 0; ok && i + 4 <= length; i += 4) {
        const int n = DecodeGroup(text + i, block + pending);
        ok = n > 0;
        pending += ok ? static_cast<size_t>(n) : 0;
        if (ok && pending > kFileFlushAt) {
            ok = fwrite(block, 1, pending, file) == pending;
            pending = 0;
        }
    }
    if (ok && pending)
        ok = fwrite(block, 1, pending, file) == pending;
    ok = fclose(file) == 0 && ok;
    if (ok)
        return S_OK;
    CFileManipulator::DeleteFile(path);
    return E_FAIL;
}

CAtlStringA ConvertRawBytesIntoBase64String(const BYTE* bytes, long count, const char* prefix)
{
    CAtlStringA text(prefix);
    if (count <= 0 || !bytes)
        return text;
    const int start = text.GetLength();
    const unsigned long length = 4 * ((static_cast<unsigned long>(count) + 2) / 3);
    if (length > static_cast<unsigned long>(INT_MAX - start))
        return text;  // beyond what a string can hold
    char* out = text.GetBufferSetLength(start + static_cast<int>(length));
    encode64(bytes, static_cast<unsigned long>(count), out + start, length);
    text.ReleaseBuffer(start + static_cast<int>(length));
    return text;
}

HRESULT ConvertBinaryFileToBase64String(const CZentaFilePath& path, CAtlStringA& out,
                                        const char* prefix)
{
    if (!path.FileExists())
        return E_INVALIDARG;
    BYTE* raw = nullptr;
    const long long size = CFileManipulator::ReadFileIntoBuffer(path, &raw);
    const std::unique_ptr<BYTE[]> bytes(raw);
    out = ConvertRawBytesIntoBase64String(bytes.get(), static_cast<long>(size), prefix);
    return S_OK;
}
