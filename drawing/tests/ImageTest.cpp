#include "DrawingTestSupport.h"
#include "PictureFiles.h"
#include "SanitizerBuild.h"

#include "CAtlArray.h"
#include "CSize.h"
#include "CZentaFilePath.h"
#include "SDBitmap.h"
#include "SDEncoderIds.h"
#include "SDImageAttributes.h"
#include "TestSandbox.h"
#include "ZentaDrawImageHelper.h"

#include <QPixmap>

#include <atomic>

#if ZB_ADDRESS_SANITIZER
// The address sanitizer's runtime calls these hooks on every allocation (its header does not come
// with GCC).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace {

// Frame delays in hundredths of a second, as an animation reports them.
class DelayedFrames : public SDImage {
public:
    explicit DelayedFrames(std::vector<uint32_t> hundredths) : m_hundredths(std::move(hundredths)) {}
    UINT GetFrameCount(const GUID*) override { return UINT(m_hundredths.size()); }
    HRESULT GetPropertyItem(PROPID, UINT, SDPropertyItem* item) override
    {
        item->value = m_hundredths.data();
        return S_OK;
    }

private:
    std::vector<uint32_t> m_hundredths;
};

#if ZB_ADDRESS_SANITIZER
std::atomic<size_t> gLargestAllocation{0};
void NoteAllocation(const volatile void*, size_t size)
{
    size_t seen = gLargestAllocation.load();
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
}
void NoteFree(const volatile void*) {}
#endif

}  // namespace

class Images : public DrawingTest {};

TEST_F(Images, GifFramesAreCountedOnlyForAnExactSuffix)
{
    const std::string gif = picturefiles::Gif(4, 3, {3, 5, 12});
    const struct {
        const char* name;
        UINT frames;
        std::vector<int> delays;
    } cases[] = {{"anim.GIF", 3, {30, 50, 120}}, {"anim.gif", 3, {30, 50, 120}}, {"anim.Gif", 1, {}}};
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed(c.name);
        ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), gif));
        SDImagePtr image = SDImage::FromFile(path);
        EXPECT_EQ(image->GetFrameCount(nullptr), c.frames) << c.name;
        EXPECT_EQ(image->FrameDelays(), c.delays) << c.name;
        EXPECT_EQ(image->GetWidth(), 4u) << c.name;
        EXPECT_EQ(image->GetHeight(), 3u) << c.name;
    }
}

TEST_F(Images, FrameDelaysAreAtLeastATenthOfASecond)
{
    CAtlArray<long> delays;
    SDImagePtr fake(new DelayedFrames({0, 5, 9, 12}));  // 0, 50, 95 and 120 ms
    ASSERT_EQ(ZentaDrawImageHelper::GetFrameDelays(fake, delays), S_OK);
    ASSERT_EQ(delays.GetCount(), 4u);
    const long expected[] = {100, 100, 100, 120};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(delays[i], expected[i]) << i;

    const CAtlString path = Sandboxed("anim.gif");
    ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), picturefiles::Gif(2, 2, {0, 5, 12})));
    SDImagePtr gif = SDImage::FromFile(path);
    ASSERT_EQ(ZentaDrawImageHelper::GetFrameDelays(gif, delays), S_OK);
    ASSERT_EQ(delays.GetCount(), 3u);
    EXPECT_EQ(delays[2], 120);
    GUID dimension;
    EXPECT_EQ(ZentaDrawImageHelper::GetNumberOfFrames(gif, &dimension), 3u);

    SDImagePtr still(new SDImage(QPixmap(3, 3)));
    EXPECT_EQ(ZentaDrawImageHelper::GetFrameDelays(still, delays), E_FAIL);
    EXPECT_EQ(ZentaDrawImageHelper::GetFrameDelays(NULL_SDImagePtr, delays), E_FAIL);
    SDPropertyItem item;
    EXPECT_EQ(still->GetPropertyItem(kSDPropertyTagFrameDelay, 16, &item), E_NOTIMPL);
    EXPECT_EQ(still->GetPropertyItem(kSDPropertyTagFrameDelay, 16, nullptr), E_INVALIDARG);
    EXPECT_EQ(ZentaDrawImageHelper::GetNumberOfFrames(still, &dimension), 1u);
}

