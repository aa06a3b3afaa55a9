// The plug-in host container with the test plug-in under Xvfb: the hook-up into a host view,
// sizes, the still picture and back, pause and move, a container never hooked up, and the
// binding with and without a plug-in. Each case runs alone in a process of its own.
#include "PluginHostTestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "CFakeFlashContainer.h"
#include "CNSPluginHostFlashContainer.h"
#include "FlashContainerBinding.h"
#include "FlashTestSupport.h"
#include "IAppWindowInformation.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "TestOutput.h"

namespace plugin_container_test {
// The plug-in host, GTK and the Qt platform are set up once per process.
RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(PluginContainer, PluginContainerWithoutPlugin, PluginContainerWithoutApplication);

using flash_test_support::FlashRef;
using flash_test_support::SwfBytes;

// A shown host view; document points are shifted by (5, 5) into it.
class HostView : public IAppWindowInformation {
public:
    HostView()
    {
        widget.resize(400, 300);
        widget.setStyleSheet("background: white");
        widget.show();
    }
    QWidget* GetHostWidget() override { return &widget; }
    PointF ConvertDocPointToWidgetPoint(PointF p) override { return PointF(p.X + 5, p.Y + 5); }

    QWidget widget;
};

// A host view that shows the document at twice its size.
class ZoomedHostView : public HostView {
public:
    PointF ConvertDocPointToWidgetPoint(PointF p) override { return PointF(p.X * 2, p.Y * 2); }
};

QRgb PixelOf(const QPixmap& picture, int x, int y)
{
    return picture.toImage().pixel(x, y) & 0xFFFFFF;
}

class PluginContainer : public zbtest::PluginHostWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::PluginHostWindowTest::SetUp());
        zbtest::WritePluginTestFile(m_movie, SwfBytes(100, 50, 0x102030));
        m_record->windowColour = 0x00C03060;
        view = std::make_unique<HostView>();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
                [&] { return view->widget.windowHandle() && view->widget.windowHandle()->isExposed(); }, 5000));
    }
    void TearDown() override
    {
        container.reset();
        view.reset();
        zbtest::PluginHostWindowTest::TearDown();
    }

    // A container hooked up at document rectangle (10, 20, 100, 50), with the plug-in's window
    // shown in its colour.
    void HookUp()
    {
        container = std::make_unique<CNSPluginHostFlashContainer>(annotation.a);
        CSize size(0, 0);
        ASSERT_EQ(1, container->HookupFlashControl(CZentaFilePath(CAtlString(m_movie)), size, view.get(),
                                                   RectF(10, 20, 100, 50)));
        EXPECT_EQ(100, size.cx);
        EXPECT_EQ(50, size.cy);
        ASSERT_TRUE(container->GetEmbeddingWidget());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return LivePixel(50, 25) == 0xC03060; }, 5000))
                << std::hex << LivePixel(50, 25);
    }
    // Read from the player's own window: a window made for the container (its winId) would cover
    // the player.
    long LivePixel(int x, int y) const
    {
        return zbtest::WindowPixel(container->GetHostWindow()->getContainerWindowPointer(), x, y);
    }
    // The container's picture drawn into a white canvas at (0, 0, width, height).
    QImage Drawn(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        container->DrawBitmapIntoGraphics(ctx, RectF(0, 0, float(width), float(height)), RectF(), 255, false);
        return image;
    }

    std::unique_ptr<HostView> view;
    FlashRef annotation;
    std::unique_ptr<CNSPluginHostFlashContainer> container;
};

TEST_F(PluginContainer, HookUpEmbedsThePlayerOverTheAnnotationAndStreamsTheMovie)
{
    HookUp();
    QWidget* embedded = container->GetEmbeddingWidget();
    EXPECT_EQ(&view->widget, embedded->parentWidget());
    EXPECT_EQ(QRect(15, 25, 100, 50), embedded->geometry());
    EXPECT_TRUE(embedded->isVisible());
    ASSERT_EQ(1u, m_record->news.size());
    ASSERT_FALSE(m_record->windows.empty());
    EXPECT_EQ(15, m_record->windows[0].x);
    EXPECT_EQ(100u, m_record->windows[0].width);
    ASSERT_EQ(1u, m_record->streams.size()) << "the movie";
    EXPECT_EQ(m_movie.toStdString(), m_record->streams[0].url);
    EXPECT_EQ(0x102030u, container->GetBackgroundColour());
    EXPECT_EQ(0x102030u, container->GetTransparentColour());
    EXPECT_TRUE(container->IsFlashInstalled(9));
    EXPECT_TRUE(container->IsFlashInstalled(1000)) << "the version is not looked at";

    const QPixmap shot = view->widget.screen()->grabWindow(view->widget.winId());
    EXPECT_TRUE(shot.save(QString::fromStdString(zbtest::TestOutputFolder() + "/embedded-player.png")));
    EXPECT_EQ(0xC03060u, PixelOf(shot, 60, 45)) << "the player sits over the annotation";
    EXPECT_EQ(0xFFFFFFu, PixelOf(shot, 200, 200));
}

