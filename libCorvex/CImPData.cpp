#include "CImPData.h"

#include <cstring>
#include <type_traits>

namespace impdata {

// Diagnostics bytes beyond the image parts: the eight maps and profiles and the target.
const unsigned long kFixedBytes = 640 + 640 + 480 + 480 + 2560 + 1920 + 76;
// What the diagnostics users allocate on top of what is written.
const unsigned long kSpareBytes = 2880;

class Writer {
public:
    explicit Writer(unsigned char* at) : m_at(at) {}
    void Bytes(const void* source, size_t count)
    {
        if (count)
            std::memcpy(m_at, source, count);
        m_at += count;
    }
    void Value(uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            *m_at++ = static_cast<unsigned char>(value >> (8 * i));
    }
    template <typename T>
    void Values(const T* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Value(static_cast<uint64_t>(static_cast<typename std::make_unsigned<T>::type>(values[i])), sizeof(T));
    }
    void Float(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Value(bits, 4);
    }

private:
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
    uint64_t Value(int width)
    {
        uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<uint64_t>(*m_at++) << (8 * i);
        return value;
    }
    template <typename T>
    void Values(T* values, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            values[i] = static_cast<T>(static_cast<typename std::make_unsigned<T>::type>(Value(sizeof(T))));
    }
    float Float()
    {
        const uint32_t bits = static_cast<uint32_t>(Value(4));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    void Skip(size_t count) { m_at += count; }

private:
    const unsigned char* m_at;
};

void WriteTarget(Writer& out, const CTarget& t)
{
    out.Value(t.m_bValid, 1);
    out.Value(0, 3);
    out.Value(static_cast<uint32_t>(t.m_lLeftStrength), 4);
    out.Value(static_cast<uint32_t>(t.m_lRightStrength), 4);
    out.Value(static_cast<uint32_t>(t.m_lTopStrength), 4);
    out.Value(static_cast<uint32_t>(t.m_lBottomStrength), 4);
    out.Float(t.m_fLeft);
    out.Float(t.m_fRight);
    out.Float(t.m_fTop);
    out.Float(t.m_fBottom);
    out.Value(static_cast<uint32_t>(t.m_lHalfMean), 4);
    out.Value(t.m_ulUnused1, 4);
    out.Value(t.m_ulUnused2, 4);
    out.Float(t.m_fPredictedSize);
    out.Float(t.m_fDistance);
    out.Value(t.m_ullTimeStamp, 8);
    out.Value(t.m_ulUnused3, 4);
    out.Float(t.m_fBoardX);
    out.Float(t.m_fBoardY);
}

void ReadTarget(Reader& in, CTarget& t)
{
    t.m_bValid = static_cast<uint8_t>(in.Value(1));
    in.Skip(3);
    t.m_lLeftStrength = static_cast<int32_t>(static_cast<uint32_t>(in.Value(4)));
    t.m_lRightStrength = static_cast<int32_t>(static_cast<uint32_t>(in.Value(4)));
    t.m_lTopStrength = static_cast<int32_t>(static_cast<uint32_t>(in.Value(4)));
    t.m_lBottomStrength = static_cast<int32_t>(static_cast<uint32_t>(in.Value(4)));
    t.m_fLeft = in.Float();
    t.m_fRight = in.Float();
    t.m_fTop = in.Float();
    t.m_fBottom = in.Float();
    t.m_lHalfMean = static_cast<int32_t>(static_cast<uint32_t>(in.Value(4)));
    t.m_ulUnused1 = static_cast<uint32_t>(in.Value(4));
    t.m_ulUnused2 = static_cast<uint32_t>(in.Value(4));
    t.m_fPredictedSize = in.Float();
    t.m_fDistance = in.Float();
    t.m_ullTimeStamp = in.Value(8);
    t.m_ulUnused3 = static_cast<uint32_t>(in.Value(4));
    t.m_fBoardX = in.Float();
    t.m_fBoardY = in.Float();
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
    const size_t pixels = static_cast<size_t>(m_usWidth) * m_usHeight;
    // Without buffers the image parts are written as zeros, so the size stays what was promised.
    const bool images = m_pucImage != nullptr;
    impdata::Writer out(destination);
    out.Bytes(m_ucBezelStrip, static_cast<size_t>(m_usWidth) * m_usBezelRows);
    if (images) {
        out.Bytes(m_pucImage, pixels);
        out.Bytes(m_pucPrevImage, pixels);
        out.Bytes(m_pucBackground, pixels);
        out.Values(m_psDiffBackground, pixels);
        out.Values(m_psDiffPrevious, pixels);
    } else {
        for (size_t i = 0; i < 7 * pixels; ++i)
            out.Value(0, 1);
    }
    out.Bytes(m_ucColumnMap, sizeof m_ucColumnMap);
    out.Bytes(m_ucColumnMapDilated, sizeof m_ucColumnMapDilated);
    out.Bytes(m_ucRowMap, sizeof m_ucRowMap);
    out.Bytes(m_ucRowMapDilated, sizeof m_ucRowMapDilated);
    out.Values(m_nColumnGradient, kMaxWidth);
    out.Values(m_nRowGradient, kMaxHeight);
    impdata::WriteTarget(out, m_stTarget);
}

void CImPData::DeserializeDiagnostics(const unsigned char* source)
{
    if (!source)
        return;
    const size_t pixels = static_cast<size_t>(m_usWidth) * m_usHeight;
    impdata::Reader in(source);
    in.Bytes(m_ucBezelStrip, static_cast<size_t>(m_usWidth) * m_usBezelRows);
    if (m_pucImage) {
        in.Bytes(m_pucImage, pixels);
        in.Bytes(m_pucPrevImage, pixels);
        in.Bytes(m_pucBackground, pixels);
        in.Values(m_psDiffBackground, pixels);
        in.Values(m_psDiffPrevious, pixels);
    } else {
        in.Skip(7 * pixels);
    }
    in.Bytes(m_ucColumnMap, sizeof m_ucColumnMap);
    in.Bytes(m_ucColumnMapDilated, sizeof m_ucColumnMapDilated);
    in.Bytes(m_ucRowMap, sizeof m_ucRowMap);
    in.Bytes(m_ucRowMapDilated, sizeof m_ucRowMapDilated);
    in.Values(m_nColumnGradient, kMaxWidth);
    in.Values(m_nRowGradient, kMaxHeight);
    impdata::ReadTarget(in, m_stTarget);
}
