#include "SDFont.h"

#include "SDFontFamily.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

SDFont::SDFont(const CAtlString& family, float size, int style, eSDUnit)
    : m_font(std::make_unique<QFont>(QString(family)))
{
    m_font->setBold(style & eSDFontStyleBold);
    m_font->setItalic(style & eSDFontStyleItalic);
    m_font->setUnderline(style & eSDFontStyleUnderline);
    m_font->setStrikeOut(style & eSDFontStyleStrikeout);
    m_font->setPointSizeF(std::fabs(size) < 0.0001f ? 1.0 : double(size));
}

SDFont::~SDFont() = default;

float SDFont::GetHeight(float) const
{
    return float(QFontMetrics(*m_font).height());
}

HRESULT SDFont::GetFamily(SDFontFamily* family) const
{
    if (!family)
        return E_INVALIDARG;
    family->Init(this);
    return S_OK;
}

void SDFontFamily::Init(const SDFont* font)
{
    if (!m_holder)
        m_holder = std::make_unique<Holder>();
    m_holder->font = font;
}

namespace {

template <class Metric>
int FamilyMetric(const SDFontFamily::Holder* holder, Metric metric)
{
    if (!holder || !holder->font)
        return 0;
    return metric(QFontMetrics(*holder->font->GetRawFont()));
}

}  // namespace

int SDFontFamily::GetCellAscent(int) const
{
    return FamilyMetric(m_holder.get(), [](const QFontMetrics& m) { return m.ascent(); });
}

int SDFontFamily::GetCellDescent(int) const
{
    return FamilyMetric(m_holder.get(), [](const QFontMetrics& m) { return m.descent(); });
}

int SDFontFamily::GetLineSpacing(int) const
{
    return FamilyMetric(m_holder.get(), [](const QFontMetrics& m) { return m.lineSpacing(); });
}