TEST_F(Images, SelectingFramesOfAnAnimation)
{
    const CAtlString path = Sandboxed("frames.gif");
    ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), picturefiles::Gif(2, 2, {10, 10, 10})));
    SDImagePtr image = SDImage::FromFile(path);
    ASSERT_EQ(image->GetFrameCount(nullptr), 3u);
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 1), S_OK);
    EXPECT_EQ(image->GetRawImage()->toImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 3), S_OK);  // reads nothing, keeps the picture
    EXPECT_EQ(image->GetRawImage()->toImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 4), E_INVALIDARG);
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 0), S_OK);
    EXPECT_EQ(image->GetRawImage()->toImage().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 2), S_OK);
    EXPECT_EQ(image->GetRawImage()->toImage().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image->SelectActiveFrame(nullptr, 1), S_OK);  // back again
    EXPECT_EQ(image->GetRawImage()->toImage().pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(Images, PictureClaimingMoreThanTheCapIsRefusedUndecoded)
{
    const CAtlString path = Sandboxed("huge.png");
    ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), picturefiles::PngHeaderOnly(10000, 10000)));
#if ZB_ADDRESS_SANITIZER
    __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
#endif
    SDImagePtr image = SDImage::FromFile(path);
    SDBitmap bitmap(path);
#if ZB_ADDRESS_SANITIZER
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    EXPECT_LT(gLargestAllocation.load(), size_t(1) << 20);  // the claim is 400 MB of pixels
#endif
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetFrameCount(nullptr), 0u);
    EXPECT_EQ(bitmap.GetWidth(), 0u);
}

TEST_F(Images, AnimationOfMoreFramesThanTheCapIsRefused)
{
    const struct {
        const char* name;
        int frames;
        UINT counted;
        UINT width;
    } cases[] = {{"at-cap.gif", SDImage::kMaxPictureFrames, UINT(SDImage::kMaxPictureFrames), 1},
                 {"over-cap.gif", SDImage::kMaxPictureFrames + 1, 0, 0}};
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed(c.name);
        ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(),
                                        picturefiles::Gif(1, 1, std::vector<int>(size_t(c.frames), 1))));
        SDImagePtr image = SDImage::FromFile(path);
        EXPECT_EQ(image->GetFrameCount(nullptr), c.counted) << c.name;
        EXPECT_EQ(image->GetWidth(), c.width) << c.name;
        EXPECT_EQ(image->FrameDelays().size(), size_t(c.counted)) << c.name;
    }
}

TEST_F(Images, TruncatedAnimationFailsCleanly)
{
    const std::string gif = picturefiles::Gif(8, 8, {10, 10, 10});
    const struct {
        const char* name;
        size_t length;
    } cases[] = {{"header.gif", 13}, {"palette.gif", 20}, {"second-frame.gif", gif.size() * 1 / 2},
                 {"no-trailer.gif", gif.size() - 1}};
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed(c.name);
        ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), gif.substr(0, c.length)));
        SDImagePtr image = SDImage::FromFile(path);
        const UINT frames = image->GetFrameCount(nullptr);
        EXPECT_LE(frames, 3u) << c.name;
        EXPECT_EQ(image->GetWidth(), frames ? 8u : 0u) << c.name;
        EXPECT_EQ(image->SelectActiveFrame(nullptr, frames), frames ? S_OK : E_FAIL) << c.name;
    }
}

