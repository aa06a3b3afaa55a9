#include <gtest/gtest.h>

#include <algorithm>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include "CAnnProp.h"
#include "CAnnotationDocumentScanner.h"
#include "GoldenImage.h"
#include "PictureTestSupport.h"

namespace document_camera_test {
using namespace picture_test_support;

// A camera that counts its controls.
struct CountingCamera : IDocumentScanner {
    IDocumentScanner* GetInstance() override { return this; }
    IDocumentScanner* GetInstance(GUID*) override { return this; }
    bool IsCameraAttached() override { return attached; }
    bool GrabImage(boost::shared_ptr<SDImage>& picture) override
    {
        if (frame)
            picture = frame;
        return bool(frame);
    }
    HRESULT ZoomIn() override { return Count("zoom in"); }
    HRESULT ZoomOut() override { return Count("zoom out"); }
    HRESULT FocusIn() override { return Count("focus in"); }
    HRESULT FocusOut() override { return Count("focus out"); }
    HRESULT AutoFocus() override { return Count("auto focus"); }
    HRESULT BrightnessUp() override { return Count("brightness up"); }
    HRESULT BrightnessDown() override { return Count("brightness down"); }
    void* GetCamera() override { return nullptr; }
    HRESULT Count(const char* name)
    {
        calls.push_back(name);
        return S_OK;
    }
    bool attached = true;
    SDImagePtr frame;
    std::vector<std::string> calls;
};

struct CameraScope {
    explicit CameraScope(IDocumentScanner* camera) { g_pGlobalDocumentScanner = camera; }
    ~CameraScope() { g_pGlobalDocumentScanner = g_pGlobalFakeDocumentScanner; }
};

struct CountingSink : IRedrawAdvise {
    void RequestRedraw(unsigned long) override { ++requests; }
    int requests = 0;
};

CAnnotationDocumentScanner* NewCamera()
{
    return static_cast<CAnnotationDocumentScanner*>(CreateAnnotationObject(ANNOTATION_DOCUMENTSCANNER, nullptr).Detach());
}

TEST(DocumentCamera, NewCameraBoxAndLimits)
{
    EnsureApplication();
    CAnnotationDocumentScanner* camera = NewCamera();
    RectF box;
    camera->get_RawPosition(&box);
    EXPECT_FLOAT_EQ(50, box.X);
    EXPECT_FLOAT_EQ(5, box.Y);
    EXPECT_FLOAT_EQ(650, box.Width);
    EXPECT_FLOAT_EQ(520, box.Height);
    EXPECT_FLOAT_EQ(395, camera->GetMinimumSize().Width);
    EXPECT_FLOAT_EQ(296, camera->GetMinimumSize().Height);
    EXPECT_TRUE(camera->AllowResize());
    EXPECT_FALSE(camera->AllowRotate());
    CBoolProp groupable(24, true);
    camera->GetProperty(&groupable);
    EXPECT_FALSE(groupable.m_value);
    EXPECT_EQ(HT_NOTHING, camera->HitTestContextButton(PointF(60, 500), 1));
    camera->Release();
}

TEST(DocumentCamera, SavesItsBoxOnlyInDocuments)
{
    EnsureApplication();
    CAnnotationDocumentScanner* camera = NewCamera();
    const std::string saved = Save(camera);
    EXPECT_NE(std::string::npos, saved.find("<documentscanner ")) << saved;
    EXPECT_NE(std::string::npos, saved.find("x=\"50.00\" y=\"5.00\" width=\"650.00\" height=\"520.00\"")) << saved;
    for (XSAVE mode : {XSAVE_LEGACY1, XSAVE_LEGACY2, XSAVE_EXPORT})
        EXPECT_EQ("", Save(camera, mode)) << mode;
    CComPtr<IAnnotation4Base> again = Read(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(ANNOTATION_DOCUMENTSCANNER, again->GetAnnotationType());
    EXPECT_EQ(saved, Save(again));
    EXPECT_FALSE(Read("<documentscanner x=\"1\" y=\"2\" width=\"3\"/>"));
    camera->Release();
}

// The bar at scale 1 is 395 by 60, centred at the bottom of the box: left 177.5, top 465.
TEST(DocumentCamera, BarClicks)
{
    EnsureApplication();
    ResourceScope resources(boost::shared_ptr<IAnnotationResource>(new PictureResources));
    auto* pictures = static_cast<PictureResources*>(pAnnotationResource_G.get());
    CountingCamera counting;
    CameraScope scope(&counting);
    const struct {
        float unitsFromLeft;
        bool upper;
        bool attached;
        int answer;
        std::vector<std::string> calls;
        const char* picture;
    } cases[] = {
        {40, true, true, 0x20000, {"zoom in"}, "interface_down_z_1"},
        {80, true, true, 0x20000, {"zoom out"}, "interface_down_z_2"},
        {226, true, true, 0x20000, {"focus out", "auto focus"}, "interface_down_af"},
        {360, true, false, 0x20000, {"brightness down"}, "interface_down_b_2"},
        {120, true, true, 0x20000, {}, "interface_up"},
        {100, false, true, 0x80000, {}, "interface_down_capture_close"},
        {250, false, true, 0x40000, {}, "interface_down_capture_new"},
        {100, false, false, 0x20000, {}, "interface_up"},
    };
    for (const auto& c : cases) {
        CAnnotationDocumentScanner* camera = NewCamera();
        counting.attached = c.attached;
        counting.calls.clear();
        camera->RecalculateUIRects(1);
        const RectF bar = camera->GetInterfaceRect();
        EXPECT_FLOAT_EQ(177.5f, bar.X);
        EXPECT_FLOAT_EQ(465, bar.Y);
        const PointF q(bar.X + c.unitsFromLeft * bar.Width / 395, bar.Y + (c.upper ? 10 : 40));
        EXPECT_EQ(c.answer, int(camera->HitTestBody(q, 1, 0x20000))) << c.unitsFromLeft;
        EXPECT_EQ(c.calls, counting.calls) << c.unitsFromLeft;
        EXPECT_EQ(pictures->GetImageByName(CAtlString(c.picture)), camera->GetInterfaceImage()) << c.picture;
        camera->Release();
    }
}

TEST(DocumentCamera, PressedPictureShowsForAtMostSixDraws)
{
    EnsureApplication();
    ResourceScope resources(boost::shared_ptr<IAnnotationResource>(new PictureResources));
    CountingCamera counting;
    CameraScope scope(&counting);
    CAnnotationDocumentScanner* camera = NewCamera();
    const SDImagePtr up = camera->GetInterfaceImage();
    camera->RecalculateUIRects(1);
    camera->HitTestBody(PointF(177.5f + 40, 470), 1, 0x20000);
    EXPECT_NE(up, camera->GetInterfaceImage());
    QImage image(760, 540, QImage::Format_ARGB32_Premultiplied);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    for (int draw = 0; draw < 6; ++draw)
        camera->DrawAnnotation(ctx, RectF(0, 0, 760, 540), false, 1);
    EXPECT_EQ(up, camera->GetInterfaceImage());
    camera->Release();
}

TEST(DocumentCamera, FakeScannerAnswersEveryButtonAlike)
{
    EnsureApplication();
    ResourceScope resources(boost::shared_ptr<IAnnotationResource>(new PictureResources));
    CAnnotationDocumentScanner* camera = NewCamera();
    const SDImagePtr up = camera->GetInterfaceImage();
    camera->RecalculateUIRects(1);
    for (float units : {40.0f, 226.0f, 100.0f, 250.0f})
        for (float dy : {10.0f, 40.0f})
            EXPECT_EQ(0x20000, int(camera->HitTestBody(PointF(177.5f + units, 465 + dy), 1, 0x20000)));
    EXPECT_EQ(up, camera->GetInterfaceImage());
    EXPECT_EQ(HT_BODY, camera->HitTestBody(PointF(100, 10), 1, 2 | 64));
    EXPECT_EQ(HT_NOTHING, camera->HitTestBody(PointF(100, 100), 1, 0));
    EXPECT_EQ(HT_BODY, camera->HitTestBody(PointF(100, 100), 1, 128));
    EXPECT_EQ(1024, int(camera->HitTestBody(PointF(100, 100), 1, 1024 | 128)));
    CStringProp file(38);
    EXPECT_NE(S_OK, camera->GetProperty(&file));
    camera->Release();
}

// A title bar off the page is grabbed lower down, where the host shows it.
TEST(DocumentCamera, TitleBarOffThePage)
{
    EnsureApplication();
    const struct {
        const char* name;
        RectF box;
        bool off;
        PointF point;
        HITTEST hit;
    } cases[] = {
        {"on the page", RectF(50, 100, 650, 520), false, PointF(300, 110), HT_BODY},
        {"on the page, below the bar", RectF(50, 100, 650, 520), false, PointF(300, 150), HT_NOTHING},
        {"left of the page", RectF(-700, 100, 650, 520), true, PointF(-300, 150), HT_BODY},
        {"right of the page", RectF(820, 100, 650, 520), true, PointF(1000, 150), HT_BODY},
        {"above the page is held at the top", RectF(50, -300, 650, 520), false, PointF(300, 10), HT_BODY},
    };
    for (const auto& c : cases) {
        CAnnotationDocumentScanner* camera = NewCamera();
        camera->put_RawPosition(c.box.X, c.box.Y, c.box.X + c.box.Width, c.box.Y + c.box.Height);
        const RectF title = camera->CalculateMoveRect(1);
        EXPECT_FLOAT_EQ(24, title.Height) << c.name;
        EXPECT_FLOAT_EQ(std::max(c.box.Y, 0.0f), title.Y) << c.name;
        EXPECT_EQ(c.off, camera->IsTitlebarOutOfPageScope(title)) << c.name;
        EXPECT_EQ(c.hit, camera->HitTestBody(c.point, 1, 2 | 64)) << c.name;
        camera->Release();
    }
}

TEST(DocumentCamera, GrabbedPictureIsSavedToAnOwnerOnlyTemporaryFile)
{
    EnsureApplication();
    CountingCamera counting;
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor(10, 200, 30));
    counting.frame.reset(new SDImage(pixmap));
    CameraScope scope(&counting);
    CAnnotationDocumentScanner* camera = NewCamera();
    CStringProp file(38);
    EXPECT_NE(S_OK, camera->GetProperty(&file));
    const QImage drawn = Draw(camera, 760, 540);
    EXPECT_EQ(QColor(10, 200, 30).rgb(), drawn.pixel(300, 200));
    ASSERT_EQ(S_OK, camera->GetProperty(&file));
    const QString path = Text(file.m_value);
    const QImage saved(path);
    EXPECT_EQ(QSize(16, 12), saved.size());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("QLKTemp"));
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser,
              QFileInfo(path).permissions());
    QFile::remove(path);
    camera->Release();
}

