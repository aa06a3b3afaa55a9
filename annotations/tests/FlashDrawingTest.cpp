#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CoAnnotationFlash.h"
#include "FlashHostRecorder.h"
#include "FlashPluginLocations.h"
#include "FlashTestSupport.h"
#include "GoldenImage.h"
#include "PictureTestSupport.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "TestSandbox.h"

namespace flash_drawing_test {

using flash_host_recorder::LoadAndHookUp;
using flash_host_recorder::RecordingFlashHost;
using flash_test_support::FlashRef;
using flash_test_support::FlashResources;
using flash_test_support::FlashResourceScope;
using flash_test_support::Point;
using flash_test_support::RecordingContainerScope;

QRgb Red() { return qRgb(255, 0, 0); }
QRgb White() { return qRgb(255, 255, 255); }

SDBitmapPtr Snapshot(int width, int height, QRgb left, QRgb right)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(left));
    QPainter painter(&pixmap);
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(right));
    painter.end();
    return SDBitmap::FromPixmap(pixmap);
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

class FlashDrawing : public testing::Test {
protected:
    void SetUp() override { picture_test_support::EnsureApplication(); }

    // A Flash annotation with a recording container at (100, 50), 200 x 100, movie 64 x 64.
    void Place(CoAnnotationFlash* a, RectF r = RectF(100, 50, 200, 100))
    {
        LoadAndHookUp(a);
        a->put_RawPosition(r);
        m_containers.log->calls.clear();
    }

    QImage Draw(CoAnnotationFlash* a, bool thumbnail, float scale = 1.0f, int width = 400, int height = 300)
    {
        QImage image = Canvas(width, height);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            a->DrawAnnotation(ctx, RectF(0, 0, float(width), float(height)), thumbnail, scale);
        }
        return image;
    }

    QImage Selection(CoAnnotationFlash* a, unsigned long flags, bool active, int width = 400, int height = 300)
    {
        QImage image = Canvas(width, height);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            a->DrawAnnotationSelectionStuff(ctx, 1.0f, flags, active);
        }
        return image;
    }

    RecordingFlashHost& m_host = RecordingFlashHost::Installed();
    RecordingContainerScope m_containers;
};

TEST_F(FlashDrawing, TheInertContainerDrawsThePlaceholderOnlyWithAProvider)
{
    SetFlashContainerMaker(FlashContainerMaker());  // the real road: no player
    const QString noPlugins = QString::fromStdString(zbtest::SandboxPath("no-plugins"));
    QDir().mkpath(noPlugins);
    FlashPluginLocations::SetSystemRoot(noPlugins);
    FlashRef a;
    a->CreateFlashPlugin();
    a->put_RawPosition(RectF(100, 50, 200, 100));
    const QImage bare = Draw(a.a, false);
    EXPECT_EQ(White(), bare.pixel(200, 100)) << "nothing to draw without a provider";

    auto provider = boost::make_shared<FlashResources>();
    FlashResourceScope scope(provider);
    const QImage drawn = Draw(a.a, false);
    EXPECT_EQ(qRgb(0xC0, 0, 0), drawn.pixel(200, 100));
    EXPECT_EQ(qRgb(0xC0, 0, 0), drawn.pixel(102, 52));
    EXPECT_EQ(White(), drawn.pixel(98, 100)) << "within the bounding rectangle";
    EXPECT_EQ(White(), drawn.pixel(200, 152));
}

TEST_F(FlashDrawing, DrawingOutsideTheClipDoesNothing)
{
    FlashRef a;
    Place(a.a);
    QImage image = Canvas(50, 50);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    EXPECT_EQ(S_OK, a->DrawAnnotation(ctx, RectF(0, 0, 50, 30), false, 2.0f));
    EXPECT_TRUE(m_containers.log->Matching("DrawBitmapIntoGraphics").empty());
    EXPECT_TRUE(m_containers.log->Matching("Resize 400x200").empty()) << "not sized for the new scale";
    EXPECT_FLOAT_EQ(1.0f, a->GetZoom());
}

