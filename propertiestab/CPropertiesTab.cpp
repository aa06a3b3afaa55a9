#include "CPropertiesTab.h"

#include "PropertiesTabView.h"

CPropertiesTab::CPropertiesTab(QWidget* view) : m_view(view) {}

void CPropertiesTab::AddPropertyGroup(CPropertiesTabGroupPtr& group)
{
    if (!group)
        return;
    m_groups.Add(group);
    m_groupsByTitle.SetAt(group->GetTitle(), group);
    if (m_selected.IsEmpty() || !isRegistered(m_selected))
        m_selected = group->GetTitle();
}

void CPropertiesTab::RemovePropertyGroup(CPropertiesTabGroupPtr& group)
{
    if (!group)
        return;
    const CAtlString title = group->GetTitle();
    m_groupsByTitle.RemoveKey(title);
    for (unsigned i = 0; i < m_groups.GetCount(); ++i) {
        if (m_groups[i] == group) {
            m_groups.RemoveAt(i);
            break;
        }
    }
    if (title == m_selected)
        m_selected = m_groups.IsEmpty() ? CAtlString() : m_groups[0]->GetTitle();
}

void CPropertiesTab::RemoveAllPropertyGroups()
{
    m_groupsByTitle.RemoveAll();
    m_groups.RemoveAll();
    m_selected = CAtlString();
}

void CPropertiesTab::GetPropertyGroups(CAtlArray<CPropertiesTabGroupPtr>& groups) { groups.Copy(m_groups); }

CPropertiesTabGroupPtr CPropertiesTab::GetSelectedPropertyGroup() const
{
    CPropertiesTabGroupPtr group;
    m_groupsByTitle.Lookup(m_selected, group);
    return group;
}

void CPropertiesTab::SetSelectedPropertyGroup(CAtlString& title)
{
    if (isRegistered(title))
        m_selected = title;
    else if (title.IsEmpty())
        m_selected = CAtlString();
}

void CPropertiesTab::SetSaveToolSettingsEnabled(bool enabled, bool updateView)
{
    m_saveEnabled = enabled;
    if (PropertiesTabView* view = updateView ? tabView() : nullptr)
        view->setSaveToolSettingsEnabled(enabled);
}

PropertiesTabView* CPropertiesTab::tabView() const { return qobject_cast<PropertiesTabView*>(m_view); }

void CPropertiesTab::SetSuppressLayout(bool suppress)
{
    if (PropertiesTabView* view = tabView())
        view->setSuppressLayout(suppress);
}

bool CPropertiesTab::IsSuppressingLayout() const
{
    PropertiesTabView* view = tabView();
    return view && view->isSuppressingLayout();
}

template <class Value>
void CPropertiesTab::push(unsigned long long mask, Value& value)
{
    for (POSITION at = m_groupsByTitle.GetFirstPosition(); at;) {
        CPropertiesTabGroupPtr& group = m_groupsByTitle.GetNextValue(at);
        if (group && MasksMeet(mask, group->GetSettingCases()))
            group->ChangeSetting(mask, value);
    }
}

void CPropertiesTab::ChangeSetting(unsigned long long mask, bool value) { push(mask, value); }
void CPropertiesTab::ChangeSetting(unsigned long long mask, int value) { push(mask, value); }
void CPropertiesTab::ChangeSetting(unsigned long long mask, CAtlString& value) { push(mask, value); }
void CPropertiesTab::ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush) { push(mask, brush); }
void CPropertiesTab::ChangeSetting(unsigned long long mask, float value) { push(mask, value); }
void CPropertiesTab::ChangeSetting(unsigned long long mask, unsigned long rgb) { push(mask, rgb); }

bool CPropertiesTab::DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool)
{
    for (POSITION at = m_groupsByTitle.GetFirstPosition(); at;) {
        CPropertiesTabGroupPtr& group = m_groupsByTitle.GetNextValue(at);
        if (group && group->DoSettingsDifferFromTool(tool))
            return true;
    }
    return false;
}
