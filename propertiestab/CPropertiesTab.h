#pragma once
// The properties tab model: its pages by title and in order of adding, the selected page, the
// save-tool-settings state and the view that shows it (not owned).
#include <boost/shared_ptr.hpp>

#include "CAtlMap.h"
#include "CPropertiesTabGroup.h"

class PropertiesTabView;

typedef boost::shared_ptr<CPropertiesTabGroup> CPropertiesTabGroupPtr;

class CPropertiesTab {
public:
    explicit CPropertiesTab(QWidget* view = nullptr);

    int GetNumberOfPropertyGroups() const { return int(m_groupsByTitle.GetCount()); }
    // Registers the group under its title (replacing another of that title in the map only) and
    // selects it when nothing is selected.
    void AddPropertyGroup(CPropertiesTabGroupPtr& group);
    // Removing the selected group selects the first remaining one.
    void RemovePropertyGroup(CPropertiesTabGroupPtr& group);
    void RemoveAllPropertyGroups();
    void GetPropertyGroups(CAtlArray<CPropertiesTabGroupPtr>& groups);
    CPropertiesTabGroupPtr GetSelectedPropertyGroup() const;
    // An empty title clears the selection; a title no group has leaves it.
    void SetSelectedPropertyGroup(CAtlString& title);

    void SetSaveToolSettingsVisible(bool visible) { m_saveVisible = visible; }
    bool IsSaveToolSettingsVisible() const { return m_saveVisible; }
    // With updateView, the view learns the flag at once.
    void SetSaveToolSettingsEnabled(bool enabled, bool updateView);
    bool IsSaveToolSettingsEnabled() const { return m_saveEnabled; }
    // The view, a PropertiesTabView; the calls that need one do nothing for another widget.
    void SetUIView(QWidget* view) { m_view = view; }
    QWidget* GetUIView() const { return m_view; }
    void SetSuppressLayout(bool suppress);
    bool IsSuppressingLayout() const;

    // Pushes the value to every group whose setting cases meet the mask.
    void ChangeSetting(unsigned long long mask, bool value);
    void ChangeSetting(unsigned long long mask, int value);
    void ChangeSetting(unsigned long long mask, CAtlString& value);
    void ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush);
    void ChangeSetting(unsigned long long mask, float value);
    void ChangeSetting(unsigned long long mask, unsigned long rgb);

    bool DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool);

private:
    template <class Value>
    void push(unsigned long long mask, Value& value);
    PropertiesTabView* tabView() const;
    bool isRegistered(const CAtlString& title) const { return m_groupsByTitle.Lookup(title) != nullptr; }

    CAtlMap<CAtlString, CPropertiesTabGroupPtr> m_groupsByTitle;
    CAtlArray<CPropertiesTabGroupPtr> m_groups;
    CAtlString m_selected;
    bool m_saveVisible = false;
    bool m_saveEnabled = false;
    QWidget* m_view = nullptr;
};
