#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "ZmlChangeRecorder.h"
#include "ZmlWidgetModel.h"
#include "ZmlWidgetStyle.h"
#include "ZmlXmlTestSupport.h"

namespace {

typedef std::vector<ZmlWidgetProperty> PropertyList;

class WidgetNotifyTest : public testing::Test {
protected:
    void SetUp() override { recorder.Listen({widget}); }

    boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    ZmlChangeRecorder recorder;
};

TEST_F(WidgetNotifyTest, EqualValueNotifiesNothing)
{
    widget->SetX(5);
    widget->SetX(5);
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_X}));
    EXPECT_EQ(recorder.properties[0].model, widget.get());
    EXPECT_EQ(widget->GetX(), 5.0f);
}

TEST_F(WidgetNotifyTest, EverySetterAnnouncesItsProperty)
{
    widget->SetId(L"a");
    widget->SetLabel(L"b");
    widget->SetY(1);
    widget->SetZOrder(2);
    widget->SetTransparency(3);
    widget->SetVisible(false);
    widget->SetEnabled(false);
    widget->SetStyle(L"flat");
    widget->SetSize(4, 5);
    widget->SetPosition(6, 7);
    EXPECT_EQ(recorder.AnnouncedProperties(),
              PropertyList({PROP_ID, PROP_LABEL, PROP_Y, PROP_ZORDER, PROP_TRANSPARENCY,
                            PROP_VISIBLE, PROP_ENABLED, PROP_STYLE, PROP_WIDTH, PROP_HEIGHT,
                            PROP_X, PROP_Y}));
}

TEST_F(WidgetNotifyTest, StringsCompareWithCase)
{
    widget->SetLabel(L"Pens");
    widget->SetLabel(L"pens");
    widget->SetLabel(L"pens");
    widget->SetId(L"Main");
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_LABEL, PROP_LABEL, PROP_ID}));
    EXPECT_TRUE(widget->IsId(L"Main"));
    EXPECT_FALSE(widget->IsId(L"main"));
}

TEST_F(WidgetNotifyTest, TransparencyIsLimitedAfterTheCompare)
{
    widget->SetTransparency(300);
    EXPECT_EQ(widget->GetTransparency(), 255u);
    widget->SetTransparency(255);
    widget->SetTransparency(300);
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_TRANSPARENCY, PROP_TRANSPARENCY}));
}

TEST_F(WidgetNotifyTest, NanIsAlwaysAChange)
{
    widget->SetWidth(std::nanf(""));
    widget->SetWidth(std::nanf(""));
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_WIDTH, PROP_WIDTH}));
}

TEST_F(WidgetNotifyTest, SetRectNotifiesEachPartInOrder)
{
    widget->SetRect(1, 2, 3, 4);
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_X, PROP_Y, PROP_WIDTH, PROP_HEIGHT}));
    recorder.properties.clear();
    widget->SetRect(1, 2, 30, 4);
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_WIDTH}));
}

TEST_F(WidgetNotifyTest, HandlerSeesTheNewValue)
{
    float seen = -1;
    widget->GetZmlPropChangeDelegate()->Connect(
        [&seen](const ZmlWidgetModelPtr& model, ZmlWidgetProperty) { seen = model->GetY(); });
    widget->SetY(8);
    EXPECT_EQ(seen, 8.0f);
}

TEST_F(WidgetNotifyTest, LoadGoesThroughTheSetters)
{
    widget->SetLabel(L"kept?");
    recorder.properties.clear();
    ZmlParsedElement element("<Widget id=\"w\" fX=\"0\" fWidth=\"3\" bVisible=\"true\" />");
    EXPECT_TRUE(widget->Initialize(element.Get()));
    // Only what changes: id, label (back to its default), width.
    EXPECT_EQ(recorder.AnnouncedProperties(), PropertyList({PROP_ID, PROP_LABEL, PROP_WIDTH}));
    EXPECT_EQ(widget->GetLabel(), CAtlString(L""));
}

TEST_F(WidgetNotifyTest, FlagsAreMasked)
{
    widget->SetFlags(0xFF, 0x0A);
    EXPECT_EQ(widget->GetFlags(0xFFFFFFFF), 0x0Au);
    widget->SetFlags(0x0C, 0x04);
    EXPECT_EQ(widget->GetFlags(0xFFFFFFFF), 0x06u);
    EXPECT_EQ(widget->GetFlags(0x02), 0x02u);
    widget->RemoveFlags(0x02);
    EXPECT_EQ(widget->GetFlags(0xFFFFFFFF), 0x04u);
    EXPECT_TRUE(recorder.properties.empty());
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), "iFlags"), "<absent>");
}

TEST(ZmlWidgetModelTest, ModelWithoutSharedOwnerStoresAndNotifiesNobody)
{
    ZmlWidgetModel onStack;
    int calls = 0;
    onStack.GetZmlPropChangeDelegate()->Connect(
        [&calls](const ZmlWidgetModelPtr&, ZmlWidgetProperty) { ++calls; });
    onStack.SetX(3);
    onStack.SetLabel(L"x");
    EXPECT_EQ(onStack.GetX(), 3.0f);
    EXPECT_EQ(onStack.GetLabel(), CAtlString(L"x"));
    EXPECT_EQ(calls, 0);
}

