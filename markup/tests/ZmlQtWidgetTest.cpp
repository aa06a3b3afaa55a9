// The host widget on a private X server: repaints, the window mask, real pointer buttons and
// drops delivered as Qt events.
#include "ZmlHostTestSupport.h"

#include "ZmlButtonModel.h"
#include "ZmlCommand.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlTrigger.h"
#include "ZmlViewConstants.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <set>
#include <string>

namespace {

using zml_host_test::CountingHost;
using zml_host_test::HostRecordingView;
using zml_host_test::kWaitMs;
using zml_host_test::MoveTo;
using zml_host_test::PointerStep;
using zml_host_test::RunPointerSteps;

class ZmlQtWidgetTest : public zml_host_test::HostTest {};

struct HostCoverCase {
    RectF dirty;
    QRect repainted;
};

TEST_F(ZmlQtWidgetTest, InvalidateRepaintsTheCoveringIntegerRectangleAtOnce)
{
    const HostCoverCase cases[] = {
        {RectF(0.5f, 0.5f, 2, 2), QRect(0, 0, 3, 3)},
        {RectF(10, 10, 1, 5), QRect(10, 10, 1, 5)},
        {RectF(3.25f, 4.75f, 10.5f, 0.5f), QRect(3, 4, 11, 2)},
    };
    ZmlQtWidget host;
    const auto root = HostRoot(host, 200, 100);
    ShowAt(host, QRect(50, 50, 200, 100));
    ASSERT_FALSE(root->renders.empty()) << "the first paint reaches the root";
    for (const HostCoverCase& c : cases) {
        root->renders.clear();
        host.Invalidate(c.dirty);
        ASSERT_EQ(root->renders.size(), 1u) << "painted before Invalidate returns";
        const RectF& r = root->renders[0];
        EXPECT_EQ(QRect(int(r.X), int(r.Y), int(r.Width), int(r.Height)), c.repainted)
            << c.dirty.X << "," << c.dirty.Y << " " << c.dirty.Width << "x" << c.dirty.Height;
    }
}

TEST_F(ZmlQtWidgetTest, WithoutARootNothingIsPaintedOrMasked)
{
    ZmlQtWidget host;
    ShowAt(host, QRect(50, 50, 80, 40));
    host.EnableMasking(true);
    host.UpdateMask();
    host.Invalidate(RectF(0, 0, 10, 10));
    EXPECT_TRUE(host.MaskImage().isNull());
    EXPECT_TRUE(host.mask().isEmpty());
    EXPECT_TRUE(host.IsMaskDirty()) << "the dirty mask waits for a root";
}

TEST_F(ZmlQtWidgetTest, ARootOutlivingItsHostLosesItsParentAndAReplacedRootIsReleased)
{
    boost::shared_ptr<HostRecordingView> first, second;
    {
        ZmlQtWidget host;
        first = HostRoot(host, 40, 40);
        second = HostRoot(host, 50, 50);
        EXPECT_EQ(host.GetRootView(), second);
        EXPECT_EQ(first.use_count(), 1) << "the host let the first root go";
        EXPECT_EQ(second->Parent(), &host);
    }
    EXPECT_FALSE(second->Parent());
    second->InvalidateWidget();
}

TEST_F(ZmlQtWidgetTest, MaskingTurnedOnTwiceDirtiesOnceAndOffKeepsTheShape)
{
    ZmlQtWidget host;
    HostRoot(host, 60, 30);
    EXPECT_FALSE(host.IsMaskingEnabled());
    EXPECT_FALSE(host.IsMaskDirty());
    host.EnableMasking(true);
    EXPECT_TRUE(host.IsMaskDirty());
    host.UpdateMask();
    EXPECT_FALSE(host.IsMaskDirty());
    host.EnableMasking(true);
    EXPECT_FALSE(host.IsMaskDirty()) << "already on";
    const QRegion shape = host.mask();
    EXPECT_FALSE(shape.isEmpty());
    host.EnableMasking(false);
    EXPECT_EQ(host.mask(), shape);
    EXPECT_FALSE(host.IsMaskingEnabled());
}

TEST_F(ZmlQtWidgetTest, EachResizeWhileMaskingRecomputesTheMaskOnceAfterItsPaint)
{
    ZmlQtWidget host;
    const auto root = HostRoot(host, 100, 60);
    ShowAt(host, QRect(50, 50, 100, 60));
    EXPECT_FLOAT_EQ(root->GetWidth(), 100);

    host.resize(120, 70);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return root->GetWidth() == 120; }, kWaitMs));
    EXPECT_FLOAT_EQ(root->GetHeight(), 70) << "the root takes the new size";
    EXPECT_TRUE(host.MaskImage().isNull()) << "masking off: no mask";
    EXPECT_FALSE(host.IsMaskDirty());

    host.EnableMasking(true);
    host.UpdateMask();
    qint64 key = host.MaskImage().cacheKey();
    host.resize(140, 80);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return host.MaskImage().cacheKey() != key; }, kWaitMs));
    EXPECT_FALSE(host.IsMaskDirty());
    EXPECT_EQ(host.MaskImage().size(), QSize(140, 80));
    key = host.MaskImage().cacheKey();
    host.Invalidate(RectF(0, 0, 20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.MaskImage().cacheKey(), key) << "a paint with a clean mask leaves it";
}

