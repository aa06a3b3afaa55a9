#include "CQtPropertiesTabConfigurator.h"

#include "CFontInfoProp.h"
#include "CPropertiesTab.h"
#include "PropertiesTabView.h"
#include "ZMFillPage.h"

namespace {

// Shows the control (or its container) for the mask; a fill page only when it has a fill to edit.
void ShowForMask(CPropertiesTabGroupElement& element, unsigned long long mask)
{
    QWidget* target = element.GetContainerUIView() ? element.GetContainerUIView() : element.GetUIView();
    if (!target)
        return;
    if (!MasksMeet(element.GetViewCases(), mask)) {
        target->hide();
        return;
    }
    auto* page = qobject_cast<ZMFillPage*>(target);
    target->setVisible(!page || page->shouldBeVisible());
}

}  // namespace

void CQtPropertiesTabConfigurator::LayoutPropertiesTab(unsigned long long mask)
{
    auto* view = m_tab ? qobject_cast<PropertiesTabView*>(m_tab->GetUIView()) : nullptr;
    if (!view)
        return;
    const bool wasSuppressing = view->isSuppressingLayout();
    const QString selected = view->selectedPropertyGroup();
    view->setSuppressLayout(true);
    view->removeAllPropertyGroups();

    CAtlArray<CPropertiesTabGroupPtr> groups;
    m_tab->GetPropertyGroups(groups);
    if (!groups.IsEmpty()) {
        for (unsigned i = 0; i < groups.GetCount(); ++i) {
            CPropertiesTabGroup* group = groups[i].get();
            if (!group || !MasksMeet(group->GetViewCases(), mask))
                continue;
            CAtlArray<CPropertiesTabGroupElementPtr> elements;
            group->GetGroupElements(elements);
            for (unsigned j = 0; j < elements.GetCount(); ++j)
                if (elements[j])
                    ShowForMask(*elements[j], mask);
            view->addPropertyGroup(ConvertCAtlStringToQString(group->GetTitle()), group->GetUIView());
        }
        if (!selected.isEmpty())
            view->setSelectedPropertyGroup(selected);
        view->setSaveToolSettingsVisible(m_tab->IsSaveToolSettingsVisible());
        view->setSaveToolSettingsEnabled(m_tab->IsSaveToolSettingsEnabled());
    }
    view->setSuppressLayout(wasSuppressing);
    view->doLayout();
}
