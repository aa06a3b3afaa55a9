// The ink editor opened from a context sub-bar beside the real toolbar on a private X server:
// which groups a bar lays out, where the dialog stands, edits and saves made with pointer clicks,
// what the marker hears, and how the dialog goes with the sub-bar.
#include "TabTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <boost/weak_ptr.hpp>

#include <functional>
#include <memory>

#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CPropertiesTab.h"
#include "CXMLAnnotationHelper.h"
#include "CProperties.h"
#include "ConvertUtils.h"
#include "IAnnotation4Base.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "ProgramWindows.h"
#include "PropertiesTabView.h"
#include "RecordingIpcServer.h"
#include "SubBar.h"
#include "TestOutput.h"
#include "WindowMessages.h"
#include "ZMColorFillWidget.h"
#include "ZMPropertiesTabWindow.h"
#include "ZmlAnnotationModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlPanelModel.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetModel.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace properties_dialog_test {

using tab_test::kWaitMs;

TEST(PropertiesViewCases, EachBarLaysOutTheGroupsOfTheFirstCategoryItBeginsWith)
{
    const struct {
        const wchar_t* barId;
        unsigned long long viewCases;
    } cases[] = {
        {L"pens", 0x100000},
        {L"pens3", 0x100000},
        {L"fancy pens0", 0x400000},
        {L"lines", 0x2000000},
        {L"presentation pens", 0x20000000},
        {L"highlighters2", 0x200000},
        {L"shapes", 0x4000000},
        {L"erasers", 0x800000},
        {L"no tool", 0x80000000},
        {L"glint pens3", 0x20000000},
        {L"shape recognition pens1", 0x40000000},
        {L"notes", 0},
        {L"Pens", 0},
        {L" pens", 0},
        {L"my pens", 0},
        {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProperties::CalculateViewCases(c.barId), c.viewCases)
            << QString::fromWCharArray(c.barId).toStdString();
}

// What the marker heard of "UM_FT_CONFIGURE": the first argument of each, in order.
typedef std::vector<int> Heard;

class PropertiesDialogTest : public tab_test::TabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        QFile::remove(UserFile());
        m_marker = std::make_unique<RecordingIpcServer>(L"MarkerUniqueClass");
    }
    void TearDown() override
    {
        TabTest::TearDown();
        m_marker.reset();
    }

    static QString UserFile() { return QDir::homePath() + "/.config/ZENTA Technologies/ContextTools.xml"; }

    // The toolbar in that half with the bar shown, then moved to span x 300-499 at y.
    void ShowBar(const wchar_t* barId, bool leftHalf, int y = 40)
    {
        Start();
        Show();
        PlaceTab(leftHalf ? QPoint(0, 300) : QPoint(1000, 300), leftHalf);
        ASSERT_TRUE(SubBar().LoadBar(barId, 300, y));
        SubBar().setGeometry(300, y, 200, SubBar().height());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&SubBar(), kWaitMs));
    }
    // "customize tool" from the bar, and the dialog on view.
    void Customise()
    {
        auto trigger = boost::make_shared<ZmlTrigger>();
        trigger->SetCommand(L"customize tool");
        SubBar().OnTrigger(nullptr, trigger, nullptr);
        ASSERT_TRUE(Editor());
        ASSERT_TRUE(Editor()->Dialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor()->Dialog(), kWaitMs));
    }
    CProperties* Editor() const { return SubBar().GetInkEditorPtr().get(); }
    ZMPropertiesTabWindow& Dialog() const { return *Editor()->Dialog(); }

    Heard MarkerHeard()
    {
        Heard heard;
        for (const auto& message : m_marker->Messages())
            if (message.id == RegisterIPCMessage(L"UM_FT_CONFIGURE") && !message.arguments.empty())
                heard.push_back(message.arguments[0]);
        return heard;
    }
    ::testing::AssertionResult MarkerHears(const Heard& expected)
    {
        if (zbtest::EventuallyHandlingEvents([&] { return MarkerHeard() == expected; }, kWaitMs))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "the marker heard";
        for (int value : MarkerHeard())
            failure << " " << value;
        return failure;
    }

    // The pointer pressed and released at the widget's point through XTest, once the widget
    // has seen the release.
    ::testing::AssertionResult ClickAt(QWidget* widget, const QPoint& at)
    {
        if (!widget)
            return ::testing::AssertionFailure() << "no widget";
        tab_test::MouseLog log;
        widget->installEventFilter(&log);
        const QPoint global = widget->mapToGlobal(at);
        XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        const bool seen = zbtest::EventuallyHandlingEvents([&] { return log.releases > 0; }, kWaitMs);
        widget->removeEventFilter(&log);
        if (!seen)
            return ::testing::AssertionFailure() << "no release seen at " << global.x() << "," << global.y();
        return ::testing::AssertionSuccess();
    }
    QPushButton* ButtonOf(const QString& text) const
    {
        for (QPushButton* button : Editor()->TabView()->findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }
    // A colour cell of the line style group, the group opened by its button first.
    ::testing::AssertionResult ClickColourCell(int row, int column)
    {
        QPushButton* group = ButtonOf(QStringLiteral("Line Style"));
        if (!group)
            return ::testing::AssertionFailure() << "no line style group";
        const auto opened = ClickAt(group, group->rect().center());
        if (!opened)
            return opened;
        if (!zbtest::EventuallyHandlingEvents([&] { return Editor()->TabView()->selectedPropertyGroup() == "Line Style"; },
                                              kWaitMs))
            return ::testing::AssertionFailure() << "the line style group did not open";
        return ClickAt(Dialog().findChild<QWidget*>(QStringLiteral("ColorFillColorPicker")),
                       QPoint(column * 22 + 11, row * 22 + 11));
    }
    // A new line colour picked in the dialog, once the save control is enabled.
    ::testing::AssertionResult EditLineColour()
    {
        const auto clicked = ClickColourCell(2, 3);
        if (!clicked)
            return clicked;
        if (!zbtest::EventuallyHandlingEvents([&] { return SaveButton()->isEnabled(); }, kWaitMs))
            return ::testing::AssertionFailure() << "save stays disabled";
        return ::testing::AssertionSuccess();
    }
    QPushButton* SaveButton() const { return ButtonOf(QStringLiteral("Save Tool Properties")); }
    unsigned long ShownLineColour() const
    {
        const auto* control = Dialog().findChild<ZMColorFillWidget*>(QStringLiteral("ColorFillControl"));
        return control ? ConvertUtils::convertQColorToRGB(control->currentColor()) : 0xFFFFFFFF;
    }
    static unsigned long LineColourOf(IAnnotation4Base* annotation)
    {
        CColorProp colour(0);
        return annotation && annotation->GetProperty(&colour) == S_OK ? colour.m_value : 0xFFFFFFFF;
    }

    // The screen's part as "<name>.png" in the case's output, once painted.
    void SaveScreen(const std::string& name, const QRect& area)
    {
        QImage picture;
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                picture = zbtest::Grab(m_display, DefaultRootWindow(m_display)).copy(area.adjusted(-8, -8, 8, 8));
                return !picture.isNull() && !zbtest::OneColour(picture);
            },
            kWaitMs));
        const std::string path = zbtest::TestOutputFolder() + "/" + name + ".png";
        EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
    }

    std::unique_ptr<RecordingIpcServer> m_marker;
};
RUN_CASES_INSIDE_NET_NAMESPACE(PropertiesDialogTest);