TEST_F(ZmlQtWidgetTest, TheMaskTakesTheRootSizeCutTowardZero)
{
    ZmlQtWidget host;
    HostRoot(host, 120.7f, 40.2f);
    host.UpdateMask();
    EXPECT_EQ(host.MaskImage().size(), QSize(120, 40));
    EXPECT_EQ(host.mask().boundingRect(), QRect(0, 0, 120, 40)) << "the opaque root keeps every pixel";
}

TEST_F(ZmlQtWidgetTest, ARootOfNoAreaLeavesNoMaskImage)
{
    ZmlQtWidget host;
    host.EnableMasking(true);
    HostRoot(host, 0.5f, 36);
    host.UpdateMask();
    EXPECT_TRUE(host.MaskImage().isNull());
    EXPECT_FALSE(host.IsMaskDirty());
}

TEST_F(ZmlQtWidgetTest, TheRoundCornersOfAFloatingPanelAreCutOutOfTheWindow)
{
    ZmlQtWidget host;
    auto model = zml_view_test::PanelModel(L"panel", 0, 0, 80, 200);
    model->SetStyle(L"emberon.floating.toolbar");
    auto panel = boost::make_shared<ZmlPanelView>();
    panel->Initialize(model, controller, &host);
    host.Initialize(panel);
    host.UpdateMask();
    const QRegion shape = host.mask();
    EXPECT_TRUE(shape.contains(QPoint(40, 100))) << "the middle stays";
    EXPECT_TRUE(shape.contains(QPoint(10, 100)));
    EXPECT_FALSE(shape.contains(QPoint(79, 0))) << "top corner of the round side";
    EXPECT_FALSE(shape.contains(QPoint(79, 199))) << "bottom corner of the round side";
}

struct HostClickCase {
    const char* xdotoolButton;
    ZML_MOUSE_BUTTON expected;
};

TEST_F(ZmlQtWidgetTest, PressAndReleaseGiveTheButtonThatCausedThem)
{
    const HostClickCase cases[] = {
        {"1", ZML_MOUSE_BUTTON_LEFT},
        {"2", ZML_MOUSE_BUTTON_MIDDLE},
        {"3", ZML_MOUSE_BUTTON_RIGHT},
    };
    ZmlQtWidget host;
    const auto root = HostRoot(host, 200, 100);
    ShowAt(host, QRect(100, 100, 200, 100));
    for (const HostClickCase& c : cases) {
        root->mice.clear();
        ASSERT_TRUE(RunPointerSteps({{MoveTo(host.mapToGlobal(QPoint(30, 40))), nullptr},
                                     {{"click", c.xdotoolButton}, [&] { return root->mice.size() >= 2; }}}));
        std::vector<HostRecordingView::Mouse> presses;
        for (const auto& m : root->mice)
            if (m.kind != "move")
                presses.push_back(m);
        ASSERT_EQ(presses.size(), 2u) << "button " << c.xdotoolButton;
        EXPECT_EQ(presses[0].kind, "down");
        EXPECT_EQ(presses[1].kind, "up");
        EXPECT_EQ(presses[0].button, c.expected) << "button " << c.xdotoolButton;
        EXPECT_EQ(presses[1].button, c.expected) << "button " << c.xdotoolButton;
        EXPECT_FLOAT_EQ(presses[0].x, 30);
        EXPECT_FLOAT_EQ(presses[0].y, 40);
    }
}

struct HostHeldCase {
    std::vector<std::string> held;
    ZML_MOUSE_BUTTON expected;
};

