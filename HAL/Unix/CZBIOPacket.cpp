#include "CZBIOPacket.h"

#include <cstdarg>
#include <cstring>

CZBIOPacket::CZBIOPacket() : m_bFeatureReport(false), m_pData(nullptr), m_nDataSize(0) {}

CZBIOPacket::~CZBIOPacket()
{
    delete[] m_pData;
}

void CZBIOPacket::Allocate(int size)
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nDataSize = 0;
    if (size > 0) {
        m_pData = new unsigned char[size]();
        m_nDataSize = size;
    }
}

void CZBIOPacket::FillData(unsigned char* data, int size, bool hasReportId, bool featureReport)
{
    if (size < 0)
        size = 0;
    const int offset = hasReportId ? 0 : 1;
    Allocate(size + offset);
    if (data && size > 0)
        std::memcpy(m_pData + offset, data, static_cast<size_t>(size));
    m_bFeatureReport = featureReport;
}

void CZBIOPacket::FillData(bool featureReport, bool hasReportId, int count, ...)
{
    if (count < 0)
        count = 0;
    const int offset = hasReportId ? 0 : 1;
    Allocate(count + offset);
    va_list values;
    va_start(values, count);
    for (int i = 0; i < count; ++i)
        m_pData[offset + i] = static_cast<unsigned char>(va_arg(values, int) & 0xFF);
    va_end(values);
    m_bFeatureReport = featureReport;
}

unsigned char CZBIOPacket::GetReportID() const
{
    return m_pData ? m_pData[0] : 0;
}

void CZBIOPacket::SetReportID(unsigned char reportId)
{
    if (m_pData)
        m_pData[0] = reportId;
}