TEST_F(FlashDrawing, ThePlayerIsResizedOnlyWhenTheScaleChanges)
{
    FlashRef a;
    Place(a.a);
    // The sizes that one draw at the scale asks of the player (the redraw test asks for the
    // current size as well).
    auto resizesOfOneDraw = [&](float scale) {
        m_containers.log->calls.clear();
        Draw(a.a, false, scale, 800, 600);
        return m_containers.log->Matching("Resize");
    };
    const auto unscaled = resizesOfOneDraw(-1.0f);
    for (const auto& r : unscaled)
        EXPECT_EQ("Resize 200x100", r) << "no scale given";
    EXPECT_FLOAT_EQ(1.0f, a->GetZoom());

    const auto changed = resizesOfOneDraw(2.0f);
    ASSERT_EQ(unscaled.size() + 1, changed.size());
    EXPECT_EQ("Resize 400x200", changed.back());
    EXPECT_FLOAT_EQ(2.0f, a->GetZoom());
    EXPECT_EQ(unscaled.size(), resizesOfOneDraw(2.0f).size()) << "the same scale again";
    EXPECT_EQ(unscaled.size(), resizesOfOneDraw(-1.0f).size());
    EXPECT_FLOAT_EQ(2.0f, a->GetZoom());

    // Content that does not scale is sized on every draw, still never without a scale.
    m_containers.last->noScale = true;
    EXPECT_EQ(unscaled.size() + 1, resizesOfOneDraw(2.0f).size());
    EXPECT_EQ(unscaled.size() + 1, resizesOfOneDraw(2.0f).size());
    EXPECT_EQ(unscaled.size(), resizesOfOneDraw(-1.0f).size());
}

TEST_F(FlashDrawing, ThePlayerDrawsIntoTheBoundingRectangleWithTheOpacity)
{
    FlashRef a;
    Place(a.a);
    a->PutProperty(CLongProp(tag_PROPERTYID(3), 128));
    Draw(a.a, false);
    EXPECT_EQ(std::vector<std::string>{"DrawBitmapIntoGraphics 100,50,200,100 128"},
              m_containers.log->Matching("DrawBitmapIntoGraphics"));
}

TEST_F(FlashDrawing, RightButtonsCarryTheDocumentPointLeftButtonsThePlayerPoint)
{
    FlashRef a;
    Place(a.a);
    const long document = (70L << 16) | 150, player = (20L << 16) | 50;
    a->OnRButtonDown(1, Point(150, 70), 1.0f);
    a->OnRButtonUp(0, Point(150, 70), 1.0f);
    a->OnLButtonDown(1, Point(150, 70), 1.0f);
    a->OnLButtonUp(0, Point(150, 70), 1.0f);
    a->OnMouseMove(1, Point(150, 70), 1.0f);
    a->OnChar(Point(150, 70), 'a');
    a->OnKeyDown(65, 7);
    a->OnKeyUp(65, 9);
    a->OnActivate(true, Point(150, 70), 1.0f);
    a->OnActivate(false, Point(150, 70), 1.0f);
    const std::vector<std::string> expected = {
            "OnFlashWindowMessage 516 1 " + std::to_string(document),
            "OnFlashWindowMessage 517 0 " + std::to_string(document),
            "OnFlashWindowMessage 513 1 " + std::to_string(player),
            "OnFlashWindowMessage 514 0 " + std::to_string(player),
            "OnFlashWindowMessage 512 1 " + std::to_string(player),
            "OnFlashWindowMessage 258 97 " + std::to_string(document),
            "OnFlashWindowMessage 256 65 7",
            "OnFlashWindowMessage 257 65 9",
            "OnFlashWindowMessage 6 2 " + std::to_string(player),
            "OnSelected",
            "OnFlashWindowMessage 6 0 " + std::to_string(player),
            "OnUnselected"};
    EXPECT_EQ(expected, m_containers.log->calls);
}