TEST_F(ZmlQtWidgetTest, AMoveGivesTheOneButtonHeldOrNone)
{
    const HostHeldCase cases[] = {
        {{}, ZML_MOUSE_BUTTON_NONE},
        {{"1"}, ZML_MOUSE_BUTTON_LEFT},
        {{"2"}, ZML_MOUSE_BUTTON_MIDDLE},
        {{"3"}, ZML_MOUSE_BUTTON_RIGHT},
        {{"1", "3"}, ZML_MOUSE_BUTTON_NONE},
    };
    ZmlQtWidget host;
    const auto root = HostRoot(host, 200, 100);
    ShowAt(host, QRect(100, 100, 200, 100));
    for (const HostHeldCase& c : cases) {
        std::vector<PointerStep> steps{{MoveTo(host.mapToGlobal(QPoint(20, 20))), nullptr}};
        for (const std::string& button : c.held)
            steps.push_back({{"mousedown", button}, nullptr});
        steps.push_back({MoveTo(host.mapToGlobal(QPoint(150, 70))), [&] {
                             return !root->mice.empty() && root->mice.back().kind == "move" &&
                                    root->mice.back().x == 150;
                         }});
        for (const std::string& button : c.held)
            steps.push_back({{"mouseup", button}, nullptr});
        root->mice.clear();
        ASSERT_TRUE(RunPointerSteps(steps)) << c.held.size() << " held";
        const auto last = std::find_if(root->mice.rbegin(), root->mice.rend(),
                                       [](const HostRecordingView::Mouse& m) { return m.kind == "move" && m.x == 150; });
        ASSERT_NE(last, root->mice.rend());
        EXPECT_EQ(last->button, c.expected) << c.held.size() << " held, first " << (c.held.empty() ? "-" : c.held[0]);
    }
}

// Data as a drag of another client might carry it.
std::unique_ptr<QMimeData> HostDropData(const char* format, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    if (std::string(format) == "text/plain")
        data->setText(QString::fromUtf8(bytes));
    else
        data->setData(format, bytes);
    return data;
}

QByteArray HostNested(int depth)
{
    QByteArray markup;
    for (int i = 0; i < depth; ++i)
        markup += "<Panel id=\"p\">";
    for (int i = 0; i < depth; ++i)
        markup += "</Panel>";
    return markup;
}

struct HostRefusedCase {
    const char* what;
    const char* format;
    QByteArray bytes;
};

TEST_F(ZmlQtWidgetTest, DropsThatMakeNoModelAreRefusedWithoutRootCalls)
{
    const QByteArray button = "<Button id=\"b\" label=\"";
    const HostRefusedCase cases[] = {
        {"plain text", "text/plain", "<Button id=\"b\"/>"},
        {"markup that does not parse", "xml/ZENTA-ZML", "<Button id=\"b\""},
        {"text without an element", "xml/ZENTA-ZML", "just words"},
        {"over the size cap", "xml/ZENTA-ZML", button + QByteArray(1 << 20, 'x') + "\"/>"},
        {"nested too deep", "xml/ZENTA-ZML", HostNested(65)},
    };
    ZmlQtWidget host;
    const auto root = HostRoot(host, 200, 100);
    ShowAt(host, QRect(100, 100, 200, 100));
    for (const HostRefusedCase& c : cases) {
        const auto data = HostDropData(c.format, c.bytes);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &enter);
        EXPECT_FALSE(enter.isAccepted()) << c.what;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &drop);
        EXPECT_FALSE(drop.isAccepted()) << c.what;
        EXPECT_TRUE(root->calls.empty()) << c.what;
    }
}

