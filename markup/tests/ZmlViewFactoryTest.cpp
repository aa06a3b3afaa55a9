#include "ZmlViewTestSupport.h"

#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlButtonGroupModel.h"
#include "ZmlButtonGroupView.h"
#include "ZmlButtonModel.h"
#include "ZmlButtonView.h"
#include "ZmlCheckboxModel.h"
#include "ZmlCheckboxView.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlFlowPanelView.h"
#include "ZmlImageModel.h"
#include "ZmlImageView.h"
#include "ZmlMenuModel.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollButtonView.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlScrollingToolbarView.h"
#include "ZmlSeparatorModel.h"
#include "ZmlSeparatorView.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateModel.h"
#include "ZmlStateView.h"
#include "ZmlTextModel.h"
#include "ZmlTextView.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"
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
        {"text", [] { return boost::make_shared<ZmlTextModel>(); }, &typeid(ZmlTextView)},
        {"image", [] { return boost::make_shared<ZmlImageModel>(); }, &typeid(ZmlImageView)},
        {"separator", [] { return boost::make_shared<ZmlSeparatorModel>(); }, &typeid(ZmlSeparatorView)},
        {"button", [] { return boost::make_shared<ZmlButtonModel>(); }, &typeid(ZmlButtonView)},
        {"checkbox", [] { return boost::make_shared<ZmlCheckboxModel>(); }, &typeid(ZmlCheckboxView)},
        {"toggle button", [] { return boost::make_shared<ZmlToggleButtonModel>(); }, &typeid(ZmlToggleButtonView)},
        {"scroll button", [] { return boost::make_shared<ZmlScrollButtonModel>(); }, &typeid(ZmlScrollButtonView)},
        {"state", [] { return boost::make_shared<ZmlStateModel>(); }, &typeid(ZmlStateView)},
        {"state group", [] { return boost::make_shared<ZmlStateGroupModel>(); }, &typeid(ZmlStateGroupView)},
        {"button group", [] { return boost::make_shared<ZmlButtonGroupModel>(); }, &typeid(ZmlButtonGroupView)},
        {"toolbar", [] { return boost::make_shared<ZmlToolbarModel>(); }, &typeid(ZmlToolbarView)},
        {"scrolling toolbar", [] { return boost::make_shared<ZmlScrollingToolbarModel>(); },
         &typeid(ZmlScrollingToolbarView)},
        {"flow panel", [] { return boost::make_shared<ZmlFlowPanelModel>(); }, &typeid(ZmlFlowPanelView)},
        {"tool palette", [] { return boost::make_shared<ZmlToolPalettePanelModel>(); }, &typeid(ZmlFlowPanelView)},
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
