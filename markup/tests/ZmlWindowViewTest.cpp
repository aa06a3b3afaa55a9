// The window view at the root of a tree: dirty rectangles and screen points reach its native
// window unchanged.
#include "RecordingController.h"
#include "RecordingNativeWindow.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

struct WindowInvalidateCase {
    RectF dirty;
    bool reaches;
};

class ZmlWindowViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = boost::make_shared<ZmlWindowModel>();
        model->SetId(L"w");
        model->SetRect(30, 40, 200, 100);
        auto child = boost::make_shared<ZmlPanelModel>();
        child->SetId(L"child");
        model->AddWidget(child);
        view = boost::make_shared<ZmlWindowView>();
    }

    boost::shared_ptr<ZmlWindowModel> model;
    boost::shared_ptr<ZmlWindowView> view;
    RecordingNativeWindow native;
    boost::shared_ptr<RecordingController> controller = boost::make_shared<RecordingController>();
};

TEST_F(ZmlWindowViewTest, InitialisesAsAPanelUnderItsNativeWindow)
{
    view->Initialize(model, controller, &native);
    EXPECT_EQ(view->Parent(), &native);
    ASSERT_EQ(view->WidgetViews()->size(), 1u);
    EXPECT_EQ(CAtlString(view->WidgetViews()->front()->GetId()), CAtlString(L"child"));
    EXPECT_EQ(view->GetPanelModel(), model);
}

TEST_F(ZmlWindowViewTest, DirtyRectanglesReachTheNativeWindowUnmovedWhenNotEmpty)
{
    const WindowInvalidateCase cases[] = {
        {RectF(10, 10, 0, 5), false},
        {RectF(10, 10, 5, 1.1920929e-7f), false},
        {RectF(10, 10, 1.1920929e-7f, 5), false},
        {RectF(10, 10, 1, 5), true},
        {RectF(-3.5f, 2.25f, 2e-7f, 7), true},
    };
    view->Initialize(model, controller, &native);
    for (const WindowInvalidateCase& c : cases) {
        native.invalidated.clear();
        view->Invalidate(c.dirty);
        ASSERT_EQ(native.invalidated.size(), c.reaches ? 1u : 0u) << c.dirty.Width << "x" << c.dirty.Height;
        if (c.reaches) {
            const RectF& r = native.invalidated[0];
            EXPECT_EQ(r.X, c.dirty.X);
            EXPECT_EQ(r.Y, c.dirty.Y);
            EXPECT_EQ(r.Width, c.dirty.Width);
            EXPECT_EQ(r.Height, c.dirty.Height);
        }
    }
}

TEST_F(ZmlWindowViewTest, WithoutAParentNothingIsInvalidatedAndPointsStay)
{
    view->Initialize(model, controller, nullptr);
    view->Invalidate(RectF(0, 0, 10, 10));
    float x = 7, y = 9;
    view->GetScreenCoordinates(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    EXPECT_TRUE(native.invalidated.empty());
}

TEST_F(ZmlWindowViewTest, ScreenPointsPassWithoutTheViewsOwnPosition)
{
    view->Initialize(model, controller, &native);
    ASSERT_EQ(view->GetViewX(), 30) << "placed at the model's position";
    float x = 7, y = 9;
    view->GetScreenCoordinates(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    native.SetViewLocation(100, 50);
    x = 7, y = 9;
    view->GetScreenCoordinates(x, y);
    EXPECT_EQ(x, 107) << "the native window's own move applies";
    EXPECT_EQ(y, 59);
}

}  // namespace