TEST_F(ZmlQtWidgetTest, AnAcceptedDropCopiesThenDropsOnceAndFinishesOnce)
{
    ZmlQtWidget host;
    const auto root = HostRoot(host, 200, 100);
    ShowAt(host, QRect(100, 100, 200, 100));
    const auto data = HostDropData("xml/ZENTA-ZML", HostNested(64));
    QDragEnterEvent enter(QPoint(12, 34), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::ShiftModifier);
    QCoreApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "64 levels are within bounds";
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    ASSERT_TRUE(root->entered);
    QDragMoveEvent move(QPoint(20, 30), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &move);
    QDropEvent drop(QPointF(20, 30), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(root->calls, (std::vector<std::string>{"enter", "move", "drop", "finish"}));
    ASSERT_TRUE(root->dropped);
    EXPECT_EQ(CAtlString(root->dropped->GetXmlElementName()), CAtlString(L"Panel"));
}

TEST_F(ZmlQtWidgetTest, ADropTriggerFromAViewThatIsNoToolbarChangesNothing)
{
    ZmlQtWidget host;
    auto window = zml_view_test::PanelModel(L"w", 0, 0, 200, 100);
    window->AddWidget(zml_view_test::PanelModel(L"inner", 0, 0, 50, 50));
    auto panel = boost::make_shared<ZmlPanelView>();
    panel->Initialize(window, controller, &host);
    host.Initialize(panel);
    const auto inner = panel->GetSubViewWithId(L"inner");
    ASSERT_TRUE(inner);
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetType(TRIGGER_DND_DROP);
    const auto tool = ZmlObjectModel::CreateZmlObject(CAtlStringA("<Button id=\"new\"/>"));
    host.OnInternalTrigger(inner.get(), trigger, boost::make_shared<ZmlDndDropEvent>(5.0f, 5.0f, tool));
    host.OnInternalTrigger(inner.get(), boost::shared_ptr<ZmlTrigger>(), NULL_ZmlEventPtr);
    host.OnInternalTrigger(nullptr, trigger, NULL_ZmlEventPtr);
    EXPECT_EQ(panel->WidgetViews()->size(), 1u);
    EXPECT_EQ(window->Widgets()->size(), 1u);
    EXPECT_FALSE(panel->GetSubViewWithId(L"new"));
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(ZmlQtWidgetTest, ADragStartedByAViewOffersItsMarkupAsTextAndAsMarkup)
{
    ZmlQtWidget source;
    auto model = boost::make_shared<ZmlButtonModel>();
    model->SetId(L"tool");
    model->SetSize(100, 100);
    model->AddTrigger(TRIGGER_MOUSE_DRAG, IZmlNativeWindow::NATIVEWND_ID_STRING, ZmlCommand::csStartDnd);
    auto root = boost::make_shared<ZmlWidgetView>();
    root->Initialize(model, controller, &source);
    source.Initialize(root);
    CountingHost target;
    const auto targetRoot = HostRoot(target, 150, 100);
    ShowAt(source, QRect(50, 50, 100, 100));
    ShowAt(target, QRect(300, 50, 150, 100));

    ASSERT_TRUE(RunPointerSteps({
        {MoveTo(source.mapToGlobal(QPoint(40, 40))), nullptr},
        {{"mousedown", "1"}, nullptr},
        {MoveTo(source.mapToGlobal(QPoint(48, 46))), [&] { return source.findChild<QDrag*>() != nullptr; }},
        {MoveTo(target.mapToGlobal(QPoint(60, 50))), [&] { return target.moves > 0; }},
        {MoveTo(target.mapToGlobal(QPoint(70, 50))), [&] { return target.moves > 1; }},
        {{"mouseup", "1"}, [&] { return target.drops > 0; }},
    }));
    const QByteArray markup = model->GetXmlElementString().GetString();
    EXPECT_EQ(target.droppedMarkup, markup);
    EXPECT_EQ(target.droppedText, QString::fromUtf8(markup));
    EXPECT_EQ(targetRoot->calls.back(), "finish");
    ASSERT_TRUE(targetRoot->dropped);
    EXPECT_EQ(CAtlString(boost::dynamic_pointer_cast<ZmlWidgetModel>(targetRoot->dropped)->GetId()), CAtlString(L"tool"));
}

TEST_F(ZmlQtWidgetTest, AFloatingToolbarDocumentShowsInAHostAndIsKeptAsAPicture)
{
    const std::string path = zml_host_test::ShowMarkupAndSaveScreenshot(
        "<Window id=\"w\" fWidth=\"64\" fHeight=\"220\">"
        "<Toolbar id=\"tb\" direction=\"down\" fWidth=\"64\" fHeight=\"220\" fMargin=\"8\" fSpacing=\"6\""
        " style=\"emberon.floating.toolbar\">"
        "<Button id=\"grip\" fWidth=\"48\" fHeight=\"24\" style=\"emberon.btn.grip\"/>"
        "<Button id=\"pen\" label=\"Pen\" fWidth=\"48\" fHeight=\"48\" style=\"emberon.scratchpad.toolbar\">"
        "<Image id=\"pen.picture\" source=\"#Icons/Pen\" fX=\"12\" fY=\"12\" fWidth=\"24\" fHeight=\"24\"/></Button>"
        "<Separator id=\"s\" fWidth=\"48\" fHeight=\"4\"/>"
        "<Button id=\"eraser\" label=\"Eraser\" fWidth=\"48\" fHeight=\"48\" style=\"emberon.scratchpad.toolbar\">"
        "<Image id=\"eraser.picture\" source=\"#Icons/Eraser\" fX=\"12\" fY=\"12\" fWidth=\"24\" fHeight=\"24\"/>"
        "</Button>"
        "<Button id=\"collapse\" fWidth=\"48\" fHeight=\"24\" style=\"emberon.btn.collapse\"/>"
        "</Toolbar></Window>",
        "floating-toolbar", controller);
    ASSERT_FALSE(path.empty());
    const QImage picture(QString::fromStdString(path));
    ASSERT_EQ(picture.size(), QSize(64, 220));
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 2u) << "the toolbar is drawn, not one flat colour";
}

}  // namespace
