// The properties tab model: selection and lookup of groups, values pushed into real controls
// through the three levels, and the comparison of shown values with an annotation's properties.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "CPropertiesTab.h"
#include "ConvertUtils.h"
#include "IAnnotation4Base.h"
#include "PropertiesTabTestSupport.h"
#include "PropertiesTabView.h"
#include "SDBrushConfigure.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace properties_tab_model_test {

CPropertiesTabGroupPtr Group(const wchar_t* title, unsigned long long viewCases = 0)
{
    CAtlString text(title);
    return CPropertiesTabGroupPtr(new CPropertiesTabGroup(text, PROPTABITEM_LINE_STYLE, viewCases, nullptr));
}

CPropertiesTabGroupElementPtr Element(unsigned long long settingCases, QWidget* view, bool inContainer = false)
{
    return CPropertiesTabGroupElementPtr(new CPropertiesTabGroupElement(0, settingCases, view, inContainer));
}

// The selected title; empty when nothing is selected.
CAtlString Selected(const CPropertiesTab& tab)
{
    CPropertiesTabGroupPtr group = tab.GetSelectedPropertyGroup();
    return group ? group->GetTitle() : CAtlString();
}

TEST(PropertiesTabGroups, SelectionFollowsAddingSelectingAndRemoving)
{
    CPropertiesTab tab;
    CPropertiesTabGroupPtr line = Group(L"Line"), fill = Group(L"Fill"), text = Group(L"Text");
    tab.AddPropertyGroup(line);
    EXPECT_EQ(Selected(tab), CAtlString(L"Line"));
    tab.AddPropertyGroup(fill);
    tab.AddPropertyGroup(text);
    EXPECT_EQ(Selected(tab), CAtlString(L"Line"));

    CAtlString title(L"Text");
    tab.SetSelectedPropertyGroup(title);
    EXPECT_EQ(Selected(tab), CAtlString(L"Text"));
    title = L"text";
    tab.SetSelectedPropertyGroup(title);
    EXPECT_EQ(Selected(tab), CAtlString(L"Text")) << "an unknown title keeps the selection";
    title = L"";
    tab.SetSelectedPropertyGroup(title);
    EXPECT_FALSE(tab.GetSelectedPropertyGroup()) << "an empty title clears it";

    title = L"Fill";
    tab.SetSelectedPropertyGroup(title);
    tab.RemovePropertyGroup(fill);
    EXPECT_EQ(Selected(tab), CAtlString(L"Line")) << "the first remaining group";
    EXPECT_EQ(tab.GetNumberOfPropertyGroups(), 2);
    tab.RemovePropertyGroup(fill);
    EXPECT_EQ(tab.GetNumberOfPropertyGroups(), 2);
    tab.RemovePropertyGroup(line);
    EXPECT_EQ(Selected(tab), CAtlString(L"Text"));
    tab.RemovePropertyGroup(text);
    EXPECT_FALSE(tab.GetSelectedPropertyGroup());

    tab.AddPropertyGroup(line);
    EXPECT_EQ(Selected(tab), CAtlString(L"Line"));
    tab.RemoveAllPropertyGroups();
    EXPECT_FALSE(tab.GetSelectedPropertyGroup());
    EXPECT_EQ(tab.GetNumberOfPropertyGroups(), 0);
}

TEST(PropertiesTabGroups, ADuplicateTitleReplacesTheLookupButKeepsBothInOrder)
{
    CPropertiesTab tab;
    CPropertiesTabGroupPtr first = Group(L"Line", 1), second = Group(L"Line", 2);
    tab.AddPropertyGroup(first);
    tab.AddPropertyGroup(second);
    EXPECT_EQ(tab.GetNumberOfPropertyGroups(), 1);
    EXPECT_EQ(tab.GetSelectedPropertyGroup(), second);
    CAtlArray<CPropertiesTabGroupPtr> groups;
    groups.Add(Group(L"stale"));
    tab.GetPropertyGroups(groups);
    ASSERT_EQ(groups.GetCount(), 2u);
    EXPECT_EQ(groups[0], first);
    EXPECT_EQ(groups[1], second);
}