TEST_F(PropertiesDialogTest, TheDialogStandsBesideTheSubBarOnTheToolbarsSideAwayFromTheEdge)
{
    // At the sub-bar's top, kept on the 1280 x 1024 screen: a bar at y 600 would leave the dialog's
    // lower part, with its save button, below the screen.
    const struct {
        bool leftHalf;
        int barTop;
        QRect dialog;
    } cases[] = {
        {true, 300, QRect(500, 300, 280, 500)},
        {false, 300, QRect(20, 300, 280, 500)},
        {true, 600, QRect(500, 523, 280, 500)},
        {false, 600, QRect(20, 523, 280, 500)},
    };
    size_t shown = 0;
    for (const auto& c : cases) {
        const bool leftHalf = c.leftHalf;
        SCOPED_TRACE(std::string(leftHalf ? "left half" : "right half") + " at " + std::to_string(c.barTop));
        ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", leftHalf, c.barTop));
        ASSERT_NO_FATAL_FAILURE(Customise());
        EXPECT_EQ(Dialog().geometry(), c.dialog);
        EXPECT_EQ(Editor()->TabView()->parentWidget(), &Dialog());
        EXPECT_EQ(Editor()->TabView()->geometry(), QRect(0, 0, 280, 500));
        EXPECT_FALSE(Dialog().isModal());
        EXPECT_TRUE(MarkerHears(Heard(++shown, 1))) << "dropped with the toolbar, no 0";
        controller.reset();
    }
}

