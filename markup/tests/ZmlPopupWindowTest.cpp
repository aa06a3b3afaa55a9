// Popup windows and dialog views as real windows on a private X server.
#include "ZmlHostTestSupport.h"

#include "ZmlCommand.h"
#include "ZmlDialogModel.h"
#include "ZmlDialogView.h"
#include "ZmlPopupWindow.h"
#include "ZmlToolbarCustomizationDialogView.h"
#include "ZmlTrigger.h"
#include "ZmlViewConstants.h"

#include <QLayout>

namespace {

using zml_host_test::kWaitMs;

class ZmlPopupWindowTest : public zml_host_test::HostTest {};

boost::shared_ptr<ZmlWindowModel> PopupModelAt(float x, float y)
{
    auto model = boost::make_shared<ZmlWindowModel>();
    model->SetX(x);
    model->SetY(y);
    return model;
}

ZmlQtWidget* PopupHost(ZmlPopupWindow& popup)
{
    return dynamic_cast<ZmlQtWidget*>(popup.NativeWindowPtr().get());
}

TEST_F(ZmlPopupWindowTest, AWindowFromAModelHoldsItsHostEdgeToEdgeAtTheCutPosition)
{
    ZmlPopupWindow popup;
    ASSERT_TRUE(popup.NativeWindowPtr());
    EXPECT_FALSE(PopupHost(popup)->parentWidget()) << "the host waits without a parent";
    popup.CreateZmlWindowFromModel(boost::shared_ptr<ZmlWindowModel>(), 10, 10);
    EXPECT_FALSE(popup.layout()) << "an empty model does nothing";

    const auto model = PopupModelAt(100.9f, 100.2f);
    model->SetLabel(L"Tools");
    popup.CreateZmlWindowFromModel(model, 250.6f, 80.99f);
    EXPECT_EQ(popup.geometry(), QRect(100, 100, 250, 80));
    EXPECT_EQ(popup.windowTitle(), QString("Tools")) << "the label as it is";
    ASSERT_TRUE(popup.layout());
    EXPECT_EQ(popup.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(popup.layout()->spacing(), 0);
    EXPECT_EQ(PopupHost(popup)->parentWidget(), &popup);
    popup.ZmlShowWindow(250.6f, 80.99f, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, kWaitMs));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return PopupHost(popup)->geometry() == QRect(0, 0, 250, 80); }, kWaitMs))
        << "the host fills the window";

    popup.CreateZmlWindow(-5.7f, 3.9f, 60.5f, 40.2f);
    EXPECT_EQ(popup.layout()->count(), 1) << "the host is laid in once";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return popup.geometry() == QRect(-5, 3, 60, 40); }, kWaitMs));
    EXPECT_EQ(CAtlString(popup.GetTranslatedTitle(L"Title")), CAtlString(L"Title"));
}

TEST_F(ZmlPopupWindowTest, ShowingAtZeroByZeroHidesAndAnyOtherSizeShows)
{
    ZmlPopupWindow popup;
    popup.CreateZmlWindow(50, 60, 100, 40);
    popup.ZmlShowWindow(120.8f, 30.3f, false);
    EXPECT_TRUE(popup.isVisible()) << "the flag has no effect";
    EXPECT_EQ(popup.size(), QSize(120, 30));
    popup.ZmlShowWindow(0, 0, true);
    EXPECT_FALSE(popup.isVisible());
    popup.ZmlShowWindow(0, 20, false);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.size(), QSize(0, 20));
    EXPECT_EQ(popup.geometry().topLeft(), QPoint(50, 60)) << "the position stays";
}