TEST(DocumentCamera, PauseStopsAndUnpauseRestartsTheRefresh)
{
    EnsureApplication();
    CAnnotationDocumentScanner* camera = NewCamera();
    CountingSink sink;
    camera->RegisterRedrawAdvise(&sink);
    ASSERT_TRUE(WaitFor([&] { return sink.requests >= 2; }, 20000));
    EXPECT_EQ(S_OK, camera->PutProperty(CStringProp(7, L"pause")));
    EXPECT_TRUE(camera->IsPaused());
    int paused = sink.requests;
    RunEventsFor(600);
    EXPECT_EQ(paused, sink.requests);
    EXPECT_EQ(S_OK, camera->PutProperty(CStringProp(7, L"something")));
    EXPECT_TRUE(camera->IsPaused());
    EXPECT_EQ(S_OK, camera->PutProperty(CStringProp(7, L"unpause")));
    EXPECT_FALSE(camera->IsPaused());
    EXPECT_TRUE(WaitFor([&] { return sink.requests >= paused + 2; }, 20000));
    camera->GoingOutOfScope();
    CStringProp comment(7);
    EXPECT_EQ(E_NOTIMPL, camera->GetProperty(&comment));
    camera->Release();
}

TEST(DocumentCamera, PlaceholderDrawsAsItsGolden)
{
    EnsureApplication();
    ResourceScope resources(boost::shared_ptr<IAnnotationResource>(new PictureResources));
    CAnnotationDocumentScanner* camera = NewCamera();
    camera->put_RawPosition(0, 0, 420, 320);
    const QImage live = Draw(camera, 420, 320);
    EXPECT_TRUE(zbtest::MatchesGolden(live, "camera-placeholder", {24, 0.03}));
    const QImage emphasis = [&] {
        QImage image(420, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        camera->DrawAnnotation(ctx, RectF(0, 0, 420, 320), true, 1);
        return image;
    }();
    EXPECT_TRUE(zbtest::MatchesGolden(emphasis, "camera-emphasis", {8, 0.001}));
    camera->Release();
}

}  // namespace document_camera_test
