#include "CPropertiesTabGroupElement.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QWidget>

#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "ConvertUtils.h"
#include "IAnnotation4Base.h"
#include "PropertyValueTables.h"
#include "TextConversion.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace {

using namespace SettingCase;

// The font-style bits in the order they are applied, with the child button each acts on.
struct FontStyleButton {
    unsigned long long bit;
    const char* name;
    unsigned char CFontInfo::*flag;
};
constexpr FontStyleButton kFontStyleButtons[] = {
    {Bold, "BoldButton", &CFontInfo::bold},
    {Italic, "ItalicButton", &CFontInfo::italic},
    {Underline, "UnderlineButton", &CFontInfo::underline},
    {Subscript, "SubscriptButton", &CFontInfo::subscript},
    {Superscript, "SuperscriptButton", &CFontInfo::superscript},
};

// Blocks a control's signals for the life of the guard, then restores its former state.
class SignalBlock {
public:
    explicit SignalBlock(QWidget* view) : m_view(view), m_was(view && view->blockSignals(true)) {}
    ~SignalBlock()
    {
        if (m_view)
            m_view->blockSignals(m_was);
    }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    QWidget* m_view;
    bool m_was;
};

// Slider position 0 (opaque) to 5 (clear) of an alpha 0 to 255.
int SliderPositionOfAlpha(int alpha) { return 5 - int(alpha / 255.0 * 5); }

// List index of an animation repeat count; 0 for a count the list lacks.
int RepeatIndex(int repeats)
{
    for (int i = 0; i < kAnimationRepeatsCount; ++i)
        if (kAnimationRepeats[i].value == repeats)
            return i;
    return 0;
}

QAbstractButton* StyleButton(QWidget* view, const char* name)
{
    return view->findChild<QAbstractButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Makes the first item with that text current; nothing when none has it.
void SelectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The fill a fill page holds for its bit; null when the control is no such page.
SDBrushConfigure* PageBrush(QWidget* view, unsigned long long bit)
{
    switch (bit) {
    case SolidFill:
        if (auto* page = qobject_cast<ZMSolidFillWidget*>(view))
            return page->getSolidFillBrush();
        break;
    case GradientFill:
        if (auto* page = qobject_cast<ZMGradientFillWidget*>(view))
            return page->getGradientFillBrush();
        break;
    case PatternFill:
        if (auto* page = qobject_cast<ZMPatternFillWidget*>(view))
            return page->getPatternFillBrush();
        break;
    case ImageFill:
        if (auto* page = qobject_cast<ZMImageFillWidget*>(view))
            return page->getImageFillBrush();
        break;
    }
    return nullptr;
}

}  // namespace

CAtlString ConvertQStringToCAtlString(const QString& text) { return QString2AtlString(text); }

CPropertiesTabGroupElement::CPropertiesTabGroupElement(unsigned long long viewCases, unsigned long long settingCases,
                                                       QWidget* view, bool inContainer)
    : m_viewCases(viewCases), m_settingCases(settingCases)
{
    SetUIView(view, inContainer);
}

void CPropertiesTabGroupElement::SetUIView(QWidget* view, bool inContainer)
{
    m_view = view;
    m_container = view && inContainer ? qobject_cast<QWidget*>(view->parent()) : nullptr;
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, bool value)
{
    if (!m_view)
        return;
    for (const FontStyleButton& style : kFontStyleButtons) {
        if (!(mask & m_settingCases & style.bit))
            continue;
        QAbstractButton* button = StyleButton(m_view, style.name);
        if (button && button->isChecked() != value)
            button->setChecked(value);
    }
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, int value)
{
    const unsigned long long bits = mask & m_settingCases;
    if (!bits || !m_view)
        return;
    SignalBlock block(m_view);
    auto* slider = qobject_cast<QAbstractSlider*>(m_view);
    auto* combo = qobject_cast<QComboBox*>(m_view);
    if ((bits & Transparency) && slider)
        slider->setValue(SliderPositionOfAlpha(value));
    if (bits & LineThickness)
        if (auto* strip = qobject_cast<ZMPropertyWidget*>(m_view))
            strip->setCurrentPropertyValue(value);
    if (!combo)
        return;
    if (bits & (LineStartCap | LineEndCap))
        combo->setCurrentIndex(value - kFirstListedLineCap);
    if (bits & LinePattern)
        combo->setCurrentIndex(value);
    if (bits & FontSize)
        SelectText(combo, QString::number(value));
    if (bits & AnimationSpeed)
        combo->setCurrentIndex(2 - value);
    if (bits & AnimationOccurrence)
        combo->setCurrentIndex(value == 1 ? 1 : 0);
    if (bits & AnimationRepeats)
        combo->setCurrentIndex(RepeatIndex(value));
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, float value)
{
    const unsigned long long bits = mask & m_settingCases;
    if (!bits || !m_view)
        return;
    SignalBlock block(m_view);
    if (bits & Transparency)
        if (auto* slider = qobject_cast<QAbstractSlider*>(m_view))
            slider->setValue(int(value * 5));
    if (bits & LineThickness)
        if (auto* strip = qobject_cast<ZMPropertyWidget*>(m_view))
            strip->setCurrentPropertyValue(int(value));
    if (bits & FontSize)
        if (auto* combo = qobject_cast<QComboBox*>(m_view))
            SelectText(combo, QString::number(int(value + 0.5f)));
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, CAtlString& value)
{
    const unsigned long long bits = mask & m_settingCases;
    auto* combo = qobject_cast<QComboBox*>(m_view);
    if (!bits || !combo)
        return;
    SignalBlock block(m_view);
    const QString text = ConvertCAtlStringToQString(value);
    if (bits & FontFace)
        SelectText(combo, text);
    if (bits & AnimationType)
        combo->setCurrentIndex(text.isEmpty() ? 0 : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, unsigned long rgb)
{
    auto* colour = qobject_cast<ZMColorFillWidget*>(m_view);
    if (!MasksMeet(mask, m_settingCases) || !colour)
        return;
    SignalBlock block(m_view);
    colour->setColor(ConvertUtils::convertRGBToQColor(rgb));
}

void CPropertiesTabGroupElement::ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush)
{
    const unsigned long long bits = mask & m_settingCases;
    if (!bits || !m_view)
        return;
    SignalBlock block(m_view);
    if (auto* choice = qobject_cast<ZMChoiceButtonsWidget*>(m_view)) {
        choice->ResetFillEffectType(brush.GetActiveBrushType());
        return;
    }
    if (bits & SolidFill)
        if (auto* page = qobject_cast<ZMSolidFillWidget*>(m_view))
            page->setSolidFillBrush(brush);
    if (bits & GradientFill)
        if (auto* page = qobject_cast<ZMGradientFillWidget*>(m_view))
            page->setGradientFillBrush(brush);
    if (bits & PatternFill)
        if (auto* page = qobject_cast<ZMPatternFillWidget*>(m_view))
            page->setPatternFillBrush(brush);
    if (bits & ImageFill)
        if (auto* page = qobject_cast<ZMImageFillWidget*>(m_view))
            page->setImageFillBrush(brush);
}

