// The default model from the window's page records, laid out by the configurator on a real view
// for each editing situation the hosts pass.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>

#include <set>
#include <string>

#include "CPropertiesTabFactory.h"
#include "CQtPropertiesTabConfigurator.h"
#include "PropertiesTabItemView.h"
#include "PropertiesTabTestSupport.h"
#include "PropertiesTabView.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace properties_tab_layout_test {

// A control, inside a box of its own when boxName is set.
template <class Control, class... Arguments>
Control* Place(QWidget* page, const char* name, const char* boxName, Arguments... arguments)
{
    QWidget* parent = page;
    if (boxName) {
        parent = new QGroupBox(page);
        parent->setObjectName(boxName);
        parent->resize(200, 60);
    }
    auto* control = new Control(parent, arguments...);
    control->setObjectName(name);
    return control;
}

// The default pages and their records, as the window builds them from its form.
struct DefaultForm {
    DefaultForm()
    {
        auto page = [&](const wchar_t* title, enPROPTABITEM type, QWidget* widget, const char* name) {
            widget->setObjectName(name);
            PropertiesTabGroupMetadataPtr record(new PropertiesTabGroupMetadata);
            record->setTitle(CAtlString(title));
            record->setGroupType(type);
            record->setMainView(widget);
            pages.push_back(record);
            return record;
        };
        auto fill = page(L"Fill Effects", PROPTABITEM_FILL_EFFECTS, new PropertiesTabItemView(&view), "FillProperties");
        QWidget* on = fill->mainView();
        fill->addGroupElement(Place<QSlider>(on, "TransparencyPicker", "TransparencyBox"), nullptr, true);
        fill->addGroupElement(Place<ZMChoiceButtonsWidget>(on, "FillEffectChoiceControl", nullptr), nullptr, false);
        fill->addGroupElement(Place<ZMSolidFillWidget>(on, "SolidFillControl", nullptr), nullptr, false);
        fill->addGroupElement(Place<ZMGradientFillWidget>(on, "GradientFillControl", nullptr), nullptr, false);
        fill->addGroupElement(Place<ZMPatternFillWidget>(on, "PatternFillControl", nullptr), nullptr, false);
        fill->addGroupElement(Place<ZMImageFillWidget>(on, "ImageFillControl", nullptr), nullptr, false);

        auto line = page(L"Line Style", PROPTABITEM_LINE_STYLE, new PropertiesTabItemView(&view), "LineProperties");
        on = line->mainView();
        line->addGroupElement(Place<ZMColorFillWidget>(on, "ColorFillControl", nullptr), nullptr, true);
        line->addGroupElement(Place<ZMPropertyWidget>(on, "LineThicknessPicker", "LineThicknessPickerBox",
                                                      ZMPropertyWidget::LineWidth, QSize(-1, -1)),
                              nullptr, true);
        line->addGroupElement(Place<QComboBox>(on, "LineStyleCombo", "LineStyleBox"), nullptr, true);
        line->addGroupElement(Place<QComboBox>(on, "LineStartCapCombo", "LineStartCapBox"), nullptr, true);
        line->addGroupElement(Place<QComboBox>(on, "LineEndCapCombo", "LineEndCapBox"), nullptr, true);

        auto text = page(L"Text Style", PROPTABITEM_TEXT_STYLE, new PropertiesTabItemView(&view), "TextStyle");
        on = text->mainView();
        text->addGroupElement(Place<QComboBox>(on, "FontFaceCombo", "FontFaceBox"), nullptr, true);
        text->addGroupElement(Place<QComboBox>(on, "FontSizeCombo", "FontSizeBox"), nullptr, true);
        text->addGroupElement(Place<QWidget>(on, "FontStyleButtons", "FontStyleBox"), nullptr, true);

        page(L"Object Animation", PROPTABITEM_OBJECT_ANIMATION, new QGroupBox(&view), "ObjectAnimationBox");
        page(L"Page Recording", PROPTABITEM_PAGE_RECORDING, new QGroupBox(&view), "PageRecordingBox");
        view.resize(280, 600);
    }

