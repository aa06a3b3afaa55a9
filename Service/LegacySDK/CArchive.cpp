#include "CArchive.h"

#include <algorithm>
#include <cstring>

CArchive::CArchive(std::vector<uint8_t>& output) : m_output(&output) {}

CArchive::CArchive(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

size_t CArchive::Read(void* buffer, size_t count)
{
    m_lastTransfer = IsLoading() ? std::min(count, GetBytesLeft()) : 0;
    if (m_lastTransfer)
        std::memcpy(buffer, m_data + m_position, m_lastTransfer);
    m_position += m_lastTransfer;
    return m_lastTransfer;
}

void CArchive::Write(const void* buffer, size_t count)
{
    m_lastTransfer = 0;
    if (!IsStoring())
        return;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    m_output->insert(m_output->end(), bytes, bytes + count);
    m_lastTransfer = count;
}