TEST_F(FlashDrawing, OnlyUserChangesMarkTheContentDirty)
{
    const struct {
        const char* what;
        std::function<void(CoAnnotationFlash*)> act;
        bool dirty;
    } cases[] = {
            {"left down", [](CoAnnotationFlash* a) { a->OnLButtonDown(1, Point(1, 1), 1); }, true},
            {"left up", [](CoAnnotationFlash* a) { a->OnLButtonUp(1, Point(1, 1), 1); }, true},
            {"key down", [](CoAnnotationFlash* a) { a->OnKeyDown(1, 1); }, true},
            {"character", [](CoAnnotationFlash* a) { a->OnChar(Point(1, 1), 1); }, true},
            {"pen down", [](CoAnnotationFlash* a) { a->OnPenDown(Point(1, 1), L"", L"", L"", L"", 0, 0, 0, 1); }, true},
            {"eraser", [](CoAnnotationFlash* a) { a->OnFlashEraser(1, 2); }, true},
            {"mouse move", [](CoAnnotationFlash* a) { a->OnMouseMove(1, Point(1, 1), 1); }, false},
            {"right down", [](CoAnnotationFlash* a) { a->OnRButtonDown(1, Point(1, 1), 1); }, false},
            {"pen move", [](CoAnnotationFlash* a) { a->OnPenMove(Point(1, 1), 0, 0, 0, 1); }, false},
    };
    for (const auto& c : cases) {
        FlashRef a;
        Place(a.a);
        a->SetDirtyToFalse();
        c.act(a.a);
        EXPECT_EQ(c.dirty, a->IsDirty()) << c.what;
    }
}

TEST_F(FlashDrawing, WithoutAContainerInputDoesNothing)
{
    SetFlashContainerMaker([](IFlashAnnotation*, bool& missing) -> IFlashInterface* {
        missing = true;
        return nullptr;
    });
    FlashRef a;
    a->CreateFlashPlugin();
    EXPECT_EQ(E_FAIL, a->OnLButtonDown(1, Point(1, 1), 1));
    EXPECT_EQ(E_FAIL, a->OnKeyDown(1, 1));
    EXPECT_EQ(S_OK, a->OnPenDown(Point(1, 1), L"", L"", L"", L"", 0, 0, 0, 1));
    a->OnSelected();
    a->OnEnter();
    QImage image = Canvas(10, 10);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    EXPECT_EQ(S_OK, a->DrawAnnotation(ctx, RectF(0, 0, 1000, 1000), false, 2.0f));
    EXPECT_EQ(E_INVALIDARG, a->DrawGalleryThumbnail(SDGraphicsContextPtr())) << "no context";
}

TEST_F(FlashDrawing, SmoothedInkGivesThreeMovesForOne)
{
    FlashRef a;
    Place(a.a);
    a->OnPenDown(Point(110, 60), L"1", L"2", L"3", L"4", 5, 6, 7, 1.0f);
    a->OnPenMove(Point(120, 70), 5, 6, 7, 1.0f);
    EXPECT_EQ(1u, m_containers.log->Matching("OnPenDown ").size());
    EXPECT_EQ(1u, m_containers.log->Matching("OnPenMove").size()) << "not smoothed yet";

    m_host.FireSmoothInk(a->GetEnhancedFlashID(), true);
    m_containers.log->calls.clear();
    a->OnPenMove(Point(130, 80), 5, 6, 7, 1.0f);
    const auto moves = m_containers.log->Matching("OnPenMove");
    ASSERT_EQ(3u, moves.size());
    for (const auto& m : moves)
        EXPECT_NE(std::string::npos, m.find(" 5,6,7")) << m;
    a->OnPenUp(Point(140, 90), 5, 6, 7, 1.0f);
    // The point itself, in movie pixels, not a filter output.
    const PointF up = a->ConvertDocPointToFlashLocalCoordinate(Point(140, 90), 1.0f);
    EXPECT_EQ(std::vector<std::string>{"OnPenUp " + flash_test_support::Format(up) + " 5,6,7"},
              m_containers.log->Matching("OnPenUp"));
}

