#pragma once
// One control of a properties tab page: the situations it shows in, the settings it displays, and
// the widgets that show them (not owned).
#include <QString>

#include "CAtlString.h"
#include "CComPtr.h"

class IAnnotation4Base;
class QWidget;
class SDBrushConfigure;

// Setting-case bits: one for each setting a control can show.
namespace SettingCase {
constexpr unsigned long long LineColor = 0x1, SecondColor = 0x2, Transparency = 0x4, LineThickness = 0x8;
constexpr unsigned long long LineStartCap = 0x10, LineEndCap = 0x20, LinePattern = 0x40;
constexpr unsigned long long FontFace = 0x80, FontSize = 0x100, Bold = 0x200, Italic = 0x400, Underline = 0x800;
constexpr unsigned long long Superscript = 0x1000, Subscript = 0x2000, AnimationType = 0x8000;
constexpr unsigned long long SolidFill = 0x10000, GradientFill = 0x20000, PatternFill = 0x40000, ImageFill = 0x80000;
constexpr unsigned long long AnyFill = 0xF0000;
constexpr unsigned long long AnimationOptions = 0x200000, AnimationSpeed = 0x400000;
constexpr unsigned long long AnimationOccurrence = 0x800000, AnimationRepeats = 0x1000000;
}  // namespace SettingCase

// True when the two 64-bit masks share a bit.
inline bool MasksMeet(unsigned long long a, unsigned long long b) { return (a & b) != 0; }

CAtlString ConvertQStringToCAtlString(const QString& text);

class CPropertiesTabGroupElement {
public:
    CPropertiesTabGroupElement() = default;
    CPropertiesTabGroupElement(unsigned long long viewCases, unsigned long long settingCases, QWidget* view,
                               bool inContainer);

    CAtlString GetTitle() const { return m_title; }
    void SetTitle(CAtlString& title) { m_title = title; }
    void SetViewCases(unsigned long long cases) { m_viewCases = cases; }
    unsigned long long GetViewCases() const { return m_viewCases; }
    void SetSettingCases(unsigned long long cases) { m_settingCases = cases; }
    unsigned long long GetSettingCases() const { return m_settingCases; }
    // With inContainer, the view's parent becomes the widget that is shown, hidden and tested.
    void SetUIView(QWidget* view, bool inContainer);
    QWidget* GetUIView() const { return m_view; }
    QWidget* GetContainerUIView() const { return m_container; }
    void SetUIViewLabel(QWidget* label) { m_label = label; }
    QWidget* GetUIViewLabel() const { return m_label; }

    // Each writes the value into the control for the bits the mask shares with the setting cases,
    // without the control reporting it; the bool one toggles the font-style buttons unblocked.
    void ChangeSetting(unsigned long long mask, bool value);
    void ChangeSetting(unsigned long long mask, int value);
    void ChangeSetting(unsigned long long mask, float value);
    void ChangeSetting(unsigned long long mask, CAtlString& value);
    void ChangeSetting(unsigned long long mask, unsigned long rgb);
    void ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush);

    // True when the control is visible and shows a value other than the annotation's property.
    bool DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool);

private:
    bool differs(unsigned long long bit, IAnnotation4Base* tool) const;

    CAtlString m_title;
    unsigned long long m_viewCases = 0;
    unsigned long long m_settingCases = 0;
    QWidget* m_view = nullptr;
    QWidget* m_label = nullptr;
    QWidget* m_container = nullptr;
};
