#include "CVersion.h"

namespace {

uint32_t Part(const QString& text)
{
    return static_cast<uint32_t>(text.toInt(nullptr, 10));
}

}  // namespace

CVersion::CVersion(const QString& text)
{
    if (!text.isEmpty())
        parse(text);
}

CVersion::CVersion(unsigned int first, unsigned int second, unsigned int third, unsigned int fourth)
{
    setVersion(first, second, third, fourth);
}

CVersion& CVersion::operator=(const QString& text)
{
    parse(text);
    return *this;
}

void CVersion::setVersion(unsigned int first, unsigned int second, unsigned int third, unsigned int fourth)
{
    m_first = first;
    m_second = second;
    m_third = third;
    m_fourth = fourth;
}

void CVersion::clear()
{
    setVersion(0, 0, 0, 0);
}

bool CVersion::isEmpty() const
{
    return m_first == 0 && m_second == 0 && m_third == 0 && m_fourth == 0;
}

void CVersion::parse(const QString& text)
{
    clear();
    const int first = text.indexOf(QLatin1Char('.'));
    if (first <= 0)
        return;
    m_first = Part(text.left(first));
    const int second = text.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0)
        return;
    m_second = Part(text.mid(first + 1, second - first - 1));
    const int third = text.indexOf(QLatin1Char('.'), second + 1);
    if (third < 0)
        return;
    m_third = Part(text.mid(second + 1, third - second - 1));
    m_fourth = Part(text.mid(third + 1));
}

QString CVersion::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_first).arg(m_second).arg(m_third).arg(m_fourth);
}

bool CVersion::operator==(const CVersion& other) const
{
    return m_first == other.m_first && m_second == other.m_second && m_third == other.m_third &&
           m_fourth == other.m_fourth;
}

bool CVersion::operator!=(const CVersion& other) const
{
    return !(*this == other);
}

int CVersion::compare(const CVersion& other) const
{
    const uint32_t mine[] = {m_first, m_second, m_fourth, m_third};
    const uint32_t theirs[] = {other.m_first, other.m_second, other.m_fourth, other.m_third};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool CVersion::operator<(const CVersion& other) const { return compare(other) < 0; }
bool CVersion::operator>(const CVersion& other) const { return compare(other) > 0; }
bool CVersion::operator<=(const CVersion& other) const { return compare(other) <= 0; }
bool CVersion::operator>=(const CVersion& other) const { return compare(other) >= 0; }