TEST_F(FlashDrawing, PenToolsAndPresenceGoToTheContainer)
{
    FlashRef a;
    Place(a.a);
    a->OnPenSelect(L"a", L"b", L"c", L"d", L"e", 1, 2, 3);
    a->OnFlashEraser(4, 5);
    a->OnFlashNoTool(6, 7);
    a->OnEnter();
    a->OnLeave();
    const std::vector<std::string> expected = {"OnPenSelect abcde 1,2,3", "OnFlashEraser 4,5", "OnFlashNoTool 6,7",
                                               "OnEnter", "OnLeave"};
    EXPECT_EQ(expected, m_containers.log->calls);
}

TEST_F(FlashDrawing, SelectionIsSentOnceUntilUnselected)
{
    FlashRef a;
    Place(a.a);
    a->OnSelected();
    a->OnSelected();
    a->OnUnselected();
    a->OnSelected();
    EXPECT_EQ((std::vector<std::string>{"OnSelected", "OnUnselected", "OnSelected"}), m_containers.log->calls);
}

TEST_F(FlashDrawing, TheSamePositionAsksForNoRedrawAndTheRotateHandleMovesNothing)
{
    FlashRef a;
    Place(a.a);
    a->put_RawPosition(RectF(100, 50, 200, 100));
    EXPECT_TRUE(m_containers.log->Matching("ForceInternalInvalidate").empty());
    a->put_RawPosition(RectF(101, 50, 200, 100));
    EXPECT_EQ(1u, m_containers.log->Matching("ForceInternalInvalidate").size());

    m_containers.log->calls.clear();
    float out = 0;
    a->PositionHandle(HT_ROTATE, 1.0f, 500, 500, false, &out);
    RectF r;
    a->get_RawPosition(&r);
    EXPECT_FLOAT_EQ(101, r.X);
    EXPECT_FLOAT_EQ(200, r.Width);
    EXPECT_EQ(std::vector<std::string>{"RespondToMove 101,50,200,100"}, m_containers.log->calls);
}

TEST_F(FlashDrawing, AVideosFirstGalleryThumbnailIsTheGenericPicture)
{
    auto provider = boost::make_shared<FlashResources>();
    FlashResourceScope scope(provider);
    FlashRef video(ANNOTATION_VIDEO);
    Place(video.a);
    m_containers.last->snapshot = Snapshot(40, 30, Red(), Red());
    EXPECT_EQ(qRgb(0, 0xC0, 0), Draw(video.a, true).pixel(200, 100)) << "generic";
    EXPECT_EQ(Red(), Draw(video.a, true).pixel(200, 100)) << "the player's picture";

    FlashRef flash;
    Place(flash.a);
    m_containers.last->snapshot = Snapshot(40, 30, Red(), Red());
    EXPECT_EQ(Red(), Draw(flash.a, true).pixel(200, 100)) << "a movie shows its picture at once";
    m_containers.last->snapshot.reset();
    EXPECT_EQ(qRgb(0, 0xC0, 0), Draw(flash.a, true).pixel(200, 100)) << "no picture: generic";
}

TEST_F(FlashDrawing, ThumbnailsFallBackToTheGenericPictureThenToNothing)
{
    FlashRef a;
    Place(a.a);
    EXPECT_FALSE(a->GetThumbnail());
    EXPECT_FALSE(a->GetGenericFlashBMP());
    QImage one = Canvas(1, 1);
    EXPECT_EQ(S_OK, a->DrawGalleryThumbnail(SDGraphicsContextPtr(new SDGraphicsContext(&one))))
            << "no provider: nothing drawn";
    auto provider = boost::make_shared<FlashResources>();
    FlashResourceScope scope(provider);
    EXPECT_EQ(provider->generic, a->GetThumbnail());
    m_containers.last->snapshot = Snapshot(40, 30, Red(), Red());
    EXPECT_EQ(m_containers.last->snapshot, a->GetThumbnail());
}