TEST_F(Images, SavingPicksTheFormat)
{
    SDImage image(QPixmap::fromImage(WhiteImage(4, 4)));
    const CAtlString bmp = Sandboxed("picture.bmp");
    EXPECT_EQ(image.Save(bmp, &CLSID_ImageTIF), S_OK);
    EXPECT_EQ(Magic(bmp, 4), "\x89PNG");  // TIFF is written as PNG
    EXPECT_EQ(image.Save(CAtlString(L"nodot"), &CLSID_ImagePNG), E_FAIL);  // the sandbox path has dots
    const CAtlString byExtension = Sandboxed("picture.bmp");
    EXPECT_EQ(image.Save(byExtension, nullptr), S_OK);
    EXPECT_EQ(Magic(byExtension, 2), "BM");

    SDBitmapPtr bitmap(new SDBitmap(4, 4));
    const CAtlString jpeg = Sandboxed("bitmap.jpeg");
    EXPECT_EQ(ZentaDrawImageHelper::ZentaDrawImageSave(bitmap, jpeg), S_OK);
    EXPECT_EQ(Magic(jpeg, 2), "\xFF\xD8");
    EXPECT_EQ(ZentaDrawImageHelper::ZentaDrawImageSave(NULL_SDImagePtr, jpeg), E_INVALIDARG);
    CLSID id{};
    EXPECT_EQ(ZentaDrawImageHelper::GetEncoderClsid(L"image/tiff", &id), 1);
    EXPECT_TRUE(IsEqualGUID(id, CLSID_ImageTIF));
    EXPECT_EQ(ZentaDrawImageHelper::GetEncoderClsid(L"image/webp", &id), -1);
}

TEST_F(Images, BitmapPixelsAndLocking)
{
    SDBitmap bitmap(3, 2);
    Color pixel;
    bitmap.GetPixel(2, 1, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0u);  // transparent black
    bitmap.SetPixel(2, 1, Color(0xFF102030u));
    bitmap.GetPixel(2, 1, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0xFF102030u);

    SDBitmapData data;
    const RectF narrow(0, 0, 2, 2), whole(5, 5, 3, 2);
    EXPECT_EQ(bitmap.LockBits(&narrow, 0, 0, &data), E_NOTIMPL);
    EXPECT_EQ(bitmap.LockBits(nullptr, 0, 0, &data), E_INVALIDARG);
    ASSERT_EQ(bitmap.LockBits(&whole, 0, 0, &data), S_OK);
    EXPECT_EQ(data.Width, 3u);
    EXPECT_EQ(data.Height, 2u);
    static_cast<uint32_t*>(data.Scan0)[0] = 0xFF0000FFu;
    EXPECT_EQ(bitmap.UnlockBits(&data), S_OK);
    bitmap.GetPixel(0, 0, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0xFF0000FFu);
    EXPECT_FALSE(bitmap.Clone());
    EXPECT_EQ(bitmap.GetFrameCount(nullptr), 0u);
}

TEST_F(Images, RotateAndMirror)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    SDImage turned(QPixmap::fromImage(source));
    turned.RotateFlip(eSDRotate90FlipNone);
    QImage t = turned.GetRawImage()->toImage();
    ASSERT_EQ(t.size(), QSize(1, 2));
    EXPECT_EQ(t.pixel(0, 0), qRgb(255, 0, 0));  // clockwise: the left end goes to the top
    SDBitmap mirrored(QPixmap::fromImage(source));
    mirrored.RotateFlip(eSDRotateNoneFlipX);
    Color left;
    mirrored.GetPixel(0, 0, &left);
    EXPECT_EQ(left.GetValue(), 0xFF0000FFu);
    mirrored.RotateFlip(eSDRotateFlipType(9));  // not a turn: unchanged
    mirrored.GetPixel(0, 0, &left);
    EXPECT_EQ(left.GetValue(), 0xFF0000FFu);
}

TEST_F(Images, AttributesKeepNothing)
{
    SDImageAttributes attributes;
    SDColorMatrix matrix;
    EXPECT_EQ(matrix.GetRawMatrix().get()[0], 0.0f);
    matrix.SetToIdentity();
    EXPECT_EQ(matrix.GetMutableRawMatrix().get()[6], 1.0f);
    EXPECT_EQ(matrix.GetRawMatrix().get()[1], 0.0f);
    EXPECT_EQ(attributes.SetColorMatrix(&matrix), E_FAIL);
    EXPECT_EQ(attributes.SetColorMatrix(nullptr), E_INVALIDARG);
    EXPECT_EQ(attributes.SetColorKey(Color(), Color(), 0), E_FAIL);
}

