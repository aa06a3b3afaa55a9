#include <gtest/gtest.h>

#include "SDMatrix.h"

#include <QTransform>

namespace {

PointF Mapped(const SDMatrix& m, PointF p)
{
    m.TransformPoints(&p, 1);
    return p;
}

}  // namespace

TEST(Matrix, OperationsApplyBeforeTheExistingTransform)
{
    SDMatrix m;
    m.Translate(10, 0);
    m.Scale(2, 2);
    const PointF p = Mapped(m, {1, 1});
    EXPECT_FLOAT_EQ(p.X, 12);
    EXPECT_FLOAT_EQ(p.Y, 2);
}

TEST(Matrix, RotatesClockwiseAboutACentre)
{
    SDMatrix m;
    m.RotateAt(90, {10, 10});
    const PointF p = Mapped(m, {20, 10});
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 20, 1e-5);
}

TEST(Matrix, ElementsInTheirOrder)
{
    const float elements[] = {1, 2, 3, 4, 5, 6};
    SDMatrix m(elements);
    float out[6] = {};
    m.GetElements(out);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], elements[i]) << i;
    const PointF p = Mapped(m, {1, 1});  // (m11 + m21 + dx, m12 + m22 + dy)
    EXPECT_FLOAT_EQ(p.X, 9);
    EXPECT_FLOAT_EQ(p.Y, 12);
    SDMatrixPtr clone = m.Clone();
    m.Reset();
    EXPECT_TRUE(m.GetRawMatrix().isIdentity());
    EXPECT_FALSE(clone->GetRawMatrix().isIdentity());
}

TEST(Matrix, InverseOfASingularMatrixIsTheIdentity)
{
    SDMatrix singular;
    singular.Scale(0, 0);
    SDMatrix target;
    target.Translate(5, 5);
    singular.GetInverse(target);
    EXPECT_TRUE(target.GetRawMatrix().isIdentity());

    SDMatrix m;
    m.Translate(3, 4);
    m.Scale(2, 2);
    SDMatrixPtr inverse;
    m.GetInverse(inverse);
    ASSERT_TRUE(inverse);
    const PointF back = Mapped(*inverse, Mapped(m, {7, -1}));
    EXPECT_NEAR(back.X, 7, 1e-5);
    EXPECT_NEAR(back.Y, -1, 1e-5);
}