TEST_F(FlashDrawing, AScreenCaptureSavesTheAreaAsAnOwnPng)
{
    FlashRef a;
    Place(a.a);
    CZentaFilePath file;
    EXPECT_EQ(E_FAIL, a->GetFlashScreenCapture(RectF(0, 0, 10, 10), file, 1.0f)) << "no picture";

    m_containers.last->noScale = true;
    m_containers.last->snapshot = Snapshot(100, 80, Red(), qRgb(0, 0, 255));
    a->SetDirtyToFalse();
    ASSERT_EQ(S_OK, a->GetFlashScreenCapture(RectF(50, 0, 50, 80), file, 1.0f));
    EXPECT_TRUE(a->IsDirty());
    const QString path = QString::fromUtf8(file.GetFilePathStringA().GetString());
    EXPECT_TRUE(path.endsWith(".png"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("QLKTemp"));
    const QImage saved(path);
    ASSERT_EQ(QSize(50, 80), saved.size());
    EXPECT_EQ(qRgb(0, 0, 255), saved.pixel(2, 40));
    EXPECT_EQ(qRgb(0, 0, 255), saved.pixel(47, 40));
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner,
              QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
    QFile::remove(path);

    CZentaFilePath huge;
    EXPECT_EQ(E_FAIL, a->GetFlashScreenCapture(RectF(0, 0, 100000, 100000), huge, 1.0f)) << "beyond the pixel cap";
    EXPECT_TRUE(huge.IsEmptyPath());
}

TEST_F(FlashDrawing, AScreenCaptureOfScaledContentTakesTheAreaInMoviePixels)
{
    FlashRef a;
    Place(a.a);  // 200 x 100 showing a 64 x 64 movie
    m_containers.last->snapshot = Snapshot(200, 100, Red(), qRgb(0, 0, 255));
    const struct {
        RectF area;
        float scale;
        QSize size;
        QRgb left, right;
    } cases[] = {
            {RectF(32, 0, 32, 64), 1.0f, QSize(100, 100), qRgb(0, 0, 255), qRgb(0, 0, 255)},
            {RectF(16, 0, 32, 32), 1.0f, QSize(100, 50), Red(), qRgb(0, 0, 255)},
            {RectF(0, 0, 16, 16), 0.5f, QSize(25, 12), Red(), Red()},
    };
    for (const auto& c : cases) {
        CZentaFilePath file;
        ASSERT_EQ(S_OK, a->GetFlashScreenCapture(c.area, file, c.scale));
        const QString path = QString::fromUtf8(file.GetFilePathStringA().GetString());
        const QImage saved(path);
        EXPECT_EQ(c.size, saved.size()) << path.toStdString();
        if (!saved.isNull()) {
            auto opaque = [&](int x) {
                const QRgb p = saved.pixel(x, saved.height() / 2);
                return qRgb(qRed(p), qGreen(p), qBlue(p));
            };
            EXPECT_EQ(c.left, opaque(1));
            EXPECT_EQ(c.right, opaque(saved.width() - 2));
        }
        QFile::remove(path);
    }
}

TEST_F(FlashDrawing, HitTestsFindTheTitleBarBodyButtonAndHandle)
{
    FlashRef a;
    Place(a.a);
    const RectF bar = a->CalculateMoveRect(1.0f);
    PointF handle, rotate;
    RectF frame;
    a->MakeResizeHandles(1.0f, handle, frame, rotate);
    PointF button = a->GetContextButtonLocation(1.0f);
    button.Y -= 5;  // the title bar offset

    const struct {
        const char* what;
        PointF at;
        unsigned long flags;
        HITTEST body, resize, context;
    } cases[] = {
            {"title bar", PointF(bar.X + 20, bar.Y + 2), 0x42, HT_BODY, HT_NOTHING, HT_NOTHING},
            {"title bar unasked", PointF(bar.X + 20, bar.Y + 2), 0x80, HT_NOTHING, HT_NOTHING, HT_NOTHING},
            {"body", PointF(200, 100), 0x80, HT_BODY, HT_NOTHING, HT_NOTHING},
            {"body as 0x400", PointF(200, 100), 0x480, HITTEST(0x400), HT_NOTHING, HT_NOTHING},
            {"right edge excluded", PointF(300, 100), 0x80, HT_NOTHING, HT_NOTHING, HT_NOTHING},
            {"handle", handle, 0x10, HT_NOTHING, HT_RESIZE, HT_NOTHING},
            {"handle unasked", handle, 0x80, HT_NOTHING, HT_NOTHING, HT_NOTHING},
            {"button", button, 0x40, HT_NOTHING, HT_NOTHING, HT_CONTEXT},
            {"outside", PointF(20, 250), 0xFFFF, HT_NOTHING, HT_NOTHING, HT_NOTHING},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.body, a->HitTestBody(c.at, 1.0f, c.flags)) << c.what;
        EXPECT_EQ(c.resize, a->HitTestResizeHandles(c.at, 1.0f, c.flags)) << c.what;
        EXPECT_EQ(c.context, a->HitTestContextButton(c.at, 1.0f)) << c.what;
    }
    // Big enough for the click funnel: a square of 32 around the button.
    EXPECT_EQ(HT_CONTEXT, a->HitTestContextButton(PointF(button.X - 16, button.Y + 15.9f), 1.0f));
    EXPECT_EQ(HT_NOTHING, a->HitTestContextButton(PointF(button.X, button.Y + 16), 1.0f));

    m_host.FireShowBorder(a->GetEnhancedFlashID(), false);
    EXPECT_EQ(HT_NOTHING, a->HitTestResizeHandles(handle, 1.0f, 0x10));
    EXPECT_EQ(HT_NOTHING, a->HitTestBody(PointF(bar.X + 20, bar.Y + 2), 1.0f, 0x42));
}

