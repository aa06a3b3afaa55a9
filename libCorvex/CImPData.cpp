#include "CImPData.h"

#include <cstring>
#include <type_traits>

namespace impdata {

// Diagnostics bytes beyond the image parts: the eight maps and profiles and the target.
const unsigned long kFixedBytes = 640 + 640 + 480 + 480 + 2560 + 1920 + 76;
// What the diagnostics users allocate on top of what is written.
const unsigned long kSpareBytes = 2880;

// The two ends of the diagnostics layout: Field and Values move little-endian numbers, Bytes raw
// bytes, Gap bytes that carry nothing (written as zeros, skipped on reading).
class Writer {
public:
    explicit Writer(unsigned char* at) : m_at(at) {}
    void Bytes(const void* source, size_t count)
    {
        if (count)
            std::memcpy(m_at, source, count);
        m_at += count;
    }
    void Gap(size_t count)
    {
        if (count)
            std::memset(m_at, 0, count);
        m_at += count;
    }
    template <typename T>
    void Field(const T& value)
    {
        if constexpr (std::is_floating_point<T>::value) {
            uint32_t bits;
            static_assert(sizeof bits == sizeof value, "a 32-bit float");
            std::memcpy(&bits, &value, sizeof bits);
            Put(bits, sizeof bits);
        } else {
            Put(static_cast<uint64_t>(static_cast<typename std::make_unsigned<T>::type>(value)), sizeof(T));
        }
    }
    template <typename T>
    void Values(const T* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Field(values[i]);
    }

private:
    void Put(uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            *m_at++ = static_cast<unsigned char>(value >> (8 * i));
    }

    unsigned char* m_at;
};

class Reader {
public:
    explicit Reader(const unsigned char* at) : m_at(at) {}
    void Bytes(void* destination, size_t count)
    {
        if (count)
            std::memcpy(destination, m_at, count);
        m_at += count;
    }
    void Gap(size_t count) { m_at += count; }
    template <typename T>
    void Field(T& value)
    {
        if constexpr (std::is_floating_point<T>::value) {
            const uint32_t bits = static_cast<uint32_t>(Take(sizeof bits));
            static_assert(sizeof bits == sizeof value, "a 32-bit float");
            std::memcpy(&value, &bits, sizeof value);
        } else {
            using Unsigned = typename std::make_unsigned<T>::type;
            value = static_cast<T>(static_cast<Unsigned>(Take(sizeof(T))));
        }
    }
    template <typename T>
    void Values(T* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Field(values[i]);
    }

private:
    uint64_t Take(size_t width)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(*m_at++) << (8 * i);
        return value;
    }

    const unsigned char* m_at;
};

// The target's 76 bytes, in either direction.
template <typename Stream, typename Target>
void TargetFields(Stream& io, Target& t)
{
    io.Field(t.m_bValid);
    io.Gap(3);
    io.Field(t.m_lLeftStrength);
    io.Field(t.m_lRightStrength);
    io.Field(t.m_lTopStrength);
    io.Field(t.m_lBottomStrength);
    io.Field(t.m_fLeft);
    io.Field(t.m_fRight);
    io.Field(t.m_fTop);
    io.Field(t.m_fBottom);
    io.Field(t.m_lHalfMean);
    io.Field(t.m_ulUnused1);
    io.Field(t.m_ulUnused2);
    io.Field(t.m_fPredictedSize);
    io.Field(t.m_fDistance);
    io.Field(t.m_ullTimeStamp);
    io.Field(t.m_ulUnused3);
    io.Field(t.m_fBoardX);
    io.Field(t.m_fBoardY);
}