TEST_F(PluginContainer, ResizingToTheSameSizeSetsThePluginWindowOnce)
{
    HookUp();
    const size_t before = m_record->windows.size();
    container->ResizeInternalFlashControlToScreenPixels(CSize(120, 60));
    container->ResizeInternalFlashControlToScreenPixels(CSize(120, 60));
    ASSERT_EQ(before + 1, m_record->windows.size());
    EXPECT_EQ(0, m_record->windows.back().x);
    EXPECT_EQ(120u, m_record->windows.back().width);
    EXPECT_EQ(60u, m_record->windows.back().height);
    EXPECT_EQ(QSize(120, 60), container->GetEmbeddingWidget()->size());
}

TEST_F(PluginContainer, StillPictureIsAZoomedGrabInThePlayersColourUntilLiveAgain)
{
    HookUp();
    container->DisplayBitmap(2.0f, true);
    EXPECT_EQ(200u, m_record->windows.back().width) << "resized before the grab";
    EXPECT_EQ(100u, m_record->windows.back().height);
    EXPECT_FALSE(container->GetEmbeddingWidget()->isVisible());
    const SDBitmapPtr grabbed = container->GetStillPicture();
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(200u, grabbed->GetWidth()) << "the grab has the zoomed size";
    EXPECT_EQ(100u, grabbed->GetHeight());
    const QImage still = Drawn(200, 100);
    EXPECT_EQ(0xC03060u, still.pixel(20, 20) & 0xFFFFFF) << "the snapshot in the player's colour";
    EXPECT_FALSE(container->GetEmbeddingWidget()->isVisible()) << "drawing the still picture keeps it hidden";

    container->HideBitmap();
    EXPECT_TRUE(container->GetEmbeddingWidget()->isVisible());
    const QImage live = Drawn(200, 100);
    EXPECT_EQ(0xFFFFFFu, live.pixel(20, 20) & 0xFFFFFF) << "the live player is never drawn into the context";
    EXPECT_EQ(QPoint(5, 5), container->GetEmbeddingWidget()->pos()) << "it is moved to the destination";
}

TEST_F(PluginContainer, PauseHidesResumeShowsAndMovesFollowTheAnnotation)
{
    HookUp();
    QWidget* embedded = container->GetEmbeddingWidget();
    container->PauseFlashControl();
    EXPECT_FALSE(embedded->isVisible());
    const SDBitmapPtr hidden = container->GetFlashSnapshotAsSDBitmapPtr(false);
    EXPECT_TRUE(hidden) << "the last grab stands in";
    container->ResumeFlashControl();
    EXPECT_TRUE(embedded->isVisible());
    container->RespondToMove(RectF(30, 40, 100, 50));
    EXPECT_EQ(QPoint(35, 45), embedded->pos());
    const SDBitmapPtr live = container->GetFlashSnapshotAsSDBitmapPtr(false);
    ASSERT_TRUE(live);
    EXPECT_EQ(100u, live->GetWidth());
    Color colour;
    ASSERT_EQ(S_OK, live->GetPixel(50, 25, &colour));
    EXPECT_EQ(0xFFC03060u, colour.GetValue());
    // The grabs gave the container no window of its own, which would cover the player.
    EXPECT_EQ(0u, embedded->internalWinId());
    const QPixmap shot = view->widget.screen()->grabWindow(view->widget.winId());
    EXPECT_EQ(0xC03060u, PixelOf(shot, 35 + 50, 45 + 25)) << "the player still shows after the grabs";
}

TEST_F(PluginContainer, FixedAnswersAndSilentNotices)
{
    HookUp();
    const size_t windows = m_record->windows.size();
    for (HRESULT answer : {container->Play(), container->Rewind(), container->StepForward(), container->StepBack(),
                           container->Loop(), container->ShowFlashMenu()})
        EXPECT_EQ(E_FAIL, answer);
    EXPECT_EQ(S_OK, container->Stop());
    EXPECT_EQ(S_OK, container->SetVariable(annotation->GetEnhancedFlashID(), L"a", L"b"));
    EXPECT_EQ(1, container->UnhookFlashControl());
    EXPECT_FALSE(container->IsPlaying());
    EXPECT_FALSE(container->IsPixelTransparent(PointF(1, 1)));
    EXPECT_TRUE(container->GetEmbeddingWidget()->isVisible()) << "unhooking does nothing";
    EXPECT_EQ(windows, m_record->windows.size());
}