TEST_F(ZmlPopupWindowTest, MovingKeepsTheSizeAndAClosedWindowShowsAgain)
{
    ZmlPopupWindow popup;
    popup.CreateZmlWindow(50, 60, 100, 40);
    popup.ZmlShowWindow(100, 40, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, kWaitMs));
    popup.SetWindowPosition(-20.5f, 7.9f);
    EXPECT_EQ(popup.pos(), QPoint(-20, 7));
    EXPECT_EQ(popup.size(), QSize(100, 40));
    popup.ZmlCloseWindow();
    EXPECT_FALSE(popup.isVisible());
    popup.ZmlShowWindow(100, 40, true);
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(ZmlPopupWindowTest, AHostSharedElsewhereOutlivesItsPopupWithoutAParent)
{
    boost::shared_ptr<IZmlNativeWindow> kept;
    {
        ZmlPopupWindow popup;
        popup.CreateZmlWindow(10, 10, 80, 30);
        popup.ZmlShowWindow(80, 30, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, kWaitMs));
        kept = popup.NativeWindowPtr();
    }
    ZmlQtWidget* host = dynamic_cast<ZmlQtWidget*>(kept.get());
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->parentWidget());
    EXPECT_FALSE(host->isVisible());
    kept.reset();
}

// A controller whose texts are marked, and that notes whether the dialog still showed when a
// trigger came.
class DialogController : public RecordingController {
public:
    CAtlString GetStringForAlias(const CAtlString& alias) override { return CAtlString(L"text of ") + alias; }
    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override
    {
        shownAtTrigger.push_back(dialog && dialog->isVisible());
        RecordingController::OnTrigger(sender, trigger, event);
    }
    ZmlDialogView* dialog = nullptr;
    std::vector<bool> shownAtTrigger;
};

boost::shared_ptr<ZmlDialogModel> DialogModel()
{
    const auto model = boost::dynamic_pointer_cast<ZmlDialogModel>(ZmlObjectModel::CreateZmlObject(CAtlStringA(
        "<Dialog id=\"dlg\" label=\"Customize\" fX=\"120.6\" fY=\"80.2\" fWidth=\"240\" fHeight=\"90\">"
        "<Panel id=\"first\" fWidth=\"240\" fHeight=\"90\" style=\"flat\"/><Panel id=\"second\"/></Dialog>")));
    EXPECT_TRUE(model);
    return model;
}

boost::shared_ptr<ZmlTrigger> DialogCommand(const wchar_t* command)
{
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetType(TRIGGER_BUTTON_CLICK);
    trigger->SetTarget(L"dlg");
    trigger->SetCommand(command);
    return trigger;
}

TEST_F(ZmlPopupWindowTest, ADialogHostsItsFirstChildInItsOwnWindow)
{
    auto dialogController = boost::make_shared<DialogController>();
    const auto view = boost::dynamic_pointer_cast<ZmlDialogView>(
        ZmlWidgetView::CreateZmlView(DialogModel(), dialogController, nullptr));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Parent(), view->NativeWindowPtr().get()) << "the popup's host is the parent";
    ASSERT_EQ(view->WidgetViews()->size(), 2u);
    ZmlQtWidget* host = dynamic_cast<ZmlQtWidget*>(view->NativeWindowPtr().get());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetRootView(), view->WidgetViews()->front());
    EXPECT_EQ(view->geometry(), QRect(120, 80, 240, 90));
    EXPECT_FALSE(view->isVisible()) << "creating the window does not show it";
    EXPECT_EQ(view->windowTitle(), QString("text of Customize")) << "the window's title is the controller's text";
    EXPECT_EQ(CAtlString(view->GetTranslatedTitle(L"Customize")), CAtlString(L"text of Customize"));
    ZmlPopupWindow& popup = *view;
    EXPECT_EQ(CAtlString(popup.GetTranslatedTitle(L"Customize")), CAtlString(L"text of Customize"));
}

TEST_F(ZmlPopupWindowTest, CloseStopsCustomisingOnceBeforeTheWindowClosesAndDoneIsIgnored)
{
    auto dialogController = boost::make_shared<DialogController>();
    auto view = boost::make_shared<ZmlDialogView>();
    dialogController->dialog = view.get();
    view->Initialize(DialogModel(), dialogController, nullptr);
    view->ZmlShowWindow(240, 90, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), kWaitMs));

    view->WidgetViews()->back()->PassTrigger(view.get(), DialogCommand(L"Done"), NULL_ZmlEventPtr);
    view->OnInternalTrigger(view.get(), boost::shared_ptr<ZmlTrigger>(), NULL_ZmlEventPtr);
    EXPECT_TRUE(dialogController->calls.empty());
    EXPECT_TRUE(view->isVisible());

    view->WidgetViews()->back()->PassTrigger(view.get(), DialogCommand(ZmlCommand::csDialogClose), NULL_ZmlEventPtr);
    ASSERT_EQ(dialogController->calls.size(), 1u);
    EXPECT_EQ(CAtlString(dialogController->calls[0].trigger->GetCommand()), CAtlString(L"stop customize toolbar"));
    EXPECT_EQ(dialogController->calls[0].sender, view.get());
    EXPECT_FALSE(dialogController->calls[0].event);
    EXPECT_EQ(dialogController->shownAtTrigger, std::vector<bool>{true});
    EXPECT_FALSE(view->isVisible());
}