TEST_F(PropertiesDialogTest, APenBarShowsItsGroupsWithSaveDisabledAndTheInksColourAndABarOfNoCategoryNone)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    const PropertiesTabView& view = *Editor()->TabView();
    EXPECT_GT(view.numberOfPropertyGroups(), 0);
    EXPECT_TRUE(view.isSaveToolSettingsVisible());
    EXPECT_FALSE(view.isSaveToolSettingsEnabled());
    ASSERT_TRUE(SaveButton());
    EXPECT_FALSE(SaveButton()->isEnabled());
    EXPECT_EQ(ShownLineColour(), LineColourOf(Editor()->m_annotation)) << "the black pen's colour";
    EXPECT_TRUE(Editor()->m_annotation);
    ASSERT_NO_FATAL_FAILURE(SaveScreen("properties-dialog", SubBar().geometry() | Dialog().geometry()));
    controller.reset();

    Start();
    SubBar().GetUserDocument()->GetWidgetWithId(L"pens")->SetId(L"notes");
    Show();
    ASSERT_TRUE(SubBar().LoadBar(L"notes", 300, 600));
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_EQ(Editor()->TabView()->numberOfPropertyGroups(), 0) << "no group for a bar of no category";
}

TEST_F(PropertiesDialogTest, AColourEditEnablesSaveAndChangesTheInkAnotherPropertyOnlyEnablesSave)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    const std::string before = SubBar().GetCurrentAnnotation()->GetAnnotationXml().GetString();
    ASSERT_TRUE(EditLineColour());
    EXPECT_NE(ShownLineColour(), 0u);
    EXPECT_EQ(LineColourOf(Editor()->m_annotation), ShownLineColour());
    EXPECT_EQ(SubBar().GetCurrentAnnotation()->GetAnnotationXml().GetString(), before) << "the bar waits for a save";

    // A property outside the list: the save control only.
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_FALSE(SaveButton()->isEnabled()) << "a new showing starts unedited";
    CLongProp lockBefore(4);
    const HRESULT had = Editor()->m_annotation->GetProperty(&lockBefore);
    Editor()->OnPropertyChanged(CLongProp(4, 1), true, Editor()->PropertiesTabPtr());
    EXPECT_TRUE(SaveButton()->isEnabled());
    CLongProp lockAfter(4);
    EXPECT_EQ(Editor()->m_annotation->GetProperty(&lockAfter), had);
    EXPECT_EQ(lockAfter.m_value, lockBefore.m_value) << "not written into the ink";
}

TEST_F(PropertiesDialogTest, ClosingWithoutSaveTellsTheMarkerZeroAndKeepsTheInk)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    const std::string before = SubBar().GetCurrentAnnotation()->GetAnnotationXml().GetString();
    ASSERT_TRUE(EditLineColour());
    Dialog().close();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_TRUE(MarkerHears({1, 0}));
    EXPECT_TRUE(Editor()->SendsFinalToolChangeOnClose());
    EXPECT_EQ(SubBar().GetCurrentAnnotation()->GetAnnotationXml().GetString(), before);
    EXPECT_FALSE(QFile::exists(UserFile())) << "nothing saved";
}