TEST(ZmlWidgetModelTest, DestroyedModelDisconnectsBothDelegates)
{
    std::vector<boost::signals2::connection> connections;
    {
        const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
        ZmlChangeRecorder first, second;
        first.Listen({widget});
        second.Listen({widget});
        connections = widget->GetZmlPropChangeDelegate()->Connections();
        for (const auto& connection : widget->GetZmlWidgetChangeDelegate()->Connections())
            connections.push_back(connection);
        for (const auto& connection : connections)
            EXPECT_TRUE(connection.connected());
    }
    ASSERT_EQ(connections.size(), 4u);
    for (const auto& connection : connections)
        EXPECT_FALSE(connection.connected());
}

TEST(ZmlWidgetModelTest, ConnectionsKeepTheirPositions)
{
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    ZmlPropChangeDelegate* delegate = widget->GetZmlPropChangeDelegate();
    std::vector<int> heard;
    const unsigned int a = delegate->Connect([&](const ZmlWidgetModelPtr&, ZmlWidgetProperty) { heard.push_back(0); });
    const unsigned int b = delegate->Connect([&](const ZmlWidgetModelPtr&, ZmlWidgetProperty) { heard.push_back(1); });
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    delegate->Disconnect(a);
    const unsigned int c = delegate->Connect([&](const ZmlWidgetModelPtr&, ZmlWidgetProperty) { heard.push_back(2); });
    EXPECT_EQ(c, 2u);
    EXPECT_FALSE(delegate->IsConnected(a));
    EXPECT_TRUE(delegate->IsConnected(b));
    delegate->Disconnect(99);
    widget->SetX(1);
    EXPECT_EQ(heard, std::vector<int>({1, 2}));
}

TEST(ZmlWidgetModelTest, AddTriggerAppendsAndIsSaved)
{
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    const ZmlTriggerPtr trigger = widget->AddTrigger(TRIGGER_MOUSE_UP, L"app", L"go");
    ASSERT_EQ(widget->Triggers()->size(), 1u);
    EXPECT_EQ(widget->Triggers()->at(0), trigger);
    EXPECT_EQ(ZmlPrinted(*widget->GetXmlElement()),
              "<Widget><Trigger type=\"mouse.up\" target=\"app\" command=\"go\" /></Widget>");
    trigger->SetPrivate(true);
    EXPECT_EQ(ZmlPrinted(*widget->GetXmlElement()), "<Widget />");
}

TEST(ZmlWidgetModelTest, WidgetReadsNoChildren)
{
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    ZmlParsedElement element("<Widget><Trigger type=\"mouse.up\" target=\"a\" command=\"c\" /></Widget>");
    EXPECT_TRUE(widget->Initialize(element.Get()));
    EXPECT_TRUE(widget->Triggers()->empty());
}

// A kind whose default id is its own.
class DialogLikeWidget : public ZmlWidgetModel {
public:
    CAtlString GetDefaultId() const override { return L"zml.dialog"; }
};

TEST(ZmlWidgetModelTest, DefaultIdOfTheKindIsAssumedAndLeftOut)
{
    const boost::shared_ptr<DialogLikeWidget> widget = boost::make_shared<DialogLikeWidget>();
    ZmlParsedElement none("<Widget />");
    widget->Initialize(none.Get());
    EXPECT_EQ(widget->GetId(), CAtlString(L"zml.dialog"));
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), "id"), "<absent>");
    widget->SetId(L"ZML.Dialog");
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), "id"), "<absent>");
    widget->SetId(L"");
    EXPECT_EQ(ZmlAttributeOf(widget->GetXmlElement(), "id"), "");
}

struct StyleCase {
    int number;
    const wchar_t* text;
};

TEST(ZmlWidgetStyleTest, NamesAndNumbersBothWays)
{
    const StyleCase cases[] = {
        {1, L"flat"}, {2, L"empty"}, {3, L"round"}, {4, L"test"}, {5, L"old"}, {6, L"plain"},
        {7, L"linear.gradient"}, {8, L"flat.panel.grad.up"}, {9, L"quillon.panel.round"},
        {10, L"quillon.button.context"}, {11, L"toolbar.overflow"},
        {12, L"toolbar.overflow.left"}, {13, L"emberon.scratchpad"},
        {14, L"emberon.scratchpad.toolbar"}, {15, L"emberon.btn.grip"},
        {16, L"emberon.btn.collapse"}, {17, L"emberon.btn.expand"},
        {18, L"emberon.floating.toolbar"}, {19, L"emberon.floating.toolbar.right"},
        {20, L"emberon.floating.tab"}, {21, L"emberon.floating.tab.right"},
        {22, L"emberon.floating.ribbon"}, {23, L"emberon.floating.ribbon.right"},
        {24, L"nebulo"}, {25, L"checkbox"},
    };
    for (const StyleCase& entry : cases) {
        EXPECT_EQ(ZmlWidgetStyle::GetStyle(CAtlString(entry.text)), entry.number);
        EXPECT_EQ(ZmlWidgetStyle::GetStyle(static_cast<WidgetStyleEnum>(entry.number)),
                  CAtlString(entry.text));
    }
}

TEST(ZmlWidgetStyleTest, UnknownNamesAndNumbers)
{
    for (const wchar_t* text : {L"Emberon.floating.toolbar", L"", L"FLAT", L"flat "})
        EXPECT_EQ(ZmlWidgetStyle::GetStyle(CAtlString(text)), STYLE_UNKNOWN);
    for (int number : {0, 26, -1})
        EXPECT_EQ(ZmlWidgetStyle::GetStyle(static_cast<WidgetStyleEnum>(number)), CAtlString(L""));
}

}  // namespace
