#include "ZmlViewTestSupport.h"

#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlButtonModel.h"
#include "ZmlCheckboxModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlMenuModel.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlViewConstants.h"
#include "ZmlWindowModel.h"

#include <functional>
#include <typeinfo>

using namespace zml_view_test;

TEST(ZmlViewFactory, ModelClassChoosesTheView)
{
    struct Case {
        const char* what;
        std::function<boost::shared_ptr<ZmlWidgetModel>()> make;
        const std::type_info* view;  // null: no view
    };
    const Case cases[] = {
        {"annotation", [] { return boost::make_shared<ZmlAnnotationModel>(); }, &typeid(ZmlAnnotationView)},
        {"panel", [] { return boost::make_shared<ZmlPanelModel>(); }, &typeid(ZmlPanelView)},
        {"window", [] { return boost::make_shared<ZmlWindowModel>(); }, &typeid(ZmlPanelView)},
        // Until their own views exist these meet the panel row.
        {"button", [] { return boost::make_shared<ZmlButtonModel>(); }, &typeid(ZmlPanelView)},
        {"checkbox", [] { return boost::make_shared<ZmlCheckboxModel>(); }, &typeid(ZmlPanelView)},
        {"flow panel", [] { return boost::make_shared<ZmlFlowPanelModel>(); }, &typeid(ZmlPanelView)},
        {"tool palette", [] { return boost::make_shared<ZmlToolPalettePanelModel>(); }, &typeid(ZmlPanelView)},
        {"menu", [] { return boost::make_shared<ZmlMenuModel>(); }, nullptr},
        {"bare widget", [] { return boost::make_shared<ZmlWidgetModel>(); }, nullptr},
        {"empty", [] { return NULL_ZmlWidgetModelPtr; }, nullptr},
    };
    auto controller = boost::make_shared<RecordingController>();
    ZmlPanelView parent;
    for (const Case& c : cases) {
        const auto model = c.make();
        const auto view = ZmlWidgetView::CreateZmlView(model, controller, &parent);
        if (!c.view) {
            EXPECT_FALSE(view) << c.what;
            continue;
        }
        ASSERT_TRUE(view) << c.what;
        const ZmlWidgetView& made = *view;
        EXPECT_EQ(*c.view, typeid(made)) << c.what;
        EXPECT_EQ(model, view->GetWidgetModel()) << c.what;
        EXPECT_EQ(&parent, view->Parent()) << c.what;
        EXPECT_TRUE(parent.WidgetViews()->empty()) << c.what;  // the caller adds it
    }
}

TEST(ZmlViewFactory, ViewIsReturnedUnboundWithoutAController)
{
    auto model = PanelModel(L"p", 0, 0, 5, 5);
    const auto view = ZmlWidgetView::CreateZmlView(model, NULL_ZmlControllerPtr, nullptr);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->GetWidgetModel());
}
