// The numbered button pictures as a user meets them: each one the buttons ask for is a drawn,
// readable picture, and every shipped layout shows its keys with them.

#include "ButtonTestSupport.h"
#include "LayoutTestSupport.h"

#include "KeyboardResources.h"
#include "LayoutModel.h"
#include "PanelView.h"

#include <QBoxLayout>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace numberedpicturestest {

// Every number a button asks for: the keys of fixed role, the menu button, help, the mouse-state
// tools with their pressed faces and the keyboard's command picture.
const int kUsedNumbers[] = {9,   22,  23,  36,  37,  50,  62,  64,  65,   66,   105,  107,  108, 109, 110, 111, 112,
                            113, 114, 115, 116, 117, 118, 119, 133, 134, 135, 200, 512, 2107, 2108, 2109};

QImage PictureOf(int number)
{
    return QImage(QStringLiteral(":") + QString::number(number)).convertToFormat(QImage::Format_ARGB32);
}

bool Transparent(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// Pixels that are nearly opaque and dark: the glyph that has to read on a light key face.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 200 && qGray(pixel) < 90)
                ++dark;
        }
    return dark;
}

TEST(NumberedPictures, EachUsedNumberIsADrawnPictureOnATransparentGround)
{
    InitKeyboardResources();
    for (int number : kUsedNumbers) {
        SCOPED_TRACE(number);
        const QImage image = PictureOf(number);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(Transparent(image, 0, 0) && Transparent(image, 31, 0) && Transparent(image, 0, 31) &&
                    Transparent(image, 31, 31));
        EXPECT_GE(DarkPixels(image), 30);
        // Not a square with a number on it: at least a third of the picture is left clear.
        int clear = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                clear += Transparent(image, x, y) ? 1 : 0;
        EXPECT_GE(clear, 32 * 32 / 3);
    }
}

TEST(NumberedPictures, KeysOfDifferentMeaningLookDifferent)
{
    InitKeyboardResources();
    // Left and right of the same key share their picture; right Ctrl is drawn with 109.
    const std::map<int, int> sameAs = {{62, 50}, {109, 37}, {134, 133}};
    std::map<int, QImage> pictures;
    for (int number : kUsedNumbers)
        pictures[number] = PictureOf(number);
    for (const auto& [number, image] : pictures) {
        for (const auto& [other, otherImage] : pictures) {
            if (other <= number)
                continue;
            SCOPED_TRACE(std::to_string(number) + " and " + std::to_string(other));
            const auto pair = sameAs.find(other);
            if (pair != sameAs.end() && pair->second == number)
                EXPECT_EQ(image, otherImage);
            else
                EXPECT_NE(image, otherImage);
        }
    }
}

class NumberedPicturesXvfbTest : public buttontest::ButtonXvfbTest {};

TEST_F(NumberedPicturesXvfbTest, ShippedLayoutsAreSavedForReview)
{
    for (const char* name :
         {"KeyboardSimple", "KeyboardSimpleCaps", "KeyboardClassic101", "KeyboardClassic102", "KeyboardNumpad"}) {
        SCOPED_TRACE(name);
        const std::string path = kbtest::NewSandboxFile(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/") + QString::fromLatin1(name), QString::fromStdString(path)));
        const std::unique_ptr<CLayoutModel> layout = kbtest::ReadLayoutFile(path);
        ASSERT_NE(layout, nullptr);
        buttontest::RecordingController controller;
        QWidget window;
        auto* box = new QHBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        auto* view = new CPanelView(&window);
        view->Create(layout->GetPanels(), &controller);
        box->addWidget(view);
        ASSERT_TRUE(ShowAt(window, QPoint(10, 10)));
        EXPECT_TRUE(buttontest::SaveScreenshot(window, std::string("layout-") + name));
    }
}

}  // namespace numberedpicturestest
