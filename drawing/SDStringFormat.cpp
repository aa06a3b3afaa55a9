#include "SDStringFormat.h"

#include <QTextOption>

SDCharacterRange::SDCharacterRange(int first, int length) : m_record(std::make_unique<Record>())
{
    m_record->first = first;
    m_record->length = length;
}

SDCharacterRange::SDCharacterRange(const SDCharacterRange& other)
    : m_record(other.m_record ? std::make_unique<Record>(*other.m_record) : nullptr)
{
}

SDCharacterRange& SDCharacterRange::operator=(const SDCharacterRange& other)
{
    if (this == &other)
        return *this;
    if (!other.m_record)
        m_record.reset();
    else if (m_record)
        *m_record = *other.m_record;
    else
        m_record = std::make_unique<Record>(*other.m_record);
    return *this;
}

SDStringFormat::SDStringFormat(eSDStringFormatFlags flags) : m_option(std::make_unique<QTextOption>())
{
    SetFormatFlags(flags);
}

SDStringFormat::SDStringFormat(eSDSFType) : m_option(std::make_unique<QTextOption>())
{
    m_option->setAlignment(Qt::Alignment(int(m_option->alignment()) & ~0xFF));
}

SDStringFormat::~SDStringFormat() = default;

bool SDStringFormat::RightToLeft() const
{
    return m_option->textDirection() == Qt::RightToLeft;
}

HRESULT SDStringFormat::SetAlignment(eSDStringAlignment alignment)
{
    Qt::Alignment bit;
    switch (alignment) {
    case eSDStringAlignmentCenter:
        bit = Qt::AlignHCenter;
        break;
    case eSDStringAlignmentNear:
        bit = RightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case eSDStringAlignmentFar:
        bit = RightToLeft() ? Qt::AlignLeft : Qt::AlignRight;
        break;
    default:
        bit = Qt::AlignLeft;
        break;
    }
    m_option->setAlignment(m_option->alignment() | bit);
    return S_OK;
}

eSDStringAlignment SDStringFormat::GetAlignment() const
{
    const Qt::Alignment a = m_option->alignment();
    if (a & Qt::AlignLeft)
        return RightToLeft() ? eSDStringAlignmentFar : eSDStringAlignmentNear;
    if (a & Qt::AlignRight)
        return RightToLeft() ? eSDStringAlignmentNear : eSDStringAlignmentFar;
    return eSDStringAlignmentCenter;
}

HRESULT SDStringFormat::SetLineAlignment(eSDStringAlignment alignment)
{
    const Qt::Alignment bit = alignment == eSDStringAlignmentCenter ? Qt::AlignVCenter
                              : alignment == eSDStringAlignmentFar  ? Qt::AlignBottom
                                                                    : Qt::AlignTop;
    m_option->setAlignment(m_option->alignment() | bit);
    return S_OK;
}

eSDStringAlignment SDStringFormat::GetLineAlignment() const
{
    const Qt::Alignment a = m_option->alignment();
    if (a & Qt::AlignTop)
        return eSDStringAlignmentNear;
    if (a & Qt::AlignVCenter)
        return eSDStringAlignmentCenter;
    return eSDStringAlignmentFar;
}

HRESULT SDStringFormat::SetTabStops(float firstOffset, int count, const float* stops)
{
    if (!stops)
        return E_INVALIDARG;
    QList<qreal> tabs;
    tabs << firstOffset;
    for (int i = 0; i < count; ++i)
        tabs << stops[i];
    m_option->setTabArray(tabs);
    return S_OK;
}

HRESULT SDStringFormat::GetTabStops(float* firstOffset, int* count, float** stops) const
{
    const QList<qreal> tabs = m_option->tabArray();
    if (count)
        *count = tabs.size() - 1;
    if (tabs.isEmpty())
        return S_OK;
    if (firstOffset)
        *firstOffset = float(tabs[0]);
    for (int i = 1; stops && i < tabs.size(); ++i) {
        if (stops[i - 1])
            *stops[i - 1] = float(tabs[i]);
    }
    return S_OK;
}

HRESULT SDStringFormat::SetFormatFlags(int flags)
{
    m_flags = flags;
    if (flags == eSDStringFormatFlagsDirectionRightToLeft)
        m_option->setTextDirection(Qt::RightToLeft);
    else if (flags == eSDStringFormatFlagsNoWrap)
        m_option->setWrapMode(QTextOption::NoWrap);
    else if (flags == eSDStringFormatFlagsWrapAnywhere)
        m_option->setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return S_OK;
}

HRESULT SDStringFormat::SetTrimming(int trimming)
{
    m_trimming = trimming;
    switch (trimming) {
    case 0:
        m_option->setWrapMode(QTextOption::NoWrap);
        break;
    case 1:
    case 3:
        m_option->setWrapMode(QTextOption::WrapAnywhere);
        break;
    case 2:
    case 4:
    case 5:
        m_option->setWrapMode(QTextOption::WordWrap);
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT SDStringFormat::SetMeasurableCharacterRanges(int count, const SDCharacterRange* ranges)
{
    m_rangeCount = count;
    m_ranges.clear();
    if (ranges && count > 0)
        m_ranges.assign(ranges, ranges + count);
    return S_OK;
}