TEST(PropertiesTabGroups, AnEmptySelectionTakesTheNextGroupAfterAnUntitledOne)
{
    CPropertiesTab tab;
    CPropertiesTabGroupPtr untitled = Group(L""), line = Group(L"Line");
    tab.AddPropertyGroup(untitled);
    tab.AddPropertyGroup(line);
    EXPECT_EQ(tab.GetSelectedPropertyGroup(), line);
}

TEST(PropertiesTabGroups, SettingCasesAreTheUnionOfTheElements)
{
    CPropertiesTabGroupPtr group = Group(L"Line");
    CPropertiesTabGroupElementPtr colour = Element(0x1, nullptr), width = Element(0x8, nullptr);
    group->AddGroupElement(colour);
    group->AddGroupElement(width);
    EXPECT_EQ(group->GetSettingCases(), 0x9u);
    group->RemoveGroupElement(colour);
    EXPECT_EQ(group->GetSettingCases(), 0x8u);
    group->RemoveGroupElement(colour);
    EXPECT_EQ(group->GetSettingCases(), 0x8u);
    group->RemoveAllGroupElements();
    EXPECT_EQ(group->GetSettingCases(), 0u);
    CAtlArray<CPropertiesTabGroupElementPtr> elements;
    group->GetGroupElements(elements);
    EXPECT_TRUE(elements.IsEmpty());
}

TEST(PropertiesTabGroups, TitlesConvertToWideTextAndBackUnchanged)
{
    const QString title = QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x96\x8A");
    const CAtlString wide = ConvertQStringToCAtlString(title);
    EXPECT_EQ(wide, CAtlString(L"Gr\u00F6\u00DFe \u20AC \U0001F58A"));
    EXPECT_EQ(ConvertCAtlStringToQString(wide), title);
}

TEST(PropertiesTabGroups, MasksMeetOverAllSixtyFourBits)
{
    EXPECT_TRUE(MasksMeet(0x100000000ull, 0x300000000ull));
    EXPECT_FALSE(MasksMeet(0x100000000ull, 0xFFFFFFFFull));
    EXPECT_FALSE(MasksMeet(0, ~0ull));
}

// A tab with one group holding the controls of the test, each under its setting cases.
class PushTest : public OffscreenWidgetTest {
protected:
    void Hold(unsigned long long settingCases, QWidget* control)
    {
        CPropertiesTabGroupElementPtr element = Element(settingCases, control);
        m_group->AddGroupElement(element);
    }
    QComboBox* Combo(unsigned long long settingCases, QStringList items)
    {
        auto* combo = new QComboBox(&m_form);
        for (int i = 0; i < items.size(); ++i)
            combo->addItem(items[i], items[i].toInt());
        Hold(settingCases, combo);
        return combo;
    }

    QWidget m_form;
    CPropertiesTab m_tab;
    CPropertiesTabGroupPtr m_group = Group(L"Page");
};

TEST_F(PushTest, TheContainerIsTheParentOnlyWhenAsked)
{
    auto* control = new QWidget(&m_form);
    EXPECT_EQ(Element(0x1, control, true)->GetContainerUIView(), &m_form);
    EXPECT_EQ(Element(0x1, control, false)->GetContainerUIView(), nullptr);
    EXPECT_EQ(Element(0x1, nullptr, true)->GetContainerUIView(), nullptr);
}

TEST_F(PushTest, TransparencyMovesTheSliderFromAlphaOrFraction)
{
    auto* slider = new QSlider(&m_form);
    slider->setRange(0, 5);
    Hold(0x4, slider);
    m_tab.AddPropertyGroup(m_group);
    QSignalSpy moved(slider, &QSlider::valueChanged);
    const struct {
        int alpha;
        int position;
    } kAlphas[] = {{255, 0}, {0, 5}, {128, 3}, {204, 1}};
    for (const auto& row : kAlphas) {
        m_tab.ChangeSetting(0x4, row.alpha);
        EXPECT_EQ(slider->value(), row.position) << row.alpha;
    }
    m_tab.ChangeSetting(0x4, 0.5f);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(moved.count(), 0) << "pushed values are not reported back";
    EXPECT_FALSE(slider->signalsBlocked());
    slider->blockSignals(true);
    m_tab.ChangeSetting(0x4, 255);
    EXPECT_TRUE(slider->signalsBlocked()) << "the blocking it had";
}