TEST_F(PropertiesDialogTest, SavingPutsTheEditIntoTheInkSavesTheBarsAndTellsTheMarkerZeroTwice)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    ASSERT_TRUE(EditLineColour());
    const unsigned long edited = ShownLineColour();
    ASSERT_TRUE(ClickAt(SaveButton(), SaveButton()->rect().center()));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Dialog().isVisible(); }, kWaitMs));
    EXPECT_TRUE(MarkerHears({1, 0, 0}));
    EXPECT_TRUE(Editor()->SendsFinalToolChangeOnClose()) << "set again by the close";

    CComPtr<IAnnotation4Base> saved;
    ASSERT_EQ(CXMLAnnotationHelper::CreateAnnotationFromXMLText(
                  SubBar().GetCurrentAnnotation()->GetAnnotationXml().GetString(), nullptr, &saved),
              S_OK);
    EXPECT_EQ(LineColourOf(saved), edited) << "the ink's sample holds the edit";
    ASSERT_TRUE(QFile::exists(UserFile()));
    SubBar().LoadDocument();
    const auto ink = boost::dynamic_pointer_cast<ZmlPanelModel>(
        boost::dynamic_pointer_cast<ZmlPanelModel>(
            boost::dynamic_pointer_cast<ZmlPanelModel>(SubBar().GetUserDocument()->GetWidgetWithId(L"pens"))
                ->GetWidgetWithId(L"PanelButtons"))
            ->GetWidgetWithId(L"Button.BlackPen"));
    ASSERT_TRUE(ink);
    const auto sample = boost::dynamic_pointer_cast<ZmlAnnotationModel>(ink->GetWidgetWithId(L"annotstroke"));
    ASSERT_TRUE(sample);
    CComPtr<IAnnotation4Base> reread;
    ASSERT_EQ(CXMLAnnotationHelper::CreateAnnotationFromXMLText(sample->GetAnnotationXml().GetString(), nullptr, &reread),
              S_OK);
    EXPECT_EQ(LineColourOf(reread), edited) << "the user's file holds the edit";
}

TEST_F(PropertiesDialogTest, InkXmlThatDoesNotParseKeepsSaveDisabled)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    SubBar().GetCurrentAnnotation()->SetAnnotation("<pen stroke=");
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_FALSE(Editor()->m_annotation);
    const unsigned long shown = ShownLineColour();
    ASSERT_TRUE(ClickColourCell(2, 3));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return ShownLineColour() != shown; }, kWaitMs))
        << "the edit was made";
    EXPECT_FALSE(SaveButton()->isEnabled());
    Dialog().close();
    EXPECT_TRUE(MarkerHears({1, 0}));
}

TEST_F(PropertiesDialogTest, AnotherInkPickedWhileTheDialogIsOpenShowsInItAndTheBarStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetCommand(L"annotation tool");
    const auto blue = SubBar().GetCurrentBar()->GetSubViewWithId(L"Button.BluePen");
    ASSERT_TRUE(blue);
    SubBar().OnTrigger(blue.get(), trigger, nullptr);
    EXPECT_TRUE(SubBar().isVisible());
    ASSERT_TRUE(Editor()) << "the editor stays";
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(LineColourOf(Editor()->m_annotation), 0xff0000u) << "blue in the annotation's byte order";
    EXPECT_EQ(ShownLineColour(), LineColourOf(Editor()->m_annotation));
}

TEST_F(PropertiesDialogTest, HidingTheSubBarClosesTheDialogAndDropsTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    const boost::weak_ptr<CProperties> editor = SubBar().GetInkEditorPtr();
    QPointer<QDialog> dialog = &Dialog();
    SubBar().hide();
    EXPECT_TRUE(editor.expired()) << "the dialog's notifier does not keep the editor alive";
    EXPECT_TRUE(dialog.isNull()) << "the dialog goes with the editor";
    EXPECT_TRUE(MarkerHears({1, 0}));

    // The next customise makes a new editor.
    ASSERT_TRUE(SubBar().LoadBar(L"pens", 300, 600));
    ASSERT_NO_FATAL_FAILURE(Customise());
    EXPECT_TRUE(MarkerHears({1, 0, 1}));
}

