#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "ZmlAnnotationModel.h"
#include "ZmlChangeRecorder.h"
#include "ZmlDialogModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlImageModel.h"
#include "ZmlMenuModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateModel.h"
#include "ZmlTextModel.h"
#include "ZmlWindowModel.h"

namespace {

TEST(ZmlLeafModelTest, NewTextHasItsDefaults)
{
    const auto text = boost::make_shared<ZmlTextModel>();
    EXPECT_EQ(text->GetFont(), CAtlString(L"Tahoma"));
    EXPECT_EQ(text->GetFontSize(), 12);
    EXPECT_EQ(text->GetColor(), CAtlString(L"#000000"));
    EXPECT_TRUE(text->GetText().IsEmpty());
    EXPECT_FALSE(text->IsBold());
    EXPECT_FALSE(text->IsItalic());
    EXPECT_FALSE(text->IsUnderline());
}

TEST(ZmlLeafModelTest, TextAndImageSettersStoreSilently)
{
    const auto text = boost::make_shared<ZmlTextModel>();
    const auto image = boost::make_shared<ZmlImageModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({text, image});

    const CAtlStringA utf8("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac");
    text->SetText(utf8);
    text->SetFont(L"Arial");
    text->SetFontSize(20);
    image->SetSource(L"pen.png");

    EXPECT_TRUE(recorder.properties.empty());
    EXPECT_EQ(text->GetText().GetLength(), utf8.GetLength());
    EXPECT_EQ(text->GetText(), utf8);
    EXPECT_EQ(text->GetFont(), CAtlString(L"Arial"));
    EXPECT_EQ(text->GetFontSize(), 20);
    EXPECT_EQ(image->GetSource(), CAtlString(L"pen.png"));
}

TEST(ZmlLeafModelTest, AnnotationComparesBytes)
{
    const auto annotation = boost::make_shared<ZmlAnnotationModel>();
    ZmlChangeRecorder recorder;
    recorder.Listen({annotation});

    annotation->SetAnnotation("");  // the stored text
    annotation->SetAnnotation("<polyline a=\"1\"/>");
    annotation->SetAnnotation("<polyline a=\"1\"/>");
    annotation->SetAnnotation("<polyline  a=\"1\"/>");  // white space only
    annotation->SetAnnotation("<polyline a=");          // not well-formed: stored as given

    const std::vector<ZmlChangeRecorder::Property> expected(3, {annotation.get(), PROP_ANNOTATION});
    EXPECT_EQ(recorder.properties, expected);
    EXPECT_EQ(annotation->GetAnnotationXml(), CAtlStringA("<polyline a="));
}

TEST(ZmlLeafModelTest, StatesNameEachOtherSilently)
{
    const auto group = boost::make_shared<ZmlStateGroupModel>();
    const auto first = boost::make_shared<ZmlStateModel>();
    const auto second = boost::make_shared<ZmlStateModel>();
    EXPECT_TRUE(first->GetNextStateId().IsEmpty());
    EXPECT_TRUE(group->GetStart().IsEmpty());
    EXPECT_TRUE(group->Widgets()->empty());
    ZmlChangeRecorder recorder;
    recorder.Listen({group, first});

    group->SetStart(L"on");
    first->SetId(L"on");
    first->SetNextState(L"off");
    second->SetId(L"off");
    second->SetNextState(L"on");
    group->AddState(first);
    group->AddState(second);

    EXPECT_EQ(group->GetStart(), CAtlString(L"on"));
    EXPECT_EQ(first->GetNextStateId(), CAtlString(L"off"));
    const std::vector<ZmlChangeRecorder::Property> ids = {{first.get(), PROP_ID}};
    EXPECT_EQ(recorder.properties, ids);
    const std::vector<ZmlChangeRecorder::Child> added = {{group.get(), first, 1, CHANGE_ADDED},
                                                         {group.get(), second, 2, CHANGE_ADDED}};
    EXPECT_EQ(recorder.children, added);
}

TEST(ZmlLeafModelTest, WindowFlagsStoreSilently)
{
    for (const boost::shared_ptr<ZmlWindowModel>& window :
         {boost::make_shared<ZmlWindowModel>(), boost::shared_ptr<ZmlWindowModel>(new ZmlDialogModel())}) {
        SCOPED_TRACE(window->GetXmlElementName().GetString());
        EXPECT_FALSE(window->IsFrameLess());
        EXPECT_TRUE(window->CanMaximize());
        EXPECT_TRUE(window->CanMinimize());
        EXPECT_TRUE(window->CanClose());
        EXPECT_FALSE(window->IsTopmost());
        EXPECT_TRUE(window->Widgets()->empty());

        ZmlChangeRecorder recorder;
        recorder.Listen({window});
        window->SetTopmost(true);
        window->SetNoWindow(true);
        window->SetCloseAbility(false);
        window->SetMaximizeAbility(false);
        window->SetMinimizeAbility(false);
        EXPECT_TRUE(recorder.properties.empty());
        EXPECT_TRUE(window->IsTopmost());
        EXPECT_TRUE(window->IsFrameLess());
        EXPECT_FALSE(window->CanClose());
        EXPECT_FALSE(window->CanMaximize());
        EXPECT_FALSE(window->CanMinimize());
    }
}

TEST(ZmlLeafModelTest, MenuItemsLiveInItsContentPanel)
{
    const auto menu = boost::make_shared<ZmlMenuModel>();
    const auto content = menu->ContentPanelModel();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetDirection(), DIR_DOWN);
    EXPECT_TRUE(content->Widgets()->empty());

    const auto item = boost::make_shared<ZmlTextModel>();
    item->SetId(L"item");
    content->AddWidget(item);
    const auto holder = boost::make_shared<ZmlPanelModel>();
    holder->AddWidget(menu);
    EXPECT_FALSE(holder->GetWidgetWithId(L"item"));
    EXPECT_EQ(menu->ContentPanelModel(), content);
}

// A kind derived from the image or annotation model answers for it wherever the base is held.
TEST(ZmlLeafModelTest, SourceAndAnnotationAccessorsAreOverridable)
{
    struct FixedImage : ZmlImageModel {
        CAtlString GetSource() const override { return L"fixed.png"; }
        void SetSource(const CAtlString&) override {}
    };
    struct FixedAnnotation : ZmlAnnotationModel {
        CAtlStringA GetAnnotationXml() const override { return "<fixed/>"; }
        void SetAnnotation(const CAtlStringA&) override {}
    };
    FixedImage fixedImage;
    ZmlImageModel& image = fixedImage;
    image.SetSource(L"pen.png");
    EXPECT_EQ(image.GetSource(), CAtlString(L"fixed.png"));

    FixedAnnotation fixedAnnotation;
    ZmlAnnotationModel& annotation = fixedAnnotation;
    annotation.SetAnnotation("<polyline/>");
    EXPECT_EQ(annotation.GetAnnotationXml(), CAtlStringA("<fixed/>"));
}

}  // namespace