TEST_F(PluginContainer, NeverHookedGivesBackItsUseAndTouchesNoWindow)
{
    const std::vector<unsigned long> before = zbtest::ChildWindowsOf(view->widget.winId());
    {
        CNSPluginHostFlashContainer never(annotation.a);
        EXPECT_TRUE(never.IsFlashInstalled(9));
        EXPECT_FALSE(never.GetFlashSnapshotAsSDBitmapPtr(false));
        never.DisplayBitmap(2.0f, true);
        never.PauseFlashControl();
        never.ResizeInternalFlashControlToScreenPixels(CSize(10, 10));
    }
    EXPECT_TRUE(m_record->news.empty());
    EXPECT_TRUE(m_record->windows.empty());
    EXPECT_EQ(1, m_record->Count("NP_Shutdown")) << "the only use was given back";
    EXPECT_EQ(before, zbtest::ChildWindowsOf(view->widget.winId()));
}

TEST_F(PluginContainer, AHostViewClosedFirstLeavesTheContainerWithoutALiveWindow)
{
    HookUp();
    view.reset();
    EXPECT_FALSE(container->GetEmbeddingWidget());
    container->PauseFlashControl();
    container->DisplayBitmap(2.0f, true);
    container->HideBitmap();
    EXPECT_FALSE(container->GetFlashSnapshotAsSDBitmapPtr(false));
    container.reset();
    EXPECT_EQ(1, m_record->Count("NPP_Destroy"));
}

TEST_F(PluginContainer, BindingGivesAnnotationsThePluginContainer)
{
    const FlashContainerMaker previous = SetFlashContainerMaker(MakePluginHostFlashContainer);
    bool missing = true;
    std::unique_ptr<IFlashInterface> made(CreateFlashCtrl(annotation.a, missing));
    SetFlashContainerMaker(previous);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(dynamic_cast<CNSPluginHostFlashContainer*>(made.get()));
    EXPECT_FALSE(MakePluginHostFlashContainer(nullptr, missing));
    EXPECT_TRUE(missing);
}

TEST_F(PluginContainer, FractionalDocumentPointsAreConvertedBeforeTruncating)
{
    ZoomedHostView zoomed;
    container = std::make_unique<CNSPluginHostFlashContainer>(annotation.a);
    CSize size(0, 0);
    ASSERT_EQ(1, container->HookupFlashControl(CZentaFilePath(CAtlString(m_movie)), size, &zoomed,
                                               RectF(10.6f, 20.6f, 100, 50)));
    ASSERT_TRUE(container->GetEmbeddingWidget());
    EXPECT_EQ(QPoint(21, 41), container->GetEmbeddingWidget()->pos());
    container->RespondToMove(RectF(30.7f, 40.7f, 100, 50));
    EXPECT_EQ(QPoint(61, 81), container->GetEmbeddingWidget()->pos());
    container.reset();
}

TEST_F(PluginContainer, WithoutAnInstalledMakerAnnotationsGetThePluginContainer)
{
    const FlashContainerMaker previous = SetFlashContainerMaker(FlashContainerMaker());
    bool missing = true;
    std::unique_ptr<IFlashInterface> made(CreateFlashCtrl(annotation.a, missing));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(dynamic_cast<CNSPluginHostFlashContainer*>(made.get()));
    // The last use given back ends the plug-in for the process: keep this one while the
    // annotation makes its own.
    FlashRef flash;
    EXPECT_EQ(S_OK, flash->CreateFlashPlugin());
    EXPECT_TRUE(dynamic_cast<CNSPluginHostFlashContainer*>(flash->GetFlashContainer()));
    SetFlashContainerMaker(previous);
}

// No plug-in at any candidate.
class PluginContainerWithoutPlugin : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(zbtest::XvfbTest::SetUp());
        static QtTestApplication* application = new QtTestApplication("xcb", "annotations_tests");
        (void)application;
        const QString root = QString::fromStdString(zbtest::SandboxPath("system-root"));
        QDir().mkpath(root);
        FlashPluginLocations::SetSystemRoot(root);
    }
};

TEST_F(PluginContainerWithoutPlugin, TheAnnotationGetsTheInertContainer)
{
    FlashRef annotation;
    bool missing = false;
    std::unique_ptr<IFlashInterface> made(MakePluginHostFlashContainer(annotation.a, missing));
    EXPECT_TRUE(missing);
    EXPECT_TRUE(dynamic_cast<CFakeFlashContainer*>(made.get()));
    CNSPluginHostFlashContainer direct(annotation.a);
    EXPECT_FALSE(direct.IsFlashInstalled(9));
    EXPECT_FALSE(direct.IsFlashInstalled(1));
}

// A process without a widget application (each case has its own) cannot embed a player.
TEST(PluginContainerWithoutApplication, TheAnnotationGetsTheInertContainer)
{
    ASSERT_FALSE(QCoreApplication::instance());
    FlashRef annotation;
    bool missing = false;
    std::unique_ptr<IFlashInterface> made(MakePluginHostFlashContainer(annotation.a, missing));
    EXPECT_TRUE(missing);
    EXPECT_TRUE(dynamic_cast<CFakeFlashContainer*>(made.get()));
}

}  // namespace plugin_container_test