TEST_F(ZmlPopupWindowTest, ADialogWithoutAControllerHasNoChildrenAndCloseOnlyCloses)
{
    auto view = boost::make_shared<ZmlDialogView>();
    view->Initialize(DialogModel(), boost::shared_ptr<ZmlController>(), nullptr);
    EXPECT_TRUE(view->WidgetViews()->empty());
    EXPECT_FALSE(dynamic_cast<ZmlQtWidget*>(view->NativeWindowPtr().get())->GetRootView());
    EXPECT_EQ(view->geometry(), QRect(120, 80, 0, 0)) << "the window is made at the dialog's (empty) size";
    EXPECT_EQ(CAtlString(view->GetTranslatedTitle(L"Customize")), CAtlString(L"Customize"));
    EXPECT_EQ(view->windowTitle(), QString("Customize"));
    view->ZmlShowWindow(100, 50, true);
    view->OnInternalTrigger(view.get(), DialogCommand(ZmlCommand::csDialogClose), NULL_ZmlEventPtr);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(ZmlPopupWindowTest, DestroyingAShownDialogFreesItsTreeOnce)
{
    auto dialogController = boost::make_shared<DialogController>();
    boost::shared_ptr<ZmlWidgetView> view = ZmlWidgetView::CreateZmlView(DialogModel(), dialogController, nullptr);
    ZmlDialogView* dialog = dynamic_cast<ZmlDialogView*>(view.get());
    ASSERT_TRUE(dialog);
    dialog->ZmlShowWindow(240, 90, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kWaitMs));
    const boost::shared_ptr<ZmlWidgetView> first = dialog->WidgetViews()->front();
    const boost::shared_ptr<IZmlNativeWindow> host = dialog->NativeWindowPtr();
    view.reset();
    EXPECT_FALSE(first->Parent()) << "the first child outlives the dialog without a parent";
    ASSERT_TRUE(dynamic_cast<ZmlQtWidget*>(host.get()));
    EXPECT_FALSE(dynamic_cast<ZmlQtWidget*>(host.get())->parentWidget());
    first->InvalidateWidget();
    QCoreApplication::processEvents();
}

struct DialogFactoryCase {
    const char* markup;
    const char* expected;
};

TEST_F(ZmlPopupWindowTest, TheFactoryMakesTheViewOfEachWindowKind)
{
    const DialogFactoryCase cases[] = {
        {"<ToolbarCustomizationDialog id=\"c\"><ToolPalettePanel/></ToolbarCustomizationDialog>", "customisation"},
        {"<Dialog id=\"d\"/>", "dialog"},
        {"<Window id=\"w\"/>", "panel"},
    };
    for (const DialogFactoryCase& c : cases) {
        const auto model = boost::dynamic_pointer_cast<ZmlWidgetModel>(ZmlObjectModel::CreateZmlObject(CAtlStringA(c.markup)));
        ASSERT_TRUE(model) << c.markup;
        const auto view = ZmlWidgetView::CreateZmlView(model, controller, nullptr);
        ASSERT_TRUE(view) << c.markup;
        const char* made = dynamic_cast<ZmlToolbarCustomizationDialogView*>(view.get()) ? "customisation"
                           : dynamic_cast<ZmlDialogView*>(view.get())                     ? "dialog"
                           : dynamic_cast<ZmlPanelView*>(view.get())                      ? "panel"
                                                                                          : "other";
        EXPECT_STREQ(made, c.expected) << c.markup;
        EXPECT_EQ(view->GetWidgetModel(), model) << c.markup;
    }
}

}  // namespace
