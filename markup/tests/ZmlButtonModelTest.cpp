#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "ZmlButtonModel.h"
#include "ZmlChangeRecorder.h"
#include "ZmlCheckboxModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlTextModel.h"
#include "ZmlToggleButtonModel.h"

namespace {

typedef ZmlChangeRecorder::Property ButtonProp;

TEST(ZmlButtonModelTest, NewButtonHasItsDefaults)
{
    const auto button = boost::make_shared<ZmlButtonModel>();
    EXPECT_EQ(button->GetButtonState(), 1u);
    EXPECT_FALSE(button->IsDown());
    EXPECT_EQ(button->GetViewType(), BUTTON_VIEW_ICON);
    for (const CAtlString& image : {button->GetImageNormal(), button->GetImageHot(), button->GetImageDown(),
                                    button->GetImageDisabled(), button->GetImageClicked()})
        EXPECT_TRUE(image.IsEmpty());
    EXPECT_TRUE(button->Widgets()->empty());
    EXPECT_EQ(CAtlStringA("Button"), button->GetXmlElementName());
}

TEST(ZmlButtonModelTest, NotifyingSettersSendOncePerChange)
{
    const auto button = boost::make_shared<ZmlButtonModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({button});

    button->SetButtonState(1);  // the current state
    button->SetDown(true);
    button->SetDown(true);
    button->SetButtonState(4);
    button->SetButtonState(4);
    button->SetViewType(BUTTON_VIEW_ICON_AND_TEXT);
    button->SetViewType(BUTTON_VIEW_ICON_AND_TEXT);

    const std::vector<ButtonProp> expected = {
        {button.get(), PROP_DOWN}, {button.get(), PROP_BUTTON_STATE}, {button.get(), PROP_VIEW_TYPE}};
    EXPECT_EQ(recorder.properties, expected);
    EXPECT_TRUE(button->IsDown());
    EXPECT_EQ(button->GetButtonState(), 4u);
    EXPECT_EQ(button->GetViewType(), BUTTON_VIEW_ICON_AND_TEXT);
}

TEST(ZmlButtonModelTest, ImageNamesAreStoredWithoutNotification)
{
    const auto button = boost::make_shared<ZmlButtonModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({button});

    button->SetImageNormal(L"n");
    button->SetImageHot(L"h");
    button->SetImageHot(L"h");
    button->SetImageDown(L"d");
    button->SetImageDisabled(L"x");
    button->SetImageClicked(L"c");

    EXPECT_TRUE(recorder.properties.empty());
    EXPECT_EQ(button->GetImageNormal(), CAtlString(L"n"));
    EXPECT_EQ(button->GetImageHot(), CAtlString(L"h"));
    EXPECT_EQ(button->GetImageDown(), CAtlString(L"d"));
    EXPECT_EQ(button->GetImageDisabled(), CAtlString(L"x"));
    EXPECT_EQ(button->GetImageClicked(), CAtlString(L"c"));
}

TEST(ZmlButtonModelTest, CheckingOneToggleLeavesItsNeighbours)
{
    const auto first = boost::make_shared<ZmlToggleButtonModel>();
    const auto second = boost::make_shared<ZmlToggleButtonModel>();
    second->SetChecked(true);
    ZmlChangeRecorder recorder;
    recorder.Listen({first, second});

    first->SetChecked(true);
    first->SetChecked(true);

    EXPECT_TRUE(first->IsChecked());
    EXPECT_TRUE(second->IsChecked());
    const std::vector<ButtonProp> expected = {{first.get(), PROP_CHECKED}};
    EXPECT_EQ(recorder.properties, expected);
    EXPECT_EQ(CAtlStringA("ToggleButton"), first->GetXmlElementName());
}

TEST(ZmlButtonModelTest, NewCheckboxBuildsItsRow)
{
    const auto checkbox = boost::make_shared<ZmlCheckboxModel>();
    EXPECT_EQ(checkbox->GetViewType(), BUTTON_VIEW_CHECKBOX);
    ASSERT_EQ(checkbox->Widgets()->size(), 1u);
    const auto row = boost::dynamic_pointer_cast<ZmlFlowPanelModel>(checkbox->Widgets()->front());
    ASSERT_TRUE(row);
    EXPECT_EQ(row, checkbox->GetContent());
    EXPECT_EQ(row->GetId(), CAtlString(ZmlCheckboxModel::CONTENT_ID));
    EXPECT_EQ(row->GetMargin(), 1.0f);
    EXPECT_EQ(row->GetSpacing(), 1.0f);
    ASSERT_EQ(row->Widgets()->size(), 2u);

    const auto box = boost::dynamic_pointer_cast<ZmlToggleButtonModel>(row->Widgets()->at(0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box, checkbox->GetBox());
    EXPECT_EQ(box->GetStyle(), CAtlString(L"checkbox"));
    EXPECT_EQ(box->GetWidth(), 15.0f);
    EXPECT_EQ(box->GetHeight(), 15.0f);
    EXPECT_EQ(box->GetY(), 0.5f);

    const auto text = boost::dynamic_pointer_cast<ZmlTextModel>(row->Widgets()->at(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text, checkbox->GetText());
    EXPECT_EQ(text->GetY(), 0.5f);
    EXPECT_TRUE(text->GetText().IsEmpty());
}

TEST(ZmlButtonModelTest, CheckboxLabelIsCopiedIntoItsTextEveryTime)
{
    const auto checkbox = boost::make_shared<ZmlCheckboxModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({checkbox});

    checkbox->SetLabel(L"Snap to grid");
    const std::vector<ButtonProp> once = {{checkbox.get(), PROP_LABEL}};
    EXPECT_EQ(recorder.properties, once);
    EXPECT_EQ(checkbox->GetText()->GetText(), CAtlStringA("Snap to grid"));

    // The same label again: no notification, but the text is stored again.
    checkbox->GetText()->SetText("changed behind its back");
    checkbox->SetLabel(L"Snap to grid");
    EXPECT_EQ(recorder.properties, once);
    EXPECT_EQ(checkbox->GetText()->GetText(), CAtlStringA("Snap to grid"));
}

TEST(ZmlButtonModelTest, CheckboxActsOnItsBoxFirst)
{
    struct Case {
        const char* name;
        void (*act)(ZmlCheckboxModel&);
        ZmlWidgetProperty property;
    };
    const Case cases[] = {
        {"checked", [](ZmlCheckboxModel& c) { c.SetChecked(true); }, PROP_CHECKED},
        {"down", [](ZmlCheckboxModel& c) { c.SetDown(true); }, PROP_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checkbox = boost::make_shared<ZmlCheckboxModel>();
        ZmlChangeRecorder recorder;
        recorder.Listen({checkbox, checkbox->GetBox()});

        c.act(*checkbox);
        c.act(*checkbox);

        const std::vector<ButtonProp> expected = {{checkbox->GetBox().get(), c.property},
                                                  {checkbox.get(), c.property}};
        EXPECT_EQ(recorder.properties, expected);
    }
}

TEST(ZmlButtonModelTest, CheckboxStateIsItsOwn)
{
    const auto checkbox = boost::make_shared<ZmlCheckboxModel>();
    checkbox->SetChecked(true);
    EXPECT_TRUE(checkbox->IsChecked());
    EXPECT_TRUE(checkbox->GetBox()->IsChecked());

    // The box checked alone: the checkbox's own state decides, and a check of it sends nothing.
    checkbox->SetChecked(false);
    checkbox->GetBox()->SetChecked(true);
    ZmlChangeRecorder recorder;
    recorder.Listen({checkbox, checkbox->GetBox()});
    checkbox->SetChecked(false);
    EXPECT_TRUE(recorder.properties.empty());
    EXPECT_FALSE(checkbox->IsChecked());
}

}  // namespace
