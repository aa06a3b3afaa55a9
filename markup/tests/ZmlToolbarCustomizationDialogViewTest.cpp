// The toolbar customisation dialog as a user meets it: palette tools with labels that ignore
// clicks, the custom row as wide as the content, and the window sized and shown.
#include "ZmlHostTestSupport.h"

#include "TestSourceDir.h"

#include "ZmlButtonModel.h"
#include "ZmlButtonView.h"
#include "ZmlDocumentModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlFlowPanelView.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarCustomizationDialogView.h"

#include <string>

namespace {

using zml_host_test::kWaitMs;
using zml_host_test::MoveTo;
using zml_host_test::RunPointerSteps;

// The dialog of the fixture document: a palette of ten tools with pictures, five a row, each
// reporting a click to the application, and a custom panel. Empty when the file makes none.
boost::shared_ptr<ZmlToolbarCustomizationDialogModel> CustomizationModel()
{
    ZmlDocumentModel document;
    const std::string path = std::string(zbtest::TestSourceDir()) + "/data/CustomizationDialog.xml";
    if (!document.InitializeFromFile(CZentaFilePath(CAtlString(path.c_str()))) || document.Objects()->empty())
        return boost::shared_ptr<ZmlToolbarCustomizationDialogModel>();
    return boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(document.Objects()->front());
}

class ZmlToolbarCustomizationDialogViewTest : public zml_host_test::HostTest {
protected:
    boost::shared_ptr<ZmlToolbarCustomizationDialogView> Open(
        const boost::shared_ptr<ZmlToolbarCustomizationDialogModel>& model)
    {
        EXPECT_TRUE(model);
        auto view = boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogView>(
            ZmlWidgetView::CreateZmlView(model, controller, nullptr));
        EXPECT_TRUE(view) << "the factory makes the customisation dialog's view";
        return view;
    }
    static boost::shared_ptr<ZmlButtonView> Tool(ZmlPanelView& dialog, int i)
    {
        return boost::dynamic_pointer_cast<ZmlButtonView>(dialog.GetSubViewWithId(CAtlString(
            ("t" + std::to_string(i)).c_str())));
    }
    static boost::shared_ptr<ZmlFlowPanelView> Row(ZmlPanelView& dialog, const wchar_t* suffix)
    {
        return boost::dynamic_pointer_cast<ZmlFlowPanelView>(dialog.GetSubViewWithId(CAtlString(L"custom") + suffix));
    }
};

TEST_F(ZmlToolbarCustomizationDialogViewTest, PaletteToolsShowTheirLabelsAndIgnoreRealClicks)
{
    const auto view = Open(CustomizationModel());
    ASSERT_TRUE(view);
    for (int i = 1; i <= 10; ++i) {
        const auto tool = Tool(*view, i);
        ASSERT_TRUE(tool) << i;
        EXPECT_EQ(tool->GetViewMode(), BUTTON_VIEW_ICON_AND_TEXT) << i;
        EXPECT_FALSE(tool->AllowClick()) << i;
    }
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
        const auto tool = Tool(*view, i), next = Tool(*view, i + 1);
        EXPECT_GE(next->GetViewY(), tool->GetViewY() + tool->GetHeight()) << "tool " << i << " and its label stay clear of the next";
        EXPECT_EQ(next->Parent(), tool->Parent()) << i;
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), kWaitMs));
    EXPECT_EQ(view->size(), QSize(int(view->GetWidth()), int(view->GetHeight())));
    EXPECT_GT(view->GetWidth(), 0);
    EXPECT_EQ(view->windowTitle(), QString("Customize Toolbar"));

    const auto tool = Tool(*view, 7);
    float x = tool->GetWidth() / 2, y = tool->GetHeight() / 2;
    tool->GetScreenCoordinates(x, y);
    ZmlQtWidget* host = dynamic_cast<ZmlQtWidget*>(view->NativeWindowPtr().get());
    ASSERT_TRUE(RunPointerSteps({{MoveTo(host->mapToGlobal(QPoint(int(x), int(y)))), nullptr},
                                 {{"click", "1"}, nullptr}}));
    QCoreApplication::processEvents();
    for (const auto& call : controller->calls)
        EXPECT_NE(CAtlString(call.trigger->GetCommand()), CAtlString(L"tool 7"));

    const std::string shot = zml_host_test::SaveScreenshot(*view, "customisation-dialog");
    ASSERT_FALSE(shot.empty());
    const QImage picture(QString::fromStdString(shot));
    for (int i = 1; i <= 10; ++i) {
        const auto image = Tool(*view, i)->GetSubViewWithId(CAtlString(("t" + std::to_string(i) + ".picture").c_str()));
        ASSERT_TRUE(image) << i;
        float left = 0, top = 0;
        image->GetScreenCoordinates(left, top);
        EXPECT_FALSE(zml_host_test::IsOneColour(picture, QRect(int(left), int(top), 24, 24)))
            << "tool " << i << " shows its picture";
    }
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, TheCustomRowTakesTheContentWidthLessBothMargins)
{
    const auto model = CustomizationModel();
    ASSERT_TRUE(model);
    auto content = boost::dynamic_pointer_cast<ZmlFlowPanelModel>(model->GetWidgetWithId(L"custom.contentpanel"));
    ASSERT_TRUE(content);
    content->SetWidth(400);
    content->SetMargin(10);
    const auto view = Open(model);
    ASSERT_TRUE(view);
    const auto customRow = Row(*view, L".custom row");
    ASSERT_TRUE(customRow);
    EXPECT_FLOAT_EQ(customRow->GetWidth(), 380);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, WithoutAContentPanelTheCustomRowTakesItsPreferredWidth)
{
    const auto model = CustomizationModel();
    ASSERT_TRUE(model);
    model->GetWidgetWithId(L"custom.contentpanel")->SetId(L"elsewhere");
    const auto view = Open(model);
    ASSERT_TRUE(view);
    const auto customRow = Row(*view, L".custom row");
    ASSERT_TRUE(customRow);
    EXPECT_FLOAT_EQ(customRow->GetWidgetModel()->GetWidth(), 0);
    EXPECT_FLOAT_EQ(customRow->GetWidth(), customRow->GetPreferredSize().Width);
    EXPECT_GT(customRow->GetWidth(), 0);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, APaletteStartingWithAPlainButtonStopsBeforeAnyLabelOrWindow)
{
    auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    palette->SetId(L"palette");
    auto plain = boost::make_shared<ZmlButtonModel>();
    plain->SetId(L"t1");
    plain->SetSize(40, 40);
    palette->AddWidget(plain);
    auto row = boost::make_shared<ZmlFlowPanelModel>();
    auto tool = boost::make_shared<ZmlButtonModel>();
    tool->SetId(L"t2");
    tool->SetSize(40, 40);
    row->AddWidget(tool);
    palette->AddWidget(row);
    auto model = boost::make_shared<ZmlToolbarCustomizationDialogModel>();
    model->SetId(L"custom");
    model->SetToolPalette(palette);

    const auto view = Open(model);
    ASSERT_TRUE(view);
    for (int i : {1, 2}) {
        ASSERT_TRUE(Tool(*view, i)) << i;
        EXPECT_EQ(Tool(*view, i)->GetViewMode(), BUTTON_VIEW_ICON) << i;
        EXPECT_TRUE(Tool(*view, i)->AllowClick()) << i;
    }
    EXPECT_FALSE(view->isVisible());
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, ASizeTheDocumentGivesMakesRoomForTheContent)
{
    const auto model = CustomizationModel();
    ASSERT_TRUE(model);
    model->SetSize(50, 30);
    const auto view = Open(model);
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(model->GetWidth(), 0);
    EXPECT_FLOAT_EQ(model->GetHeight(), 0);
    EXPECT_GT(view->GetWidth(), 50);
    EXPECT_GT(view->GetHeight(), 30);
    EXPECT_EQ(view->size(), QSize(int(view->GetWidth()), int(view->GetHeight())));
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, SettingItInvisibleBeforehandDoesNotHideTheWindow)
{
    auto view = boost::make_shared<ZmlToolbarCustomizationDialogView>();
    EXPECT_TRUE(view->GetVisible());
    view->SetVisible(false);
    EXPECT_FALSE(view->GetVisible());
    view->Initialize(CustomizationModel(), controller, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry().topLeft(), QPoint(60, 50));
}

TEST_F(ZmlToolbarCustomizationDialogViewTest, DoneClosesTheDialogAndStopsCustomising)
{
    const auto view = Open(CustomizationModel());
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), kWaitMs));
    boost::shared_ptr<ZmlWidgetView> done;
    const auto customRow = Row(*view, L".custom row");
    ASSERT_TRUE(customRow);
    for (const auto& child : *customRow->WidgetViews())
        if (dynamic_cast<ZmlButtonView*>(child.get()) && child->GetId() != CAtlString(L"mine"))
            done = child;
    ASSERT_TRUE(done);
    float x = done->GetWidth() / 2, y = done->GetHeight() / 2;
    done->GetScreenCoordinates(x, y);
    ZmlQtWidget* host = dynamic_cast<ZmlQtWidget*>(view->NativeWindowPtr().get());
    ASSERT_TRUE(RunPointerSteps({{MoveTo(host->mapToGlobal(QPoint(int(x), int(y)))), nullptr},
                                 {{"click", "1"}, [&] { return !view->isVisible(); }}}));
    EXPECT_EQ(controller->Commands(), std::vector<CAtlString>{CAtlString(L"stop customize toolbar")});
}

}  // namespace
