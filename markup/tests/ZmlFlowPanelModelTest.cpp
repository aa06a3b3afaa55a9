#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>

#include "ZmlButtonModel.h"
#include "ZmlChangeRecorder.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlToolbarModel.h"

namespace {

typedef ZmlChangeRecorder::Property FlowProp;

TEST(ZmlFlowPanelModelTest, NewFlowPanelHasItsDefaults)
{
    const auto flow = boost::make_shared<ZmlFlowPanelModel>();
    EXPECT_EQ(flow->GetDirection(), DIR_RIGHT);
    EXPECT_FALSE(flow->GetStretchHorizontal());
    EXPECT_FALSE(flow->GetStretchVertical());
    EXPECT_EQ(flow->GetMargin(), 0.0f);
    EXPECT_EQ(flow->GetSpacing(), 0.0f);
    EXPECT_EQ(flow->GetAlign(), ALIGN_NONE);
    EXPECT_EQ(flow->GetDefaultSpacing(), 0.0f);
}

TEST(ZmlFlowPanelModelTest, SettersNotifyOnChangeOnly)
{
    struct Case {
        const char* name;
        void (*act)(ZmlFlowPanelModel&);
        ZmlWidgetProperty property;
    };
    const Case cases[] = {
        {"direction", [](ZmlFlowPanelModel& f) { f.SetDirection(DIR_UP); }, PROP_DIRECTION},
        {"stretch h", [](ZmlFlowPanelModel& f) { f.SetStretchHorizontal(true); }, PROP_STRETCH_HORIZONTAL},
        {"stretch v", [](ZmlFlowPanelModel& f) { f.SetStretchVertical(true); }, PROP_STRETCH_VERTICAL},
        {"margin", [](ZmlFlowPanelModel& f) { f.SetMargin(2.5f); }, PROP_MARGIN},
        {"spacing", [](ZmlFlowPanelModel& f) { f.SetSpacing(3.0f); }, PROP_SPACING},
        {"align", [](ZmlFlowPanelModel& f) { f.SetAlign(ALIGN_BOTTOM); }, PROP_ALIGN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto flow = boost::make_shared<ZmlFlowPanelModel>();
        ZmlChangeRecorder recorder;
        recorder.Listen({flow});
        c.act(*flow);
        c.act(*flow);
        const std::vector<FlowProp> expected = {{flow.get(), c.property}};
        EXPECT_EQ(recorder.properties, expected);
    }
}

TEST(ZmlFlowPanelModelTest, DefaultValuesAndNaNMargins)
{
    const auto flow = boost::make_shared<ZmlFlowPanelModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({flow});
    flow->SetMargin(0.0f);
    flow->SetDirection(DIR_RIGHT);
    flow->SetAlign(ALIGN_NONE);
    EXPECT_TRUE(recorder.properties.empty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    flow->SetMargin(nan);
    flow->SetMargin(nan);
    flow->SetSpacing(nan);
    const std::vector<FlowProp> expected = {
        {flow.get(), PROP_MARGIN}, {flow.get(), PROP_MARGIN}, {flow.get(), PROP_SPACING}};
    EXPECT_EQ(recorder.properties, expected);
}

TEST(ZmlFlowPanelModelTest, DirectionTexts)
{
    const struct {
        const wchar_t* text;
        DirectionType direction;
    } cases[] = {
        {L"UP", DIR_UP},   {L"up", DIR_UP},       {L"Down", DIR_DOWN}, {L"left", DIR_LEFT},
        {L"right", DIR_RIGHT}, {L"", DIR_RIGHT}, {L"upward", DIR_RIGHT}, {L"north", DIR_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringA(c.text).GetString());
        EXPECT_EQ(ZmlFlowPanelModel::StringToDirection(c.text), c.direction);
    }
    const struct {
        int value;
        const wchar_t* text;
    } names[] = {{1, L"up"}, {2, L"down"}, {3, L"left"}, {4, L"right"}, {0, L"right"}, {9, L"right"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.value);
        EXPECT_EQ(ZmlFlowPanelModel::DirectionToString(static_cast<DirectionType>(n.value)), CAtlString(n.text));
    }
}

TEST(ZmlFlowPanelModelTest, AlignTexts)
{
    const struct {
        const wchar_t* text;
        FlowPanelAlign align;
    } cases[] = {
        {L"Center", ALIGN_CENTER}, {L"LEFT", ALIGN_LEFT}, {L"right", ALIGN_RIGHT}, {L"top", ALIGN_TOP},
        {L"Bottom", ALIGN_BOTTOM}, {L"none", ALIGN_NONE}, {L"centre", ALIGN_NONE}, {L"", ALIGN_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringA(c.text).GetString());
        EXPECT_EQ(ZmlFlowPanelModel::StringToAlign(c.text), c.align);
    }
    const struct {
        int value;
        const wchar_t* text;
    } names[] = {{0, L"none"}, {1, L"left"},   {2, L"center"}, {3, L"right"},
                 {4, L"top"},  {5, L"bottom"}, {9, L"none"},   {-1, L"none"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.value);
        EXPECT_EQ(ZmlFlowPanelModel::AlignToString(static_cast<FlowPanelAlign>(n.value)), CAtlString(n.text));
    }
}

TEST(ZmlFlowPanelModelTest, ScrollButtonStartsFacingLeft)
{
    const auto button = boost::make_shared<ZmlScrollButtonModel>();
    EXPECT_EQ(button->GetDirection(), DIR_LEFT);
    EXPECT_EQ(button->GetWidth(), 16.0f);
    EXPECT_EQ(button->GetHeight(), 32.0f);
    EXPECT_EQ(button->GetStyle(), CAtlString(L"toolbar.overflow.left"));
    EXPECT_EQ(CAtlStringA("Button"), button->GetXmlElementName());
    EXPECT_STREQ(ZmlScrollButtonModel::ELEMENT_NAME, "ScrollButton");
}

TEST(ZmlFlowPanelModelTest, ScrollButtonDirectionSizesAndStyles)
{
    const struct {
        int direction;
        float width, height;
        const wchar_t* style;
        bool styleChanges;
    } cases[] = {
        {DIR_DOWN, 32, 16, L"toolbar.overflow.left", false},
        {DIR_UP, 32, 16, L"toolbar.overflow.left", false},
        {DIR_LEFT, 16, 32, L"toolbar.overflow.left", false},
        {DIR_RIGHT, 16, 32, L"toolbar.overflow", true},
        {0, 16, 32, L"toolbar.overflow.left", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        const auto button = boost::make_shared<ZmlScrollButtonModel>();
        ZmlChangeRecorder recorder;
        recorder.Listen({button});
        button->SetDirection(static_cast<DirectionType>(c.direction));
        EXPECT_EQ(button->GetDirection(), c.direction);
        EXPECT_EQ(button->GetWidth(), c.width);
        EXPECT_EQ(button->GetHeight(), c.height);
        EXPECT_EQ(button->GetStyle(), CAtlString(c.style));
        // Sizes are written directly: the only notification is the style's.
        std::vector<FlowProp> expected;
        if (c.styleChanges)
            expected.push_back({button.get(), PROP_STYLE});
        EXPECT_EQ(recorder.properties, expected);
    }
}

TEST(ZmlFlowPanelModelTest, NewScrollingToolbarHasItsParts)
{
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>();
    const ZmlWidgetModelList& children = *scrolling->Widgets();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], scrolling->GetButton1());
    EXPECT_EQ(children[1], scrolling->GetToolbar());
    EXPECT_EQ(children[2], scrolling->GetButton2());

    EXPECT_EQ(scrolling->GetButton1()->GetDirection(), DIR_LEFT);
    EXPECT_EQ(scrolling->GetButton1()->GetStyle(), CAtlString(L"toolbar.overflow.left"));
    EXPECT_EQ(scrolling->GetButton2()->GetDirection(), DIR_RIGHT);
    EXPECT_EQ(scrolling->GetButton2()->GetStyle(), CAtlString(L"toolbar.overflow"));
    for (const auto& button : {scrolling->GetButton1(), scrolling->GetButton2()}) {
        EXPECT_EQ(button->GetWidth(), 16.0f);
        EXPECT_EQ(button->GetHeight(), 32.0f);
        EXPECT_TRUE(button->Triggers()->empty());
    }
    EXPECT_EQ(scrolling->GetToolbar()->GetStyle(), CAtlString(L"empty"));
    EXPECT_EQ(scrolling->GetToolbar()->GetDirection(), DIR_RIGHT);
    EXPECT_FALSE(scrolling->IsClosable());
    EXPECT_TRUE(scrolling->GetId().IsEmpty());
}

TEST(ZmlFlowPanelModelTest, ScrollingToolbarWithIdAimsItsButtonsAtItself)
{
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>(CAtlString(L"tools"));
    EXPECT_EQ(scrolling->GetId(), CAtlString(L"tools"));
    const struct {
        boost::shared_ptr<ZmlScrollButtonModel> button;
        const wchar_t* command;
    } cases[] = {{scrolling->GetButton1(), L"scroll back"}, {scrolling->GetButton2(), L"scroll forward"}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.button->Triggers()->size(), 1u);
        const ZmlTrigger& trigger = *c.button->Triggers()->front();
        EXPECT_EQ(trigger.GetType(), TRIGGER_BUTTON_CLICK);
        EXPECT_EQ(trigger.GetTarget(), CAtlString(L"tools"));
        EXPECT_EQ(trigger.GetCommand(), CAtlString(c.command));
        EXPECT_FALSE(trigger.IsPrivate());
    }
}

TEST(ZmlFlowPanelModelTest, ScrollingToolbarTurnsItsParts)
{
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>();
    scrolling->SetDirection(DIR_DOWN);
    EXPECT_EQ(scrolling->GetToolbar()->GetDirection(), DIR_DOWN);
    EXPECT_EQ(scrolling->GetButton1()->GetDirection(), DIR_UP);
    EXPECT_EQ(scrolling->GetButton2()->GetDirection(), DIR_DOWN);
    for (const auto& button : {scrolling->GetButton1(), scrolling->GetButton2()}) {
        EXPECT_EQ(button->GetWidth(), 32.0f);
        EXPECT_EQ(button->GetHeight(), 16.0f);
    }
    EXPECT_EQ(scrolling->GetDirection(), DIR_RIGHT);

    scrolling->SetDirection(DIR_LEFT);
    EXPECT_EQ(scrolling->GetButton1()->GetDirection(), DIR_RIGHT);
    EXPECT_EQ(scrolling->GetButton1()->GetStyle(), CAtlString(L"toolbar.overflow"));
    EXPECT_EQ(scrolling->GetButton2()->GetStyle(), CAtlString(L"toolbar.overflow.left"));

    // A value outside the table leaves button 1 as it was.
    scrolling->SetDirection(static_cast<DirectionType>(0));
    EXPECT_EQ(scrolling->GetButton1()->GetDirection(), DIR_RIGHT);
    EXPECT_EQ(scrolling->GetButton2()->GetDirection(), 0);
}

TEST(ZmlFlowPanelModelTest, ScrollingToolbarAddsIntoItsToolbar)
{
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>();
    const auto tool = boost::make_shared<ZmlButtonModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({scrolling, scrolling->GetToolbar()});

    scrolling->AddWidget(tool);

    EXPECT_EQ(scrolling->Widgets()->size(), 3u);
    ASSERT_EQ(scrolling->GetToolbar()->Widgets()->size(), 1u);
    EXPECT_EQ(scrolling->GetToolbar()->Widgets()->front(), tool);
    const std::vector<ZmlChangeRecorder::Child> expected = {
        {scrolling->GetToolbar().get(), tool, 1, CHANGE_ADDED}};
    EXPECT_EQ(recorder.children, expected);
}

// A kind derived from the scrolling toolbar answers for its parts and its closable flag.
TEST(ZmlFlowPanelModelTest, ScrollingToolbarAccessorsAreOverridable)
{
    struct FixedScrolling : ZmlScrollingToolbarModel {
        boost::shared_ptr<ZmlScrollButtonModel> GetButton1() const override { return {}; }
        boost::shared_ptr<ZmlScrollButtonModel> GetButton2() const override { return {}; }
        boost::shared_ptr<ZmlToolbarModel> GetToolbar() const override { return {}; }
        void SetClosable(bool) override {}
        bool IsClosable() const override { return true; }
    };
    FixedScrolling fixed;
    ZmlScrollingToolbarModel& scrolling = fixed;
    scrolling.SetClosable(false);
    EXPECT_TRUE(scrolling.IsClosable());
    EXPECT_FALSE(scrolling.GetButton1());
    EXPECT_FALSE(scrolling.GetButton2());
    EXPECT_FALSE(scrolling.GetToolbar());
}

}  // namespace