TEST_F(PropertiesDialogTest, TheTabShowsTheInksPropertiesAndThoseOfEachInkPickedWhileItIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"lines", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    // Colour, width, caps and pattern all change from ink to ink.
    auto pick = boost::make_shared<ZmlTrigger>();
    pick->SetCommand(L"annotation tool");
    // A width the tab's thickness picker has.
    const auto red = boost::dynamic_pointer_cast<ZmlPanelModel>(
        SubBar().GetCurrentBar()->GetSubViewWithId(L"Button.LineRed")->GetWidgetModel());
    ASSERT_TRUE(red);
    boost::dynamic_pointer_cast<ZmlAnnotationModel>(red->GetWidgetWithId(L"annotstroke"))
        ->SetAnnotation("<line x1=\"-5.00\" y1=\"-5.00\" x2=\"7.00\" y2=\"7.00\" stroke-linecap=\"round\" "
                        "stroke=\"#ff0000\" stroke-width=\"6\"/>");
    for (const wchar_t* ink : {L"Button.LineRed", L"Button.LineGreenFancy"}) {
        SCOPED_TRACE(QString::fromWCharArray(ink).toStdString());
        SubBar().OnTrigger(SubBar().GetCurrentBar()->GetSubViewWithId(ink).get(), pick, nullptr);
        ASSERT_TRUE(Editor()->m_annotation);
        QPushButton* group = ButtonOf(QStringLiteral("Line Style"));
        ASSERT_TRUE(group);
        if (Editor()->TabView()->selectedPropertyGroup() != "Line Style")
            ASSERT_TRUE(ClickAt(group, group->rect().center()));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return Editor()->TabView()->selectedPropertyGroup() == "Line Style"; }, kWaitMs));
        EXPECT_FALSE(Editor()->PropertiesTabPtr()->DoSettingsDifferFromTool(Editor()->m_annotation));
    }
    controller.reset();

    // A pen's transparency, at a step of the tab's slider.
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    SubBar().GetCurrentAnnotation()->SetAnnotation(
        "<polyline fill=\"none\" points=\"14.0,0.0 0.0,12.0 12.0,6.0\" stroke-linecap=\"round\" "
        "stroke=\"#000000\" stroke-width=\"3\" opacity=\"0.60\"/>");
    ASSERT_NO_FATAL_FAILURE(Customise());
    CLongProp alpha(3);
    ASSERT_EQ(Editor()->m_annotation->GetProperty(&alpha), S_OK);
    ASSERT_EQ(alpha.m_value, 153);
    CAtlArray<CPropertiesTabGroupPtr> groups;
    Editor()->PropertiesTabPtr()->GetPropertyGroups(groups);
    int shown = 0;
    for (size_t i = 0; i < groups.GetCount(); ++i) {
        const QString title = QString::fromWCharArray(groups[i]->GetTitle().GetString());
        SCOPED_TRACE(title.toStdString());
        QPushButton* group = ButtonOf(title);
        if (!group)
            continue;  // not laid out for pens
        ++shown;
        if (Editor()->TabView()->selectedPropertyGroup() != title)
            ASSERT_TRUE(ClickAt(group, group->rect().center()));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return Editor()->TabView()->selectedPropertyGroup() == title; }, kWaitMs));
        EXPECT_FALSE(Editor()->PropertiesTabPtr()->DoSettingsDifferFromTool(Editor()->m_annotation));
    }
    EXPECT_GT(shown, 0);
}

// The annotation holds the property's value.
bool Holds(IAnnotation4Base& annotation, const CAnnProp& property)
{
    std::unique_ptr<CAnnProp> read(property.Clone());
    read->SetInvalidValue();
    return annotation.GetProperty(read.get()) == S_OK && read->IsEqual(property);
}

bool HoldsSolidFill(IAnnotation4Base& annotation, uint32_t argb)
{
    CBrushProperties fill;
    return annotation.GetProperty(&fill) == S_OK && fill.m_setting.GetActiveBrushType() == eSDBrushTypeSolid &&
           (fill.m_setting.solid.colour.GetValue() & 0xFFFFFF) == (argb & 0xFFFFFF);
}

