// The inert player container and the binding that hands annotations their container.
#include <gtest/gtest.h>

#include <QImage>

#include "CFakeFlashContainer.h"
#include "FlashContainerBinding.h"
#include "FlashTestSupport.h"
#include "PictureTestSupport.h"
#include "SDGraphicsContext.h"

namespace flash_container_test {
using namespace flash_test_support;

TEST(FlashContainerBinding, NullAnnotationGivesNullWithPlayerMissing)
{
    bool missing = false;
    EXPECT_EQ(nullptr, CreateFlashCtrl(nullptr, missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(IsFlashInstalled());
}

TEST(FlashContainerBinding, WithoutAPlayerTheInertContainerIsMadeForTheAnnotation)
{
    FlashRef flash;
    bool missing = false;
    IFlashInterface* made = CreateFlashCtrl(flash.a, missing);
    auto* inert = dynamic_cast<CFakeFlashContainer*>(made);
    ASSERT_NE(nullptr, inert);
    EXPECT_TRUE(missing);
    EXPECT_EQ(static_cast<IFlashAnnotation*>(flash.a), inert->GetAnnotation());
    for (int version : {0, 9, 10, 32})
        EXPECT_FALSE(made->IsFlashInstalled(version)) << version;
    delete made;
}

TEST(FlashContainerBinding, AnInstalledMakerIsUsedUntilItIsRemoved)
{
    FlashRef flash;
    bool missing = true;
    {
        RecordingContainerScope recording(false);
        IFlashInterface* made = CreateFlashCtrl(flash.a, missing);
        EXPECT_EQ(recording.last, made);
        EXPECT_FALSE(missing);
        delete made;
    }
    IFlashInterface* made = CreateFlashCtrl(flash.a, missing);
    EXPECT_NE(nullptr, dynamic_cast<CFakeFlashContainer*>(made));
    EXPECT_TRUE(missing);
    delete made;
}

TEST(InertFlashContainer, PlayerOperationsAnswerAsAnInertPlayer)
{
    CFakeFlashContainer inert(nullptr);
    const struct {
        const char* name;
        HRESULT (CFakeFlashContainer::*call)();
        HRESULT expected;
    } cases[] = {{"Play", &CFakeFlashContainer::Play, E_FAIL},
                 {"Rewind", &CFakeFlashContainer::Rewind, E_FAIL},
                 {"StepForward", &CFakeFlashContainer::StepForward, E_FAIL},
                 {"StepBack", &CFakeFlashContainer::StepBack, E_FAIL},
                 {"Loop", &CFakeFlashContainer::Loop, E_FAIL},
                 {"Stop", &CFakeFlashContainer::Stop, E_FAIL},
                 {"ShowFlashMenu", &CFakeFlashContainer::ShowFlashMenu, S_OK},
                 {"UnhookFlashControl", &CFakeFlashContainer::UnhookFlashControl, S_OK}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, (inert.*c.call)()) << c.name;
    EXPECT_EQ(E_NOTIMPL, inert.SetVariable(1, L"name", L"value"));
    EXPECT_FALSE(inert.IsPlaying());
    EXPECT_FALSE(inert.IsLooping());
    EXPECT_FALSE(inert.IsScaleModeSetToNoScale());
    EXPECT_FALSE(inert.IsPixelTransparent(PointF(1, 1)));
    EXPECT_FALSE(inert.GetFlashSnapshotAsSDBitmapPtr(true));
    EXPECT_EQ(0, inert.GetMovieSize().cx);
    EXPECT_EQ(0xFFFFFFu, inert.GetBackgroundColor());
    inert.ResizeInternalFlashControlToScreenPixels(CSize(33, 44));
    EXPECT_EQ(33, inert.GetMovieSize().cx);
    EXPECT_EQ(44, inert.GetMovieSize().cy);
}

TEST(InertFlashContainer, HookUpReadsTheMovieAndRefusesOneUnderTenPixels)
{
    SandboxFlashFiles files;
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file
        int hooked;
        int width, height;  // what size receives
        uint32_t background;
    } cases[] = {{"10x10", SwfBytes(10, 10, 0x112233), 1, 10, 10, 0x112233},
                 {"compressed 320x240", SwfBytes(320, 240, 0xA0B0C0, true), 1, 320, 240, 0xA0B0C0},
                 {"9x200", SwfBytes(9, 200), 0, 9, 200, 0xFFFFFF},
                 {"200x9", SwfBytes(200, 9), 0, 200, 9, 0xFFFFFF},
                 {"missing", QByteArray(), 0, -7, -7, 0xFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string relative = std::string(c.name) + ".swf";
        if (!c.bytes.isEmpty())
            ASSERT_TRUE(files.Write(relative, c.bytes));
        CFakeFlashContainer inert(nullptr);
        CSize size(-7, -7);
        const CZentaFilePath movie = files.GetFilePath(Wide(relative));
        EXPECT_EQ(c.hooked, inert.HookupFlashControl(movie, size, nullptr, RectF(0, 0, 5, 5)));
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);
        EXPECT_TRUE(inert.GetMovieFile().IsEqualPath(movie));
        EXPECT_EQ(c.background, inert.GetBackgroundColor());
        EXPECT_EQ(c.hooked ? c.width : 0, inert.GetMovieSize().cx);
    }
}

// Draws the container into a white 100 x 80 picture, destination (10, 10, 50, 40).
QImage DrawInert(CFakeFlashContainer& inert, int alpha, bool withContext = true)
{
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(withContext ? new SDGraphicsContext(&image) : nullptr);
        inert.DrawBitmapIntoGraphics(ctx, RectF(10, 10, 50, 40), RectF(10, 10, 50, 40), alpha, false);
    }
    return image;
}

TEST(InertFlashContainer, DrawsThePlaceholderOpaqueOnlyWithAProvider)
{
    picture_test_support::EnsureApplication();
    CFakeFlashContainer inert(nullptr);
    const QImage withoutProvider = DrawInert(inert, 255);
    EXPECT_EQ(QColor(Qt::white).rgb(), withoutProvider.pixel(30, 30));

    boost::shared_ptr<FlashResources> resources(new FlashResources);
    FlashResourceScope scope(resources);
    EXPECT_EQ(QColor(Qt::white).rgb(), DrawInert(inert, 255, false).pixel(30, 30));
    for (int alpha : {255, 60}) {
        const QImage drawn = DrawInert(inert, alpha);
        EXPECT_EQ(qRgb(0xC0, 0, 0), drawn.pixel(30, 30)) << alpha;
        EXPECT_EQ(QColor(Qt::white).rgb(), drawn.pixel(5, 5)) << alpha;
        EXPECT_EQ(QColor(Qt::white).rgb(), drawn.pixel(65, 55)) << alpha;
    }
    resources->placeholder.reset();
    EXPECT_EQ(QColor(Qt::white).rgb(), DrawInert(inert, 255).pixel(30, 30));
}

}  // namespace flash_container_test
