#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

#include "ZmlCommand.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetModel.h"
#include "ZmlXmlTestSupport.h"

namespace {

struct TriggerTypeCase {
    int value;
    const wchar_t* text;
};

const TriggerTypeCase kTriggerTypeCases[] = {
    {0, L"button.click"},   {1, L"mouse.click"},  {2, L"mouse.click.left"},
    {3, L"mouse.click.right"}, {4, L"mouse.down"}, {5, L"mouse.drag"},
    {6, L"mouse.enter"},    {7, L"mouse.exit"},   {8, L"mouse.move"},
    {9, L"mouse.up"},       {10, L"dnd.drag"},    {11, L"dnd.drop"},
    {12, L"dnd.finish"},    {13, L"dnd.exit"},    {14, L"mouse.dblclk"},
};

TEST(ZmlTriggerTest, TypeTextsBothWays)
{
    for (const TriggerTypeCase& entry : kTriggerTypeCases) {
        EXPECT_EQ(ZmlTrigger::StringToType(entry.text), entry.value) << entry.value;
        EXPECT_EQ(ZmlTrigger::TypeToString(static_cast<TriggerType>(entry.value)),
                  CAtlString(entry.text));
    }
}

TEST(ZmlTriggerTest, TextsOutsideTheListAreUnknown)
{
    for (const wchar_t* text : {L"Button.Click", L"BUTTON.CLICK", L"unknown", L"", L"mouse.wheel",
                                L"button.click "}) {
        EXPECT_EQ(ZmlTrigger::StringToType(text), TRIGGER_UNKNOWN);
    }
    for (int value : {15, 16, -1, 1000})
        EXPECT_EQ(ZmlTrigger::TypeToString(static_cast<TriggerType>(value)), CAtlString(L"unknown"));
}

TEST(ZmlTriggerTest, ComparesAreExact)
{
    ZmlTrigger trigger;
    trigger.Initialize(TRIGGER_BUTTON_CLICK, L"com.korvix.hoverdeck", L"pens");
    EXPECT_TRUE(trigger.CompareCommand(L"pens"));
    EXPECT_FALSE(trigger.CompareCommand(L"Pens"));
    EXPECT_FALSE(trigger.CompareCommand(L"pens "));
    EXPECT_TRUE(trigger.CompareTarget(L"com.korvix.hoverdeck"));
    EXPECT_FALSE(trigger.CompareTarget(L"COM.korvix.hoverdeck"));
}

TEST(ZmlTriggerTest, InitializeKeepsThePrivateFlag)
{
    ZmlTrigger trigger;
    EXPECT_EQ(trigger.GetType(), TRIGGER_UNKNOWN);
    trigger.SetPrivate(true);
    trigger.Initialize(TRIGGER_MOUSE_ENTER, L"NativeWindow", ZmlCommand::csTooltipStart);
    EXPECT_TRUE(trigger.IsPrivate());
    EXPECT_EQ(trigger.GetTypeString(), CAtlString(L"mouse.enter"));
    trigger.SetType(CAtlString(L"dnd.exit"));
    EXPECT_EQ(trigger.GetType(), TRIGGER_DND_EXIT);
}

struct TriggerLoadCase {
    const char* xml;
    bool ok;
    TriggerType type;
    const char* savedType;
    const char* savedTarget;
    const char* savedCommand;
};

class TriggerLoadTest : public testing::TestWithParam<TriggerLoadCase> {};

TEST_P(TriggerLoadTest, LoadsRequiredAttributesAndSavesAllThree)
{
    const TriggerLoadCase& entry = GetParam();
    ZmlParsedElement element(entry.xml);
    const boost::shared_ptr<ZmlTrigger> trigger = boost::make_shared<ZmlTrigger>();
    EXPECT_EQ(trigger->Initialize(element.Get()), entry.ok);
    EXPECT_EQ(trigger->GetType(), entry.type);
    const boost::shared_ptr<TiXmlElement> saved = trigger->GetXmlElement();
    EXPECT_EQ(ZmlAttributeOf(saved, "type"), entry.savedType);
    EXPECT_EQ(ZmlAttributeOf(saved, "target"), entry.savedTarget);
    EXPECT_EQ(ZmlAttributeOf(saved, "command"), entry.savedCommand);
    EXPECT_EQ(ZmlPrinted(*saved).find("type"), ZmlPrinted(*saved).find(' ') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, TriggerLoadTest,
    testing::Values(
        TriggerLoadCase{"<Trigger type=\"button.click\" target=\"app\" command=\"pens\"/>", true,
                        TRIGGER_BUTTON_CLICK, "button.click", "app", "pens"},
        TriggerLoadCase{"<Trigger type=\"mouse.wheel\" target=\"t\" command=\"c\"/>", true,
                        TRIGGER_UNKNOWN, "unknown", "t", "c"},
        TriggerLoadCase{"<Trigger type=\"mouse.up\" command=\"c\"/>", false, TRIGGER_MOUSE_UP,
                        "mouse.up", "", "c"},
        TriggerLoadCase{"<Trigger type=\"mouse.up\" target=\"t\"/>", false, TRIGGER_MOUSE_UP,
                        "mouse.up", "t", ""},
        TriggerLoadCase{"<Trigger target=\"t\" command=\"c\"/>", false, TRIGGER_UNKNOWN, "unknown",
                        "t", "c"},
        TriggerLoadCase{"<Trigger type=\"\" target=\"\" command=\"\"/>", true, TRIGGER_UNKNOWN,
                        "unknown", "", ""},
        TriggerLoadCase{"<Trigger type=\"mouse.down\" target=\"t\" command=\"caf\xC3\xA9\"/>", true,
                        TRIGGER_MOUSE_DOWN, "mouse.down", "t", "caf\xC3\xA9"}));

TEST(ZmlTriggerTest, PrivateTriggerIsNotSaved)
{
    const boost::shared_ptr<ZmlWidgetModel> widget = boost::make_shared<ZmlWidgetModel>();
    const ZmlTriggerPtr document = widget->AddTrigger(TRIGGER_MOUSE_CLICK, L"app", L"one");
    const ZmlTriggerPtr tooltip = widget->AddTrigger(TRIGGER_MOUSE_ENTER, L"NativeWindow",
                                                     ZmlCommand::csTooltipStart);
    EXPECT_FALSE(document->IsPrivate());
    tooltip->SetPrivate(true);
    ASSERT_EQ(widget->Triggers()->size(), 2u);

    const boost::shared_ptr<TiXmlElement> saved = widget->GetXmlElement();
    int triggers = 0;
    for (const TiXmlElement* child = saved->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        ++triggers;
        EXPECT_STREQ(child->Attribute("command"), "one");
    }
    EXPECT_EQ(triggers, 1);
}

}  // namespace
