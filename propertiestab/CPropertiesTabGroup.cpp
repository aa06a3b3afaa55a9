#include "CPropertiesTabGroup.h"

CPropertiesTabGroup::CPropertiesTabGroup(CAtlString& title, enPROPTABITEM type, unsigned long long viewCases,
                                         QWidget* view)
    : m_title(title), m_type(type), m_viewCases(viewCases), m_view(view)
{
}

void CPropertiesTabGroup::AddGroupElement(CPropertiesTabGroupElementPtr& element)
{
    m_elements.Add(element);
    if (element)
        m_settingCases |= element->GetSettingCases();
}

void CPropertiesTabGroup::RemoveGroupElement(CPropertiesTabGroupElementPtr& element)
{
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        if (m_elements[i] != element)
            continue;
        m_elements.RemoveAt(i);
        m_settingCases = 0;
        for (unsigned j = 0; j < m_elements.GetCount(); ++j)
            if (m_elements[j])
                m_settingCases |= m_elements[j]->GetSettingCases();
        return;
    }
}

void CPropertiesTabGroup::RemoveAllGroupElements()
{
    m_elements.RemoveAll();
    m_settingCases = 0;
}

void CPropertiesTabGroup::GetGroupElements(CAtlArray<CPropertiesTabGroupElementPtr>& elements)
{
    elements.Copy(m_elements);
}

template <class Value>
void CPropertiesTabGroup::push(unsigned long long mask, unsigned long long selector, Value& value)
{
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        const CPropertiesTabGroupElementPtr& element = m_elements[i];
        if (element && MasksMeet(element->GetSettingCases(), selector))
            element->ChangeSetting(mask, value);
    }
}

void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, bool value) { push(mask, mask, value); }
void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, CAtlString& value) { push(mask, mask, value); }
void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, float value) { push(mask, mask, value); }
void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, int value) { push(mask, mask, value); }
void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, unsigned long rgb) { push(mask, mask, rgb); }

void CPropertiesTabGroup::ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush)
{
    push(mask, SettingCase::AnyFill, brush);
}

bool CPropertiesTabGroup::DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool)
{
    for (unsigned i = 0; i < m_elements.GetCount(); ++i)
        if (m_elements[i] && m_elements[i]->DoSettingsDifferFromTool(tool))
            return true;
    return false;
}