TEST_F(PropertiesDialogTest, EditsOfTheListedPropertiesGoIntoTheInkOthersDoNot)
{
    const char pen[] = "<polyline fill=\"none\" points=\"14.0,0.0 0.0,12.0 12.0,6.0\" stroke-linecap=\"round\" "
                       "stroke=\"#000000\" stroke-width=\"3\"/>";
    const char line[] = "<line x1=\"-5.00\" y1=\"-5.00\" x2=\"7.00\" y2=\"7.00\" stroke-linecap=\"round\" "
                        "stroke=\"#ff0000\" stroke-width=\"5\"/>";
    const char shape[] = "<path fill-rule=\"evenodd\" d=\"M0.00 0.00 L15.00 0.00 L15.00 15.00 z\" fill=\"none\" "
                         "stroke=\"#000000\" stroke-width=\"2\"/>";
    SDBrushConfigure blueFill;
    blueFill.SetActiveBrushType(eSDBrushTypeSolid);
    blueFill.solid.colour = Color(0xFF0000FFu);
    typedef std::function<bool(IAnnotation4Base&)> Check;
    const struct {
        const char* name;
        const char* xml;
        std::shared_ptr<CAnnProp> edit;
        Check holdsEdit;
        bool written;
    } cases[] = {
        {"line colour", pen, std::make_shared<CColorProp>(0, 0x00ff00), nullptr, true},
        {"fill colour", shape, std::make_shared<CColorProp>(1, 0x0000ff), nullptr, true},
        {"line width", pen, std::make_shared<CLongProp>(2, 9), nullptr, true},
        {"transparency", pen, std::make_shared<CLongProp>(3, 100), nullptr, true},
        {"start cap", line, std::make_shared<CLineCapProp>(19, eSDLineCapArrowAnchor), nullptr, true},
        {"end cap", line, std::make_shared<CLineCapProp>(20, eSDLineCapArrowAnchor), nullptr, true},
        {"dash style", pen, std::make_shared<CDashStyleProp>(21, eSDDashStyleDot), nullptr, true},
        {"fill brush", shape, std::make_shared<CBrushProperties>(blueFill),
         [](IAnnotation4Base& a) { return HoldsSolidFill(a, 0xFF0000FFu); }, true},
        {"lock", pen, std::make_shared<CLongProp>(4, 1), nullptr, false},
        {"object id", pen, std::make_shared<CLongProp>(6, 77), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Check holdsEdit = c.holdsEdit ? c.holdsEdit : [&](IAnnotation4Base& a) { return Holds(a, *c.edit); };
        CProperties editor(nullptr);
        auto model = boost::make_shared<ZmlAnnotationModel>();
        model->SetAnnotation(c.xml);
        editor.SetAnnotation(model);
        ASSERT_TRUE(editor.m_annotation);
        ASSERT_FALSE(holdsEdit(*editor.m_annotation)) << "the ink had the value already";
        editor.OnPropertyChanged(*c.edit, true, editor.PropertiesTabPtr());
        EXPECT_TRUE(editor.PropertiesTabPtr()->IsSaveToolSettingsEnabled());
        EXPECT_EQ(holdsEdit(*editor.m_annotation), c.written);
    }
}

TEST_F(PropertiesDialogTest, AnotherBarShownClosesTheDialogAndDropsTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(ShowBar(L"pens", true));
    ASSERT_NO_FATAL_FAILURE(Customise());
    const boost::weak_ptr<CProperties> editor = SubBar().GetInkEditorPtr();
    QPointer<QDialog> dialog = &Dialog();
    ASSERT_TRUE(SubBar().LoadBar(L"highlighters", 300, 40));
    EXPECT_TRUE(SubBar().isVisible());
    EXPECT_TRUE(editor.expired()) << "closed before the next bar is built";
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(MarkerHears({1, 0}));
}

}  // namespace properties_dialog_test
