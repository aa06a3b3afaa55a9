#include "CPropertiesTabFactory.h"

namespace {

struct ElementMasks {
    unsigned long long viewCases;
    unsigned long long settingCases;
};

// The default masks of each kind of page: the page's view cases and, by record index, its elements'.
struct PageMasks {
    enPROPTABITEM type;
    unsigned long long viewCases;
    std::vector<ElementMasks> elements;
};

const PageMasks kDefaultMasks[] = {
    {PROPTABITEM_FILL_EFFECTS,
     0x1F1470FB,
     {{0x1F3070FB, 0x4},
      {0x214041010, 0xF0000},
      {0x214041010, 0x10000},
      {0x214041010, 0x20000},
      {0x214041010, 0x40000},
      {0x214041010, 0x80000}}},
    {PROPTABITEM_LINE_STYLE,
     0x16F70703F,
     {{0x16F30703B, 0x1}, {0x6770101F, 0x8}, {0x4710101B, 0x40}, {0x310100B, 0x10}, {0x310000B, 0x20}}},
    {PROPTABITEM_TEXT_STYLE, 0x108007020, {{0x108007020, 0x80}, {0x108007020, 0x100}, {0x108007020, 0x3E00}}},
    {PROPTABITEM_OBJECT_ANIMATION, 0xF1FB, {}},
    {PROPTABITEM_PAGE_RECORDING, 0xFF7FFFFF, {}},
};

const PageMasks* MasksOf(enPROPTABITEM type)
{
    for (const PageMasks& masks : kDefaultMasks)
        if (masks.type == type)
            return &masks;
    return nullptr;
}

}  // namespace

void createAndAddElementToGroup(PropertiesTabGroupElementMetadataPtr record, unsigned long long viewCases,
                                unsigned long long settingCases, CPropertiesTabGroupPtr group)
{
    if (!record || !group)
        return;
    CPropertiesTabGroupElementPtr element(
        new CPropertiesTabGroupElement(viewCases, settingCases, record->view(), record->isInContainer()));
    if (record->labelView())
        element->SetUIViewLabel(record->labelView());
    group->AddGroupElement(element);
}

boost::shared_ptr<CPropertiesTab> CPropertiesTabFactory::GenerateDefaultPropertiesTabUIModel(
    QWidget* view, std::vector<PropertiesTabGroupMetadataPtr>& pages, bool withAnimationAndRecording)
{
    boost::shared_ptr<CPropertiesTab> tab(new CPropertiesTab(view));
    for (const PropertiesTabGroupMetadataPtr& page : pages) {
        const PageMasks* masks = page ? MasksOf(page->groupType()) : nullptr;
        if (!masks)
            continue;
        if (!withAnimationAndRecording &&
            (masks->type == PROPTABITEM_OBJECT_ANIMATION || masks->type == PROPTABITEM_PAGE_RECORDING))
            continue;
        CAtlString title = page->title();
        CPropertiesTabGroupPtr group(new CPropertiesTabGroup(title, masks->type, masks->viewCases, page->mainView()));
        for (unsigned i = 0; i < masks->elements.size(); ++i)
            createAndAddElementToGroup(page->getGroupElementData(i), masks->elements[i].viewCases,
                                       masks->elements[i].settingCases, group);
        tab->AddPropertyGroup(group);
    }
    return tab;
}