// The diagnostics layout, in either direction. Without image buffers the image parts are a gap,
// so the size stays what was promised.
template <typename Stream, typename Data>
void DiagnosticsFields(Stream& io, Data& d)
{
    const size_t pixels = static_cast<size_t>(d.m_usWidth) * d.m_usHeight;
    io.Bytes(d.m_ucBezelStrip, static_cast<size_t>(d.m_usWidth) * d.m_usBezelRows);
    if (d.m_pucImage) {
        io.Bytes(d.m_pucImage, pixels);
        io.Bytes(d.m_pucPrevImage, pixels);
        io.Bytes(d.m_pucBackground, pixels);
        io.Values(d.m_psDiffBackground, pixels);
        io.Values(d.m_psDiffPrevious, pixels);
    } else {
        io.Gap(7 * pixels);
    }
    io.Bytes(d.m_ucColumnMap, sizeof d.m_ucColumnMap);
    io.Bytes(d.m_ucColumnMapDilated, sizeof d.m_ucColumnMapDilated);
    io.Bytes(d.m_ucRowMap, sizeof d.m_ucRowMap);
    io.Bytes(d.m_ucRowMapDilated, sizeof d.m_ucRowMapDilated);
    io.Values(d.m_nColumnGradient, CImPData::kMaxWidth);
    io.Values(d.m_nRowGradient, CImPData::kMaxHeight);
    TargetFields(io, d.m_stTarget);
}

}  // namespace impdata

CImPData::CImPData()
{
    std::memset(m_ucColumnMap, 0, sizeof m_ucColumnMap);
    std::memset(m_sStripMidLine, 0, sizeof m_sStripMidLine);
    std::memset(m_ucBezelStrip, 0, sizeof m_ucBezelStrip);
    std::memset(m_usDownsampleRows, 0, sizeof m_usDownsampleRows);
}

CImPData::~CImPData()
{
    Deallocate();
}

bool CImPData::Initialize(unsigned short width, unsigned short height)
{
    if (width < 1 || width > kMaxWidth || height < 1 || height > kMaxHeight)
        return false;
    if (height == m_usHeight)
        return true;
    m_usHeight = height;
    m_usWidth = width;
    if (height == kDownsampleRows) {
        for (unsigned short r = 0; r < kDownsampleRows; ++r)
            m_usDownsampleRows[r] = static_cast<unsigned short>(6 + r);
    }
    Allocate();
    return true;
}

void CImPData::Allocate()
{
    Deallocate();
    const size_t pixels = static_cast<size_t>(m_usWidth) * m_usHeight;
    m_pucImage = new unsigned char[pixels]();
    m_pucPrevImage = new unsigned char[pixels]();
    m_pucBackground = new unsigned char[pixels]();
    m_punBackgroundAcc = new uint32_t[pixels]();
    m_psDiffBackground = new int16_t[pixels]();
    m_psDiffPrevious = new int16_t[pixels]();
}

void CImPData::Deallocate()
{
    delete[] m_pucImage;
    delete[] m_pucPrevImage;
    delete[] m_pucBackground;
    delete[] m_punBackgroundAcc;
    delete[] m_psDiffBackground;
    delete[] m_psDiffPrevious;
    m_pucImage = nullptr;
    m_pucPrevImage = nullptr;
    m_pucBackground = nullptr;
    m_punBackgroundAcc = nullptr;
    m_psDiffBackground = nullptr;
    m_psDiffPrevious = nullptr;
}

void CImPData::SetBezelColumn(unsigned short start, unsigned short end)
{
    m_usBezelColStart = start;
    m_usBezelColEnd = end;
}

void CImPData::GetBezelColumn(unsigned short& start, unsigned short& end) const
{
    start = m_usBezelColStart;
    end = m_usBezelColEnd;
}

void CImPData::GetBufferSize(unsigned short& width, unsigned short& height) const
{
    width = m_usWidth;
    height = m_usHeight;
}

void CImPData::GetBezelBufferSize(unsigned short& width, unsigned short& rows) const
{
    width = m_usWidth;
    rows = m_usBezelRows;
}

unsigned long CImPData::GetDiagnosticsDataSize() const
{
    return GetDiagnosticsBytesWritten() + impdata::kSpareBytes;
}

unsigned long CImPData::GetDiagnosticsBytesWritten() const
{
    const unsigned long pixels = static_cast<unsigned long>(m_usWidth) * m_usHeight;
    return static_cast<unsigned long>(m_usWidth) * m_usBezelRows + 7 * pixels + impdata::kFixedBytes;
}

void CImPData::SerializeDiagnostics(unsigned char* destination) const
{
    if (!destination)
        return;
    impdata::Writer out(destination);
    impdata::DiagnosticsFields(out, *this);
}

void CImPData::DeserializeDiagnostics(const unsigned char* source)
{
    if (!source)
        return;
    impdata::Reader in(source);
    impdata::DiagnosticsFields(in, *this);
}
