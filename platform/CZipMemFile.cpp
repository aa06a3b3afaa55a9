#include "CZipMemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CZipMemFile::CZipMemFile(size_t growBy) : m_growBy(growBy ? growBy : 1)
{
}

CZipMemFile::~CZipMemFile()
{
    std::free(m_data);
}

bool CZipMemFile::Reserve(size_t n)
{
    if (n <= m_capacity)
        return true;
    void* grown = std::realloc(m_data, n);
    if (!grown)
        return false;
    m_data = static_cast<unsigned char*>(grown);
    m_capacity = n;
    return true;
}

bool CZipMemFile::Write(const void* data, size_t n)
{
    if (n == 0)
        return true;
    const size_t end = m_position + n;
    if (end < m_position)
        return false;
    if (end > m_capacity) {
        const size_t steps = (end + m_growBy - 1) / m_growBy;
        if (!Reserve(std::max(steps * m_growBy, m_capacity * 2)) && !Reserve(end))
            return false;
    }
    std::memcpy(m_data + m_position, data, n);
    m_position = end;
    m_length = std::max(m_length, end);
    return true;
}

size_t CZipMemFile::Read(void* out, size_t n)
{
    const size_t count = m_position < m_length ? std::min(n, m_length - m_position) : 0;
    if (count)
        std::memcpy(out, m_data + m_position, count);
    m_position += count;
    return count;
}

unsigned char* CZipMemFile::Detach()
{
    unsigned char* block = m_length ? m_data : nullptr;
    if (!block)
        std::free(m_data);
    m_data = nullptr;
    m_capacity = m_length = m_position = 0;
    return block;
}
