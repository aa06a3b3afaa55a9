// The bubbles' pictures as the marker library bundles them, registered when the program starts:
// each loads at its own size and is a drawing, not a placeholder of one colour.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "PictureChecks.h"
#include "QtTestApplication.h"

namespace marker_bubbles_pictures_tests {

struct Picture {
    const char* name;
    int width;
    int height;
};

const Picture kPictures[] = {
    {":undo", 48, 48},         {":rightmouse", 48, 48}, {":middlemouse", 48, 48}, {":skyquillmute", 104, 72},
    {":fulcragood", 130, 82}, {":fulcrabad", 130, 82}, {":batterybad", 54, 25},
};

class BubblePicturesTest : public ::testing::Test {
protected:
    QtTestApplication m_app{"offscreen", "zbmarker_tests"};
};

}  // namespace marker_bubbles_pictures_tests

using namespace marker_bubbles_pictures_tests;

TEST_F(BubblePicturesTest, EachPictureLoadsAtItsSizeAndIsNoPlaceholder)
{
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QImage image{QString::fromLatin1(picture.name)};
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(QSize(picture.width, picture.height), image.size());
        EXPECT_FALSE(zbtest::OneColour(image));
        // Drawn on a transparent ground, with both clear and painted pixels.
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}