bool CPropertiesTabGroupElement::DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool)
{
    QWidget* shown = m_container ? m_container : m_view;
    if (!shown || !shown->isVisible() || !tool)
        return false;
    for (unsigned long long bit = 1; bit && bit <= m_settingCases; bit <<= 1)
        if ((m_settingCases & bit) && differs(bit, tool))
            return true;
    return false;
}

// Compares one setting of the control with the tool's property; a property the tool cannot give
// does not differ.
bool CPropertiesTabGroupElement::differs(unsigned long long bit, IAnnotation4Base* tool) const
{
    auto* combo = qobject_cast<QComboBox*>(m_view);
    switch (bit) {
    case LineColor:
    case SecondColor: {
        auto* colour = qobject_cast<ZMColorFillWidget*>(m_view);
        CColorProp property(bit == LineColor ? 0 : 1, 0xFFFFFFFE);
        if (!colour || !SUCCEEDED(tool->GetProperty(&property)))
            return false;
        return ((ConvertUtils::convertQColorToRGB(colour->currentColor()) ^ property.m_value) & 0xFFFFFF) != 0;
    }
    case Transparency: {
        auto* slider = qobject_cast<QAbstractSlider*>(m_view);
        CLongProp property(3);
        return slider && SUCCEEDED(tool->GetProperty(&property)) &&
               AlphaOfSliderPosition(slider->value()) != property.m_value;
    }
    case LineThickness: {
        auto* strip = qobject_cast<ZMPropertyWidget*>(m_view);
        CLongProp property(2);
        return strip && SUCCEEDED(tool->GetProperty(&property)) && strip->currentPropertyValue() != property.m_value;
    }
    case LineStartCap:
    case LineEndCap: {
        CLineCapProp property(bit == LineStartCap ? 19 : 20);
        return combo && SUCCEEDED(tool->GetProperty(&property)) &&
               combo->currentData().toInt() != int(property.m_value);
    }
    case LinePattern: {
        CDashStyleProp property(21);
        return combo && SUCCEEDED(tool->GetProperty(&property)) &&
               combo->currentData().toInt() != int(property.m_value);
    }
    case FontFace:
    case FontSize: {
        CFontInfoProp property;
        if (!combo || !SUCCEEDED(tool->GetProperty(&property)))
            return false;
        if (bit == FontFace)
            return combo->currentText() != ConvertCAtlStringToQString(property.m_font.faceName);
        return float(combo->currentData().toInt()) != property.m_font.size;
    }
    case SolidFill:
    case GradientFill:
    case PatternFill:
    case ImageFill: {
        SDBrushConfigure* shown = PageBrush(m_view, bit);
        CBrushProperties property;
        return shown && SUCCEEDED(tool->GetProperty(&property)) && *shown != property.m_setting;
    }
    }
    for (const FontStyleButton& style : kFontStyleButtons) {
        if (style.bit != bit)
            continue;
        QAbstractButton* button = StyleButton(m_view, style.name);
        CFontInfoProp property;
        return button && SUCCEEDED(tool->GetProperty(&property)) &&
               button->isChecked() != (property.m_font.*style.flag != 0);
    }
    return false;
}