TEST_F(FlashDrawing, TheButtonSquareFollowsTheTitleBarUnlessThePositionIsLocked)
{
    const struct {
        const char* what;
        bool titleBar;
        long lock;
        bool cloner;
        float lift;  // above the base location
    } cases[] = {
            {"title bar", true, 0, false, 5},
            {"no title bar", false, 0, false, 0},
            {"locked", true, 2, false, 0},
            {"locked cloner", true, 2, true, 5},
            {"size locked only", true, 4, false, 5},
    };
    for (const auto& c : cases) {
        FlashRef a;
        Place(a.a);
        m_host.FireTitleBar(a->GetEnhancedFlashID(), c.titleBar);
        a->PutProperty(CLongProp(tag_PROPERTYID(4), c.lock));
        a->PutProperty(CBoolProp(tag_PROPERTYID(5), c.cloner));
        const PointF base = a->GetContextButtonLocation(1.0f);
        // The click funnel: a square of 32 centred on the (lifted) location.
        const float centre = base.Y - c.lift;
        EXPECT_EQ(HT_CONTEXT, a->HitTestContextButton(PointF(base.X, centre + 15.9f), 1.0f)) << c.what;
        EXPECT_EQ(HT_CONTEXT, a->HitTestContextButton(PointF(base.X, centre - 15.9f), 1.0f)) << c.what;
        EXPECT_EQ(HT_NOTHING, a->HitTestContextButton(PointF(base.X, centre + 16.0f), 1.0f)) << c.what;
        EXPECT_EQ(HT_NOTHING, a->HitTestContextButton(PointF(base.X, centre - 16.1f), 1.0f)) << c.what;
    }
}