    PropertiesTabView view;
    std::vector<PropertiesTabGroupMetadataPtr> pages;
};

// The object names of the controls of a page whose widget (or container) is not hidden.
std::set<std::string> ShownControls(const boost::shared_ptr<CPropertiesTab>& tab, const char* pageName)
{
    std::set<std::string> shown;
    CAtlArray<CPropertiesTabGroupPtr> groups;
    tab->GetPropertyGroups(groups);
    for (unsigned i = 0; i < groups.GetCount(); ++i) {
        if (groups[i]->GetUIView()->objectName() != pageName)
            continue;
        CAtlArray<CPropertiesTabGroupElementPtr> elements;
        groups[i]->GetGroupElements(elements);
        for (unsigned j = 0; j < elements.GetCount(); ++j) {
            QWidget* target = elements[j]->GetContainerUIView();
            if (!target || target == groups[i]->GetUIView())
                target = elements[j]->GetUIView();
            if (!target->isHidden())
                shown.insert(elements[j]->GetUIView()->objectName().toStdString());
        }
    }
    return shown;
}

class LayoutTest : public OffscreenWidgetTest {
protected:
    boost::shared_ptr<CPropertiesTab> Model(bool withAnimationAndRecording = false)
    {
        return CPropertiesTabFactory::GenerateDefaultPropertiesTabUIModel(&m_form.view, m_form.pages,
                                                                          withAnimationAndRecording);
    }

    // Shows the view and hands the tab to the configurator.
    void Show(boost::shared_ptr<CPropertiesTab> tab)
    {
        m_form.view.show();
        m_configurator.SetPropertiesTab(tab);
    }
    QPushButton* GroupButton(const QString& name)
    {
        for (QPushButton* button : m_form.view.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->text() == name)
                return button;
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }

    DefaultForm m_form;
    CQtPropertiesTabConfigurator m_configurator;
};

TEST_F(LayoutTest, TheFactoryGivesTheDefaultMasks)
{
    boost::shared_ptr<CPropertiesTab> tab = Model();
    CAtlArray<CPropertiesTabGroupPtr> groups;
    tab->GetPropertyGroups(groups);
    ASSERT_EQ(groups.GetCount(), 3u);
    EXPECT_EQ(tab->GetSelectedPropertyGroup(), groups[0]);
    EXPECT_EQ(tab->GetUIView(), &m_form.view);
    const struct {
        enPROPTABITEM type;
        unsigned long long viewCases;
        std::vector<std::pair<unsigned long long, unsigned long long>> elements;
    } kGroups[] = {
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
    };
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(groups[i]->GetItemType(), kGroups[i].type);
        EXPECT_EQ(groups[i]->GetViewCases(), kGroups[i].viewCases) << i;
        EXPECT_EQ(groups[i]->GetUIView(), m_form.pages[i]->mainView());
        CAtlArray<CPropertiesTabGroupElementPtr> elements;
        groups[i]->GetGroupElements(elements);
        ASSERT_EQ(elements.GetCount(), kGroups[i].elements.size()) << i;
        for (unsigned j = 0; j < elements.GetCount(); ++j) {
            EXPECT_EQ(elements[j]->GetViewCases(), kGroups[i].elements[j].first) << i << " " << j;
            EXPECT_EQ(elements[j]->GetSettingCases(), kGroups[i].elements[j].second) << i << " " << j;
            EXPECT_EQ(elements[j]->GetUIView(), m_form.pages[i]->getGroupElementData(j)->view());
            EXPECT_EQ(elements[j]->GetUIViewLabel(), nullptr);
        }
    }
    EXPECT_EQ(groups[1]->GetSettingCases(), 0x79u);
}

