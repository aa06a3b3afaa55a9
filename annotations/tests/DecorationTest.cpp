#include <gtest/gtest.h>

#include <QImage>

#include "AnnotationTestSupport.h"
#include "CAnnProp.h"
#include "CAnnotationDrawingHelper.h"
#include "OffscreenApplication.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"

namespace {

// Decorations of an annotation at (40, 60, 100 x 50) drawn on a white picture at scale 1.
class DecorationCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        offscreen_application::EnsureApplication();
        Start();
    }
    void Start()
    {
        ctx.reset();
        image = QImage(200, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        ctx.reset(new SDGraphicsContext(&image));
    }
    void Done() { ctx.reset(); }
    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }

    QImage image;
    SDGraphicsContextPtr ctx;
};

TEST_F(DecorationCase, HandlesFollowLocksAndTypes)
{
    const struct {
        ANNOTATION_TYPE type;
        long lock;
        bool resizeKnob, rotateKnob;
    } cases[] = {{ANNOTATION_SHAPE, 0, true, true},
                 {ANNOTATION_SHAPE, 8, true, false},
                 {ANNOTATION_SHAPE, 4, false, true},
                 {ANNOTATION_TABLE, 0, true, false}};
    for (const auto& c : cases) {
        Start();
        TestAnnotationRef a(c.type);
        a->put_RawPosition(40, 60, 140, 110);
        a->SetLock(c.lock);
        EXPECT_EQ(S_OK, a->DrawAnnotationSelectionStuff(ctx, 1, 0x30, false));
        Done();
        // The rotate knob at (90, 40.5) is light grey inside; the resize knob at (143.5, 113.5) white
        // inside a black outline (its rim at x = 150).
        EXPECT_EQ(c.rotateKnob, At(90, 40) == 0xD3D3D3) << c.type << " " << c.lock;
        EXPECT_EQ(c.resizeKnob, qGray(image.pixel(150, 113)) < 128) << c.type << " " << c.lock;
    }
}

// The drawing helper with the state given: the frame colour over white on the top edge at
// (21, 40), the rotate knob's inside, the resize knob's rim, a button's face.
TEST_F(DecorationCase, HelperDrawsTheStateItIsGiven)
{
    const PointF button(100, 100);
    const struct {
        long lock;
        bool cloner, information, active, resizable, rotatable;
        PointF context, move;
        unsigned long flags;
        QRgb frame;
        bool rotateKnob, resizeKnob, contextFace, moveFace;
    } cases[] = {
        {0, false, false, false, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0x000000, true, true, false, false},
        {0, false, false, true, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0x0000FF, true, true, false, false},
        {0, false, true, true, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0xFF0000, true, true, false, false},
        {0, false, true, false, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0x000000, true, true, false, false},
        {2, false, false, false, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0xBFBFBF, true, true, false, false},
        {0, true, false, true, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0xBFBFFF, true, true, false, false},
        {8, false, false, false, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0xBFBFBF, false, true, false, false},
        {0, false, false, false, false, false, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x30, 0x000000, false, false, false, false},
        {0, false, false, false, true, true, NO_BUTTON_LOCATION, NO_BUTTON_LOCATION, 0x00, 0x000000, false, false, false, false},
        {0, false, false, false, true, true, button, NO_BUTTON_LOCATION, 0x40, 0x000000, false, false, true, false},
        {0, false, false, false, true, true, button, NO_BUTTON_LOCATION, 0x00, 0x000000, false, false, false, false},
        {0, false, false, false, true, true, NO_BUTTON_LOCATION, button, 0x00, 0x000000, false, false, false, true},
    };
    int row = 0;
    for (const auto& c : cases) {
        Start();
        EXPECT_EQ(S_OK, CAnnotationDrawingHelper::DrawAnnotationSelectionStuff(
                            ctx, 1, c.flags, c.active, RectF(20.5f, 40.5f, 100, 50), c.lock,
                            c.cloner, c.information, c.resizable, c.rotatable, c.context, c.move));
        Done();
        const QRgb frame = At(21, 40);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((c.frame >> shift) & 0xFF), int((frame >> shift) & 0xFF), 3)
                << row << " " << std::hex << frame;
        // Rotate knob centred on (70.5, 21), resize knob on (124, 94).
        EXPECT_EQ(c.rotateKnob, At(70, 21) != 0xFFFFFF) << row;
        EXPECT_EQ(c.resizeKnob, qGray(image.pixel(131, 94)) < 200) << row;
        // The context button's face spans (92..108), the move button's (100..116).
        EXPECT_EQ(c.contextFace, At(94, 94) != 0xFFFFFF) << row;
        EXPECT_EQ(c.moveFace, At(114, 94) != 0xFFFFFF) << row;
        ++row;
    }
}

TEST_F(DecorationCase, IconsWithoutAProviderDrawNothing)
{
    TestAnnotationRef a;
    a->put_RawPosition(40, 60, 140, 110);
    a->PutProperty(CStringProp(8, L"http://a.example"));
    a->PutProperty(CStringProp(11, L"sound.wav"));
    a->PutProperty(CBoolProp(88, true));
    EXPECT_EQ(S_OK, a->DrawLink(ctx, 1));
    EXPECT_EQ(S_OK, a->DrawSound(ctx, 1));
    EXPECT_EQ(S_OK, a->DrawInformation(ctx, 1));
    Done();
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_EQ(white, image);
}

}  // namespace

namespace {

TEST_F(DecorationCase, DecorationsLeaveTheTransformAsFound)
{
    TestAnnotationRef a;
    a->put_RawPosition(40, 60, 140, 110);
    a->put_Rotation(30);
    ctx->TranslateTransform(5, 7);
    a->DrawAnnotationSelectionStuff(ctx, 1, 0x70, true);
    a->DrawAnnotationHighlight(ctx, 1);
    SDMatrixPtr after(new SDMatrix);
    ctx->GetTransform(after);
    float e[6];
    after->GetElements(e);
    const float expected[6] = {1, 0, 0, 1, 5, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(expected[i], e[i], 1e-5) << i;
}

}  // namespace