TEST_F(Images, FileHelpers)
{
    const CAtlString source = Sandboxed("source.bmp");
    ASSERT_TRUE(WhiteImage(40, 30).save(QString(source), "BMP"));
    const CSize size = ZentaDrawImageHelper::GetImageFileSize(CZentaFilePath(source));
    EXPECT_EQ(size.cx, 40);
    EXPECT_EQ(size.cy, 30);
    const CAtlString metafile = Sandboxed("drawing.wmf");
    ASSERT_TRUE(WhiteImage(400, 300).save(QString(metafile), "PNG"));
    const CSize small = ZentaDrawImageHelper::GetImageFileSize(CZentaFilePath(metafile));
    EXPECT_EQ(small.cx, 4);  // metafiles at 1 %
    EXPECT_EQ(small.cy, 3);
    const CSize missing = ZentaDrawImageHelper::GetImageFileSize(CZentaFilePath(Sandboxed("missing.png")));
    EXPECT_EQ(missing.cx, 0);

    const CZentaFilePath target(Sandboxed("converted.png"));
    EXPECT_TRUE(ZentaDrawImageHelper::CreatePNGFromImageFile(CZentaFilePath(source), target));
    EXPECT_EQ(Magic(target.GetFilePathString(), 4), "\x89PNG");
    EXPECT_FALSE(ZentaDrawImageHelper::CreatePNGFromImageFile(CZentaFilePath(Sandboxed("missing.bmp")), target));
    EXPECT_FALSE(ZentaDrawImageHelper::CreatePNGFromImageFile(CZentaFilePath(source), CZentaFilePath()));

    SDImagePtr loaded;
    EXPECT_EQ(ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(loaded, CZentaFilePath(Sandboxed("missing.png"))),
              E_FAIL);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(loaded, CZentaFilePath(source)), S_OK);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWidth(), 40u);
}

TEST_F(Images, FileToDeleteGoesWithTheImage)
{
    const CAtlString path = Sandboxed("temporary.png");
    ASSERT_TRUE(WhiteImage(2, 2).save(QString(path), "PNG"));
    {
        SDImage image(path, true);
        EXPECT_EQ(image.GetFrameCount(nullptr), 1u);
        EXPECT_TRUE(zbtest::Exists(QString(path).toStdString()));
    }
    EXPECT_FALSE(zbtest::Exists(QString(path).toStdString()));
}

TEST_F(Images, StillPictureIsCountedByTheDecodeItShows)
{
    const CAtlString good = Sandboxed("still.png");
    ASSERT_TRUE(WhiteImage(3, 2).save(QString(good), "PNG"));
    const struct {
        const char* name;
        std::string bytes;  // empty: the good file above
        UINT frames;
    } cases[] = {{"still.png", "", 1}, {"header-only.png", picturefiles::PngHeaderOnly(3, 2), 0},
                 {"empty.jpg", std::string(), 0}};
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed(c.name);
        if (!c.bytes.empty() || std::string(c.name) != "still.png")
            ASSERT_TRUE(picturefiles::Write(QString(path).toStdString(), c.bytes));
        SDImagePtr image = SDImage::FromFile(path);
        EXPECT_EQ(image->GetFrameCount(nullptr), c.frames) << c.name;
        EXPECT_EQ(image->GetWidth(), c.frames ? 3u : 0u) << c.name;
        EXPECT_TRUE(image->FrameDelays().empty()) << c.name;
        EXPECT_EQ(image->SelectActiveFrame(nullptr, 0), c.frames ? S_OK : E_FAIL) << c.name;
        EXPECT_EQ(image->GetWidth(), c.frames ? 3u : 0u) << c.name;
    }
}