TEST_F(FlashDrawing, WhileTheTitleBarShowsTheButtonIsDrawnAboveItsSquare)
{
    for (const bool titleBar : {true, false}) {
        FlashRef a;
        Place(a.a, RectF(60, 60, 160, 90));
        m_host.FireTitleBar(a->GetEnhancedFlashID(), titleBar);
        const PointF base = a->GetContextButtonLocation(1.0f);
        // The frame is blue while active: the only dark pixels are the button's arrow, the
        // triangle from 2 above to 3 below the button's centre.
        const QImage image = Selection(a.a, 0x40, true);
        QRect arrow;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40)
                    arrow |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(arrow.isNull()) << titleBar;
        const float centreY = base.Y - (titleBar ? 5.0f + 6.5f : 0.0f);
        EXPECT_NEAR(centreY - 2, arrow.top(), 1.5) << titleBar;
        EXPECT_NEAR(centreY + 3, arrow.bottom() + 1, 1.5) << titleBar;
        EXPECT_NEAR(base.X, (arrow.left() + arrow.right() + 1) / 2.0, 1.5) << titleBar;
        // The square that answers clicks is not lifted by the extra 6.5.
        const float squareCentre = base.Y - (titleBar ? 5.0f : 0.0f);
        EXPECT_EQ(HT_CONTEXT, a->HitTestContextButton(PointF(base.X, squareCentre + 15.9f), 1.0f)) << titleBar;
    }
}

TEST_F(FlashDrawing, TransparentPixelsOfClickThroughContentAreNotHit)
{
    FlashRef a;
    Place(a.a);
    m_containers.last->transparentPixels = true;
    EXPECT_EQ(HT_BODY, a->HitTestBody(PointF(200, 100), 1.0f, 0x80)) << "opaque content";
    m_host.FireTransparency(a->GetEnhancedFlashID(), true, true);
    EXPECT_EQ(HT_NOTHING, a->HitTestBody(PointF(200, 100), 1.0f, 0x80));
    m_host.FireTransparency(a->GetEnhancedFlashID(), true, false);
    EXPECT_EQ(HT_BODY, a->HitTestBody(PointF(200, 100), 1.0f, 0x80));
}

TEST_F(FlashDrawing, TheSelectionLooksAsItAlwaysDid)
{
    FlashRef a;
    Place(a.a, RectF(60, 60, 160, 90));
    EXPECT_TRUE(zbtest::MatchesGolden(Selection(a.a, 0x50, false, 280, 180), "flash-selection", {24, 0.02}));
    EXPECT_TRUE(zbtest::MatchesGolden(Selection(a.a, 0x50, true, 280, 180), "flash-selection-active", {24, 0.02}));
}

TEST_F(FlashDrawing, TheTitleBarHidesWhenAskedOrLocked)
{
    const QRgb barTop = qRgb(0x48, 0x76, 0xFF);
    auto barPixel = [](const QImage& image) { return image.pixel(140, 38); };
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    {
        FlashRef a;
        Place(a.a, RectF(60, 60, 160, 90));
        EXPECT_TRUE(near(barTop, barPixel(Selection(a.a, 0x50, false))));
        EXPECT_EQ(White(), barPixel(Selection(a.a, 0x10, false))) << "0x40 asks for the bar";
        m_host.FireTitleBar(a->GetEnhancedFlashID(), false);
        EXPECT_EQ(White(), barPixel(Selection(a.a, 0x50, false)));
        m_host.FireShowBorder(a->GetEnhancedFlashID(), false);
        const QImage none = Selection(a.a, 0x50, true);
        EXPECT_EQ(none, Canvas(400, 300)) << "no border: nothing at all";
    }
    {
        FlashRef locked;
        Place(locked.a, RectF(60, 60, 160, 90));
        locked->PutProperty(CLongProp(tag_PROPERTYID(4), 2));
        EXPECT_EQ(White(), barPixel(Selection(locked.a, 0x50, false)));
    }
}