TEST_F(LayoutTest, AnimationAndRecordingPagesOnlyWhenAskedAndUnknownKindsNever)
{
    PropertiesTabGroupMetadataPtr none(new PropertiesTabGroupMetadata), seven(new PropertiesTabGroupMetadata);
    none->setTitle(CAtlString(L"None"));
    seven->setTitle(CAtlString(L"Seven"));
    seven->setGroupType(enPROPTABITEM(7));
    m_form.pages.push_back(none);
    m_form.pages.push_back(seven);
    EXPECT_EQ(Model(false)->GetNumberOfPropertyGroups(), 3);
    boost::shared_ptr<CPropertiesTab> tab = Model(true);
    CAtlArray<CPropertiesTabGroupPtr> groups;
    tab->GetPropertyGroups(groups);
    ASSERT_EQ(groups.GetCount(), 5u);
    for (unsigned i = 3; i < 5; ++i) {
        CAtlArray<CPropertiesTabGroupElementPtr> elements;
        groups[i]->GetGroupElements(elements);
        EXPECT_TRUE(elements.IsEmpty());
    }
    EXPECT_EQ(groups[3]->GetViewCases(), 0xF1FBu);
    EXPECT_EQ(groups[4]->GetViewCases(), 0xFF7FFFFFu);
}

TEST_F(LayoutTest, ALinePageWithThreeRecordsHasNoCaps)
{
    PropertiesTabGroupMetadataPtr line(new PropertiesTabGroupMetadata);
    line->setTitle(CAtlString(L"Short"));
    line->setGroupType(PROPTABITEM_LINE_STYLE);
    for (int i = 0; i < 3; ++i)
        line->addGroupElement(new QWidget(&m_form.view), nullptr, false);
    EXPECT_FALSE(line->getGroupElementData(3));
    std::vector<PropertiesTabGroupMetadataPtr> pages{line};
    boost::shared_ptr<CPropertiesTab> tab =
        CPropertiesTabFactory::GenerateDefaultPropertiesTabUIModel(nullptr, pages, false);
    CAtlArray<CPropertiesTabGroupElementPtr> elements;
    tab->GetSelectedPropertyGroup()->GetGroupElements(elements);
    ASSERT_EQ(elements.GetCount(), 3u);
    EXPECT_EQ(tab->GetSelectedPropertyGroup()->GetSettingCases(), 0x49u);
}

TEST_F(LayoutTest, ALabelGoesWithItsElementAndAnEmptyRecordAddsNothing)
{
    CPropertiesTabGroupPtr group(new CPropertiesTabGroup);
    PropertiesTabGroupElementMetadataPtr record(new PropertiesTabGroupElementMetadata);
    QWidget label;
    record->setLabelView(&label);
    createAndAddElementToGroup(record, 1, 2, group);
    createAndAddElementToGroup(NULL_PropertiesTabGroupElementMetadataPtr, 1, 4, group);
    createAndAddElementToGroup(record, 1, 8, CPropertiesTabGroupPtr());
    CAtlArray<CPropertiesTabGroupElementPtr> elements;
    group->GetGroupElements(elements);
    ASSERT_EQ(elements.GetCount(), 1u);
    EXPECT_EQ(elements[0]->GetUIViewLabel(), &label);
    EXPECT_EQ(group->GetSettingCases(), 2u);
}

// What a situation shows: the pages laid out, and the controls shown on the fill and line pages.
struct Situation {
    unsigned long long bit;
    std::vector<QString> pages;
    std::set<std::string> fill;
    std::set<std::string> line;
};

const std::set<std::string> kFullLine = {"ColorFillControl", "LineThicknessPicker", "LineStyleCombo",
                                         "LineStartCapCombo", "LineEndCapCombo"};
const std::set<std::string> kColourAndThickness = {"ColorFillControl", "LineThicknessPicker"};