TEST_F(PushTest, CombosTakeTheIndexOfTheirSetting)
{
    QComboBox* start = Combo(0x10, {"16", "17", "18"});
    QComboBox* pattern = Combo(0x40, {"0", "1", "2", "3"});
    QComboBox* speed = Combo(0x400000, {"Fast", "Medium", "Slow"});
    QComboBox* occurrence = Combo(0x800000, {"Once", "Until clicked"});
    QStringList repeats;
    for (int i = 0; i < 7; ++i)
        repeats << QString::number(i);
    QComboBox* repeat = Combo(0x1000000, repeats);
    m_tab.AddPropertyGroup(m_group);
    QSignalSpy changed(start, QOverload<int>::of(&QComboBox::currentIndexChanged));

    const struct {
        QComboBox* combo;
        unsigned long long bit;
        int value, index;
    } kCases[] = {
        {start, 0x10, 18, 2},       {start, 0x10, 16, 0},      {pattern, 0x40, 3, 3},   {speed, 0x400000, 0, 2},
        {speed, 0x400000, 2, 0},    {occurrence, 0x800000, 1, 1}, {occurrence, 0x800000, 5, 0},
        {repeat, 0x1000000, 10, 6}, {repeat, 0x1000000, 7, 0},   {repeat, 0x1000000, 11, 0},
        {repeat, 0x1000000, -2, 1}, {repeat, 0x1000000, -1, 2},  {repeat, 0x1000000, 5, 5},
    };
    for (const auto& row : kCases) {
        m_tab.ChangeSetting(row.bit, row.value);
        EXPECT_EQ(row.combo->currentIndex(), row.index) << std::hex << row.bit << std::dec << " " << row.value;
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PushTest, FontSizeAndFaceSelectTheItemOfThatText)
{
    QComboBox* size = Combo(0x100, {"10", "11", "12"});
    QComboBox* face = Combo(0x80, {"Arial", "Times New Roman"});
    m_tab.AddPropertyGroup(m_group);
    const struct {
        float size;
        QString text;
    } kSizes[] = {{11.5f, "12"}, {11.4f, "11"}, {9.0f, "11"}};
    for (const auto& row : kSizes) {
        m_tab.ChangeSetting(0x100, row.size);
        EXPECT_EQ(size->currentText(), row.text) << row.size;
    }
    m_tab.ChangeSetting(0x100, 10);
    EXPECT_EQ(size->currentText(), "10");

    CAtlString name(L"Times New Roman");
    m_tab.ChangeSetting(0x80, name);
    EXPECT_EQ(face->currentText(), "Times New Roman");
    name = L"arial";
    m_tab.ChangeSetting(0x80, name);
    EXPECT_EQ(face->currentText(), "Times New Roman") << "exact, case-sensitive";
}

TEST_F(PushTest, AnimationTypeOfNoItemLeavesNoCurrentItem)
{
    QComboBox* type = Combo(0x8000, {"None", "Fly In", "Fade"});
    m_tab.AddPropertyGroup(m_group);
    CAtlString name(L"Fade");
    m_tab.ChangeSetting(0x8000, name);
    EXPECT_EQ(type->currentIndex(), 2);
    name = L"Spin";
    m_tab.ChangeSetting(0x8000, name);
    EXPECT_EQ(type->currentIndex(), -1);
    name = L"";
    m_tab.ChangeSetting(0x8000, name);
    EXPECT_EQ(type->currentIndex(), 0);
}

TEST_F(PushTest, AMaskMeetingNoSettingChangesNothing)
{
    QComboBox* pattern = Combo(0x40, {"0", "1", "2"});
    auto* colour = new ZMColorFillWidget(&m_form);
    Hold(0x1, colour);
    m_tab.AddPropertyGroup(m_group);
    const QColor before = colour->currentColor();
    for (unsigned long long mask : {0ull, 0x80ull, 0x100000000ull}) {
        m_tab.ChangeSetting(mask, 2);
        m_tab.ChangeSetting(mask, 0x0000FFul);
        m_group->ChangeSetting(mask, 2);
        EXPECT_EQ(pattern->currentIndex(), 0) << mask;
        EXPECT_EQ(colour->currentColor(), before) << mask;
    }
    QSignalSpy recoloured(colour, &ZMColorFillWidget::colorChanged);
    m_tab.ChangeSetting(0x1, 0x0000FFul);
    EXPECT_EQ(colour->currentColor(), QColor(255, 0, 0));
    EXPECT_EQ(recoloured.count(), 0);
}

TEST_F(PushTest, FontStylesToggleTheNamedButtonsAndSignalOnlyAChange)
{
    QWidget* buttons = new QWidget(&m_form);
    const char* names[] = {"BoldButton", "ItalicButton", "UnderlineButton", "SuperscriptButton", "SubscriptButton"};
    for (const char* name : names) {
        auto* button = new QPushButton(buttons);
        button->setCheckable(true);
        button->setObjectName(name);
    }
    Hold(0x3E00, buttons);
    m_tab.AddPropertyGroup(m_group);
    auto* bold = Child<QPushButton>(*buttons, "BoldButton");
    auto* italic = Child<QPushButton>(*buttons, "ItalicButton");
    QSignalSpy boldToggled(bold, &QPushButton::toggled);

    m_tab.ChangeSetting(0x200 | 0x400, true);
    EXPECT_TRUE(bold->isChecked());
    EXPECT_TRUE(italic->isChecked());
    EXPECT_EQ(boldToggled.count(), 1) << "the bool push blocks no signals";
    m_tab.ChangeSetting(0x200, true);
    EXPECT_EQ(boldToggled.count(), 1) << "already checked: nothing";

    const struct {
        unsigned long long bit;
        const char* name;
    } kStyles[] = {{0x800, "UnderlineButton"}, {0x1000, "SuperscriptButton"}, {0x2000, "SubscriptButton"}};
    for (const auto& row : kStyles) {
        m_tab.ChangeSetting(row.bit, true);
        EXPECT_TRUE(Child<QPushButton>(*buttons, row.name)->isChecked()) << row.name;
    }
    m_tab.ChangeSetting(0x200, false);
    EXPECT_FALSE(bold->isChecked());
    EXPECT_TRUE(italic->isChecked());
}

// The radio button the choice shows checked: solid, gradient, pattern, image.
int CheckedRadio(ZMChoiceButtonsWidget& choice)
{
    const QList<QRadioButton*> radios = choice.findChildren<QRadioButton*>();
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            return i;
    return -1;
}

TEST_F(PushTest, AFillReachesEachFillPageOnceAndResetsTheChoice)
{
    auto* choice = new ZMChoiceButtonsWidget(&m_form);
    auto* solid = new ZMSolidFillWidget(&m_form);
    auto* gradient = new ZMGradientFillWidget(&m_form);
    Hold(0xF0000, choice);
    Hold(0x10000, solid);
    Hold(0x20000, gradient);
    m_tab.AddPropertyGroup(m_group);
    QSignalSpy chosen(choice, &ZMChoiceButtonsWidget::choiceChanged);
    int solidChanged = 0;
    QObject::connect(solid, &ZMFillPage::brushChanged, [&] { ++solidChanged; });

    SDBrushConfigure fill;
    fill.SetActiveBrushType(eSDBrushTypeHatch);
    fill.hatch.fore = 0xFF00FF00u;
    for (unsigned long long bit : {0x10000ull, 0x20000ull, 0x40000ull, 0x80000ull})
        m_tab.ChangeSetting(bit, fill);
    ASSERT_NE(solid->getSolidFillBrush(), nullptr);
    EXPECT_EQ(*solid->getSolidFillBrush(), fill);
    EXPECT_EQ(*gradient->getGradientFillBrush(), fill);
    EXPECT_EQ(CheckedRadio(*choice), 2) << "the pattern button";
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(solidChanged, 0);
}

TEST_F(PushTest, WithoutATabViewTheViewCallsOnlyStore)
{
    EXPECT_FALSE(m_tab.IsSuppressingLayout());
    m_tab.SetSuppressLayout(true);
    EXPECT_FALSE(m_tab.IsSuppressingLayout());
    m_tab.SetSaveToolSettingsEnabled(true, true);
    EXPECT_TRUE(m_tab.IsSaveToolSettingsEnabled());

    PropertiesTabView view;
    m_tab.SetUIView(&view);
    m_tab.SetSuppressLayout(true);
    EXPECT_TRUE(view.isSuppressingLayout());
    EXPECT_TRUE(m_tab.IsSuppressingLayout());
    m_tab.SetSuppressLayout(false);
    EXPECT_FALSE(m_tab.IsSuppressingLayout());
    m_tab.SetSaveToolSettingsEnabled(false, false);
    EXPECT_FALSE(view.isSaveToolSettingsEnabled());
    m_tab.SetSaveToolSettingsEnabled(true, true);
    EXPECT_TRUE(view.isSaveToolSettingsEnabled());
}

// Shown controls against a real pen annotation's properties.
class DifferTest : public PushTest {
protected:
    DifferTest()
    {
        m_pen->PutProperty(CColorProp(0, 0x00336699));
        m_pen->PutProperty(CLongProp(3, 255));
        m_pen->PutProperty(CLongProp(2, 5));
    }
    // The tab's page with its controls on screen.
    void AddAndShow()
    {
        m_tab.AddPropertyGroup(m_group);
        m_form.show();
    }
    bool Differs() { return m_tab.DoSettingsDifferFromTool(m_pen); }

    CComPtr<IAnnotation4Base> m_pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
};

TEST_F(DifferTest, ColoursCompareRedGreenAndBlueOnly)
{
    ASSERT_TRUE(m_pen);
    auto* colour = new ZMColorFillWidget(&m_form);
    Hold(0x1, colour);
    AddAndShow();
    colour->setColor(ConvertUtils::convertRGBToQColor(0x00336699));
    EXPECT_FALSE(Differs());
    m_tab.ChangeSetting(0x1, 0xAB336699ul);
    EXPECT_FALSE(Differs()) << "only the byte above blue differs";
    m_tab.ChangeSetting(0x1, 0x00336698ul);
    EXPECT_TRUE(Differs());
}

TEST_F(DifferTest, TransparencyComparesTheSliderAsAnAlpha)
{
    ASSERT_TRUE(m_pen);
    auto* slider = new QSlider(&m_form);
    slider->setRange(0, 5);
    Hold(0x4, slider);
    AddAndShow();
    EXPECT_FALSE(Differs()) << "position 0 is alpha 255";
    slider->setValue(1);
    EXPECT_TRUE(Differs()) << "position 1 is alpha 204";
    m_pen->PutProperty(CLongProp(3, 204));
    EXPECT_FALSE(Differs());
    m_pen->PutProperty(CLongProp(3, 0));
    slider->setValue(5);
    EXPECT_FALSE(Differs());
}

TEST_F(DifferTest, ThicknessAndPatternCompareTheShownValue)
{
    ASSERT_TRUE(m_pen);
    auto* strip = new ZMPropertyWidget(&m_form, ZMPropertyWidget::LineWidth);
    Hold(0x8, strip);
    Combo(0x40, {"0", "1", "2"});
    AddAndShow();
    m_pen->PutProperty(CLongProp(2, 6));
    m_pen->PutProperty(CDashStyleProp(21, eSDDashStyle(2)));
    m_tab.ChangeSetting(0x8, 6);
    m_tab.ChangeSetting(0x40, 2);
    EXPECT_FALSE(Differs());
    m_tab.ChangeSetting(0x8, 10);
    EXPECT_TRUE(Differs());
    m_tab.ChangeSetting(0x8, 6.7f);
    EXPECT_FALSE(Differs()) << "a float width is cut to its integer";
    m_tab.ChangeSetting(0x40, 1);
    EXPECT_TRUE(Differs());
}

TEST_F(DifferTest, CapsCompareTheCurrentItemsData)
{
    ASSERT_TRUE(m_pen);
    QComboBox* start = Combo(0x10, {"16", "17", "18"});
    QComboBox* end = Combo(0x20, {"16", "17", "18"});
    AddAndShow();
    m_pen->PutProperty(CLineCapProp(19, eSDLineCapSquareAnchor));
    m_pen->PutProperty(CLineCapProp(20, eSDLineCapRoundAnchor));
    m_tab.ChangeSetting(0x10, 17);
    m_tab.ChangeSetting(0x20, 18);
    EXPECT_FALSE(Differs());
    end->setCurrentIndex(0);
    EXPECT_TRUE(Differs());
    end->setCurrentIndex(2);
    start->setCurrentIndex(2);
    EXPECT_TRUE(Differs());
}

TEST_F(DifferTest, AFillPageComparesItsFillWithTheShapes)
{
    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    ASSERT_TRUE(shape);
    auto* solid = new ZMSolidFillWidget(&m_form);
    Hold(0x10000, solid);
    AddAndShow();
    CBrushProperties fill;
    ASSERT_TRUE(SUCCEEDED(shape->GetProperty(&fill)));
    m_tab.ChangeSetting(0x10000, fill.m_setting);
    EXPECT_FALSE(m_tab.DoSettingsDifferFromTool(shape));
    SDBrushConfigure red = fill.m_setting;
    red.SetActiveBrushType(eSDBrushTypeSolid);
    red.solid.colour = 0xFFFF0000u;
    m_tab.ChangeSetting(0x10000, red);
    EXPECT_TRUE(m_tab.DoSettingsDifferFromTool(shape));
}

TEST_F(DifferTest, HiddenControlsNeverDiffer)
{
    ASSERT_TRUE(m_pen);
    auto* box = new QGroupBox(&m_form);
    auto* slider = new QSlider(box);
    slider->setRange(0, 5);
    slider->setValue(3);
    CPropertiesTabGroupElementPtr inBox = Element(0x4, slider, true);
    m_group->AddGroupElement(inBox);
    auto* colour = new ZMColorFillWidget(&m_form);
    colour->setColor(Qt::green);
    Hold(0x1, colour);
    AddAndShow();
    EXPECT_TRUE(Differs());
    colour->hide();
    EXPECT_TRUE(Differs());
    slider->hide();
    EXPECT_TRUE(Differs()) << "a shown container takes part";
    slider->show();
    box->hide();
    EXPECT_FALSE(Differs()) << "the container decides";
    m_form.hide();
    colour->show();
    box->show();
    EXPECT_FALSE(Differs());
}

TEST_F(DifferTest, AFontComparesFaceSizeAndStyles)
{
    CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
    ASSERT_TRUE(text);
    CFontInfoProp font;
    ASSERT_TRUE(SUCCEEDED(text->GetProperty(&font)));
    QComboBox* face = Combo(0x80, {"Nowhere Sans", ConvertCAtlStringToQString(font.m_font.faceName)});
    QComboBox* size = Combo(0x100, {"1", QString::number(int(font.m_font.size))});
    QWidget* buttons = new QWidget(&m_form);
    auto* bold = new QPushButton(buttons);
    bold->setObjectName("BoldButton");
    bold->setCheckable(true);
    bold->setChecked(font.m_font.bold != 0);
    Hold(0x200, buttons);
    AddAndShow();
    face->setCurrentIndex(1);
    size->setCurrentIndex(1);
    EXPECT_FALSE(m_tab.DoSettingsDifferFromTool(text));
    bold->toggle();
    EXPECT_TRUE(m_tab.DoSettingsDifferFromTool(text));
    bold->toggle();
    size->setCurrentIndex(0);
    EXPECT_TRUE(m_tab.DoSettingsDifferFromTool(text));
    size->setCurrentIndex(1);
    face->setCurrentIndex(0);
    EXPECT_TRUE(m_tab.DoSettingsDifferFromTool(text));
    EXPECT_FALSE(Differs()) << "a pen gives no font: no difference";
}

}  // namespace properties_tab_model_test
