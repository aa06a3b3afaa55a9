#include "HexImage.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "ClientFile.h"
#include "PathHelpers.h"

namespace {

constexpr unsigned char kDataRecord = 0;
constexpr unsigned char kEndRecord = 1;
constexpr unsigned char kLinearAddressRecord = 4;
// ':' and the count, address, type and checksum digits.
constexpr size_t kRecordFrameChars = 11;
constexpr uint64_t kAddressSpace = uint64_t{1} << 32;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes of the digit pairs of `digits`; false when a character is not a hexadecimal digit.
bool DecodeDigits(const std::string& digits, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    for (size_t at = 0; at + 1 < digits.size(); at += 2) {
        const int high = HexDigit(digits[at]);
        const int low = HexDigit(digits[at + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return true;
}

}  // namespace

HexImage::Result HexImage::Load(const std::string& path)
{
    return LoadClientFile(MakeWideStringFromUTF8String(CAtlStringA(path.c_str())));
}

namespace {

// A 64 KiB image is a few hundred KiB of HEX text; a file past this is not an image.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

HexImage::Result HexImage::LoadClientFile(const CAtlString& path)
{
    m_records.clear();
    m_problemLine = 0;
    CAtlString reason;
    std::string text;
    if (!ReadClientFile(path, kMaxFileBytes, &text, &reason, ClientFileOwners::kUserOrRoot)) {
        const CAtlStringA why = MakeUTF8StringFromUnicodeString(reason);
        m_problem = std::string("cannot read the file: ") + why.GetString();
        return Result::kCannotOpen;
    }
    return Parse(text);
}

HexImage::Result HexImage::Parse(const std::string& text)
{
    m_records.clear();
    m_problem.clear();
    m_problemLine = 0;
    std::istringstream lines(text);
    std::string line;
    std::vector<unsigned char> bytes;
    uint64_t upperAddress = 0;
    bool ended = false;
    for (int number = 1; !ended && std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line[0] != ':')
            return Fail(number, "no start code");
        if (line.size() % 2 == 0 || line.size() < kRecordFrameChars)
            return Fail(number, "wrong length");
        if (!DecodeDigits(line.substr(1), bytes))
            return Fail(number, "not a hexadecimal digit");
        const size_t count = bytes[0];
        if (bytes.size() != count + 5)
            return Fail(number, "count does not match the line");
        unsigned char sum = 0;
        for (unsigned char byte : bytes)
            sum = static_cast<unsigned char>(sum + byte);
        if (sum != 0)
            return Fail(number, "bad checksum");
        const uint64_t address = upperAddress | (uint64_t{bytes[1]} << 8 | bytes[2]);
        switch (bytes[3]) {
        case kDataRecord:
            if (address + count > kAddressSpace)
                return Fail(number, "data past the 32-bit address range");
            if (count > 0)
                m_records.push_back(Record{static_cast<uint32_t>(address),
                                           std::vector<unsigned char>(bytes.begin() + 4, bytes.end() - 1)});
            break;
        case kEndRecord:
            if (count != 0)
                return Fail(number, "end record with data");
            ended = true;
            break;
        case kLinearAddressRecord:
            if (count != 2)
                return Fail(number, "extended linear address of other than two bytes");
            upperAddress = (uint64_t{bytes[4]} << 8 | bytes[5]) << 16;
            break;
        default:
            return Fail(number, "unsupported record type");
        }
    }
    if (!ended)
        return Fail(0, "no end-of-file record");
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    for (const Record& record : m_records)
        spans.emplace_back(record.address, record.address + record.data.size());
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            return Fail(0, "overlapping data records");
    return Result::kOk;
}

HexImage::Result HexImage::Fail(int line, const char* why)
{
    m_records.clear();
    m_problemLine = line;
    m_problem = line > 0 ? "line " + std::to_string(line) + ": " + why : std::string(why);
    return Result::kInvalid;
}