TEST_F(LayoutTest, EachHostSituationShowsThePagesAndControlsOfTheDefaultTable)
{
    const Situation kSituations[] = {
        {0x100000, {"Fill Effects", "Line Style"}, {"TransparencyPicker"}, kFullLine},
        {0x200000, {"Line Style"}, {}, kColourAndThickness},
        {0x400000, {"Line Style"}, {}, kColourAndThickness},
        {0x800000, {}, {}, {}},
        {0x1000000, {"Fill Effects", "Line Style"}, {"TransparencyPicker"}, kFullLine},
        {0x2000000, {"Fill Effects", "Line Style"}, {"TransparencyPicker"}, kFullLine},
        {0x4000000,
         {"Fill Effects", "Line Style"},
         {"TransparencyPicker", "FillEffectChoiceControl", "SolidFillControl"},
         {"ColorFillControl", "LineThicknessPicker", "LineStyleCombo"}},
        {0x20000000, {"Line Style"}, {}, kColourAndThickness},
        {0x40000000, {"Line Style"}, {}, {"ColorFillControl", "LineThicknessPicker", "LineStyleCombo"}},
        {0x80000000, {}, {}, {}},
    };
    boost::shared_ptr<CPropertiesTab> tab = Model();
    tab->SetSaveToolSettingsVisible(true);
    tab->SetSaveToolSettingsEnabled(false, false);
    SDBrushConfigure solid;
    solid.SetActiveBrushType(eSDBrushTypeSolid);
    for (unsigned long long bit : {0x10000ull, 0x20000ull, 0x40000ull, 0x80000ull})
        tab->ChangeSetting(bit, solid);
    Show(tab);
    for (const Situation& situation : kSituations) {
        m_configurator.LayoutPropertiesTab(situation.bit);
        const QList<QString> pages = m_form.view.propertyGroups().keys();
        EXPECT_EQ(std::set<QString>(pages.begin(), pages.end()),
                  std::set<QString>(situation.pages.begin(), situation.pages.end()))
            << std::hex << situation.bit;
        if (!situation.pages.empty())
            EXPECT_EQ(m_form.view.selectedPropertyGroup(), situation.pages.front()) << std::hex << situation.bit;
        if (std::count(situation.pages.begin(), situation.pages.end(), "Fill Effects"))
            EXPECT_EQ(ShownControls(tab, "FillProperties"), situation.fill) << std::hex << situation.bit;
        if (std::count(situation.pages.begin(), situation.pages.end(), "Line Style"))
            EXPECT_EQ(ShownControls(tab, "LineProperties"), situation.line) << std::hex << situation.bit;
        EXPECT_TRUE(m_form.view.isSaveToolSettingsVisible());
        KeepScreenshot(m_form.view, QString("layout-%1").arg(situation.bit, 0, 16));
    }
}

TEST_F(LayoutTest, TheLinePageShowsItsColourWheneverThePageShows)
{
    Show(Model());
    m_configurator.LayoutPropertiesTab(0x400000);
    QWidget* colour = m_form.view.findChild<QWidget*>("ColorFillControl");
    EXPECT_TRUE(colour->isVisible()) << "the colour's container is the page";
    EXPECT_TRUE(Child<QWidget>(m_form.view, "LineThicknessPickerBox")->isVisible());
    EXPECT_FALSE(Child<QWidget>(m_form.view, "LineStyleBox")->isVisible());
}

TEST_F(LayoutTest, ALaterLayoutKeepsTheSelectedPage)
{
    Show(Model());
    m_configurator.LayoutPropertiesTab(0x100000);
    EXPECT_EQ(m_form.view.selectedPropertyGroup(), "Fill Effects");
    LeftClick(GroupButton("Line Style"), QPoint(5, 5));
    m_configurator.LayoutPropertiesTab(0x100000);
    EXPECT_EQ(m_form.view.selectedPropertyGroup(), "Line Style");
    m_configurator.LayoutPropertiesTab(0x4000000);
    EXPECT_EQ(m_form.view.selectedPropertyGroup(), "Line Style");
    m_configurator.LayoutPropertiesTab(0x200000);
    EXPECT_EQ(m_form.view.selectedPropertyGroup(), "Line Style");
    EXPECT_TRUE(Child<QWidget>(m_form.view, "LineProperties")->isVisible());

    m_configurator.LayoutPropertiesTab(0x100000);
    LeftClick(GroupButton("Fill Effects"), QPoint(5, 5));
    m_configurator.LayoutPropertiesTab(0x200000);
    EXPECT_EQ(m_form.view.selectedPropertyGroup(), "Line Style") << "a page no longer laid out: the first one";
}

}  // namespace properties_tab_layout_test