TEST_F(FlashDrawing, ABarOffThePageGetsASecondBarBelowAndTheTitleStaysAbove)
{
    FlashRef a;
    Place(a.a, RectF(900, 60, 160, 90));
    EXPECT_TRUE(a->IsTitlebarOutOfPageScope(a->CalculateMoveRect(1.0f)));
    FlashRef inside;
    Place(inside.a, RectF(60, 0, 160, 90));
    EXPECT_EQ(0, inside->CalculateMoveRect(1.0f).Y) << "raised to the page top";
    EXPECT_FALSE(inside->IsTitlebarOutOfPageScope(inside->CalculateMoveRect(1.0f)));

    m_host.FireSetTitle(a->GetEnhancedFlashID(), L"WWWWWWWW");
    const QImage image = Selection(a.a, 0x50, false, 1200, 300);
    const RectF upper = a->CalculateMoveRect(1.0f), lower = a->CalculateAltMoveRect(1.0f);
    auto whitePixels = [&](RectF r) {
        int n = 0;
        for (int y = int(r.Y) + 2; y < int(r.Y + r.Height) - 2; ++y)
            for (int x = int(r.X) + 2; x < int(r.X + r.Width) - 2; ++x)
                n += qRed(image.pixel(x, y)) > 240 && qGreen(image.pixel(x, y)) > 240;
        return n;
    };
    EXPECT_GT(whitePixels(upper), 20) << "the title in the upper bar";
    EXPECT_EQ(0, whitePixels(lower)) << "the lower bar is filled and has no title";
    EXPECT_GT(qBlue(image.pixel(int(lower.X) + 40, int(lower.Y) + 2)), 240) << "the bar's gradient";
}

TEST_F(FlashDrawing, TheLanguageNoticeGoesToTheLocalizationComponent)
{
    FlashRef a;
    Place(a.a);
    a->OnLanguageChanged(L"de-DE");
    EXPECT_EQ(std::vector<std::string>{"language " + std::to_string(a->GetEnhancedFlashID()) + " de-DE"},
              m_host.CallsStartingWith("language"));
    m_host.Withhold(FlashHostComponentIds::Localization);
    m_host.calls.clear();
    a->OnLanguageChanged(L"fr");
    EXPECT_TRUE(m_host.calls.empty());
}

TEST_F(FlashDrawing, TheZoomRatioIsSentThroughTheContainer)
{
    FlashRef a;
    Place(a.a);
    Draw(a.a, false, 2.0f, 800, 600);
    m_containers.log->calls.clear();
    m_host.FireGetZoomRatio(a->GetEnhancedFlashID());
    EXPECT_EQ(std::vector<std::string>{"OnSendZoomRatio " + std::to_string(a->GetEnhancedFlashID()) + " 2.000000"},
              m_containers.log->calls);
}

TEST_F(FlashDrawing, DesktopBoundsOfItsOwnIdReachTheContainer)
{
    FlashRef a;
    Place(a.a);
    const int id = a->GetEnhancedFlashID();
    a->SetDirtyToFalse();
    a->OnSendDesktopBounds(id + 1, RectF(1, 2, 3, 4), RectF(5, 6, 7, 8));
    EXPECT_TRUE(m_containers.log->calls.empty());
    EXPECT_FALSE(a->IsDirty());
    a->OnSendDesktopBounds(id, RectF(1, 2, 3, 4), RectF(5, 6, 7, 8));
    EXPECT_EQ(std::vector<std::string>{"OnSendDesktopBounds " + std::to_string(id) + " 1,2,3,4 5,6,7,8"},
              m_containers.log->calls);
    EXPECT_TRUE(a->IsDirty());
    // A message of the content marks dirty whoever it was meant for.
    a->SetDirtyToFalse();
    a->OnFlashMessageHandler(id + 1, L"hello");
    EXPECT_TRUE(a->IsDirty());
}

}  // namespace flash_drawing_test
