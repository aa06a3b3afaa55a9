#pragma once
// One page of the properties tab: its title, kind, view cases and its elements in order.
#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CPropertiesTabGroupElement.h"

// Kind of page.
enum enPROPTABITEM {
    PROPTABITEM_NONE = 0,
    PROPTABITEM_FILL_EFFECTS = 1,
    PROPTABITEM_LINE_STYLE = 2,
    PROPTABITEM_TEXT_STYLE = 3,
    PROPTABITEM_OBJECT_ANIMATION = 4,
    PROPTABITEM_PAGE_RECORDING = 5,
};

typedef boost::shared_ptr<CPropertiesTabGroupElement> CPropertiesTabGroupElementPtr;

class CPropertiesTabGroup {
public:
    CPropertiesTabGroup() = default;
    CPropertiesTabGroup(CAtlString& title, enPROPTABITEM type, unsigned long long viewCases, QWidget* view);

    CAtlString& GetTitle() { return m_title; }
    void SetTitle(CAtlString& title) { m_title = title; }
    void SetItemType(enPROPTABITEM type) { m_type = type; }
    enPROPTABITEM GetItemType() const { return m_type; }
    void SetViewCases(unsigned long long cases) { m_viewCases = cases; }
    unsigned long long GetViewCases() const { return m_viewCases; }
    // The union of the elements' setting cases.
    unsigned long long GetSettingCases() const { return m_settingCases; }
    void SetUIView(QWidget* view) { m_view = view; }
    QWidget* GetUIView() const { return m_view; }

    void AddGroupElement(CPropertiesTabGroupElementPtr& element);
    void RemoveGroupElement(CPropertiesTabGroupElementPtr& element);
    void RemoveAllGroupElements();
    void GetGroupElements(CAtlArray<CPropertiesTabGroupElementPtr>& elements);

    // Hands the value to every element whose setting cases meet the mask; a fill goes to every
    // element showing a fill, which tests the mask itself.
    void ChangeSetting(unsigned long long mask, bool value);
    void ChangeSetting(unsigned long long mask, CAtlString& value);
    void ChangeSetting(unsigned long long mask, float value);
    void ChangeSetting(unsigned long long mask, int value);
    void ChangeSetting(unsigned long long mask, unsigned long rgb);
    void ChangeSetting(unsigned long long mask, const SDBrushConfigure& brush);

    bool DoSettingsDifferFromTool(CComPtr<IAnnotation4Base>& tool);

private:
    template <class Value>
    void push(unsigned long long mask, unsigned long long selector, Value& value);

    CAtlString m_title;
    enPROPTABITEM m_type = PROPTABITEM_NONE;
    unsigned long long m_viewCases = 0;
    unsigned long long m_settingCases = 0;
    QWidget* m_view = nullptr;
    CAtlArray<CPropertiesTabGroupElementPtr> m_elements;
};
