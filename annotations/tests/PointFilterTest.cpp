#include <gtest/gtest.h>

#include <cmath>

#include "CAnnotationArray.h"
#include "CAtlStringA.h"
#include "CGraphicsPathCommand.h"
#include "CInkServices.h"
#include "CMovingExpAverageFilter.h"
#include "CPointBounds.h"
#include "CWhittlePointFilter.h"
#include "SnapAngle.h"

namespace {

CAtlArray<CGraphicsPathCommand>& Path(CAtlArray<CGraphicsPathCommand>& path,
                                      std::initializer_list<PointF> points)
{
    bool first = true;
    for (PointF p : points) {
        path.Add(CGraphicsPathCommand(first ? 'M' : 'L', p.X, p.Y));
        first = false;
    }
    return path;
}

TEST(PointFilters, StraightRunsAndRepeatsCollapse)
{
    const struct {
        std::initializer_list<PointF> in;
        std::vector<std::pair<float, float>> out;
    } cases[] = {
        {{PointF(0, 0), PointF(1, 0), PointF(2, 0), PointF(3, 0)}, {{0, 0}, {3, 0}}},
        {{PointF(0, 0), PointF(0, 0)}, {{0, 0}}},
        {{PointF(0, 0), PointF(5, 0), PointF(5, 0), PointF(10, 0)}, {{0, 0}, {10, 0}}},
        {{PointF(0, 0), PointF(100, 0), PointF(100, 100)}, {{0, 0}, {100, 0}, {100, 100}}},
    };
    for (const auto& c : cases) {
        CAtlArray<CGraphicsPathCommand> in, out;
        CWhittlePointFilter filter;
        ASSERT_EQ(S_OK, filter.FilterPath(Path(in, c.in), out, SizeF(0, 0),
                                          CWhittlePointFilter::DEFAULT_COS_THETA_THRESHOLD, 0.03125f));
        ASSERT_EQ(c.out.size(), out.GetCount());
        for (unsigned i = 0; i < out.GetCount(); ++i) {
            PointF p;
            out[i].GetPoint(p);
            EXPECT_EQ(c.out[i].first, p.X);
            EXPECT_EQ(c.out[i].second, p.Y);
        }
    }
}

TEST(PointFilters, InvalidParametersAndPaths)
{
    CAtlArray<CGraphicsPathCommand> in, out;
    Path(in, {PointF(0, 0), PointF(1, 1)});
    CWhittlePointFilter filter;
    EXPECT_EQ(E_INVALIDARG, filter.FilterPath(in, out, SizeF(), 1.5f, 0.1f));
    EXPECT_EQ(E_INVALIDARG, filter.FilterPath(in, out, SizeF(), 0, -0.1f));
    EXPECT_EQ(E_INVALIDARG, filter.FilterPath(in, out, SizeF(), std::nanf(""), 0.1f));
    EXPECT_EQ(0u, out.GetCount());
    CAtlArray<CGraphicsPathCommand> lineFirst;
    lineFirst.Add(CGraphicsPathCommand('L', 0, 0));
    EXPECT_EQ(E_INVALIDARG, filter.FilterPath(lineFirst, out, SizeF(), 0, 0.1f));
    EXPECT_EQ(0xBF7D3AA3u, *reinterpret_cast<const uint32_t*>(&CWhittlePointFilter::DEFAULT_COS_THETA_THRESHOLD));
    CAtlArray<tagPenPointF> pen;
    pen.Add(tagPenPointF{0, 0, true});
    pen.Add(tagPenPointF{5, 5, false});
    CAtlArray<PointF> points;
    EXPECT_EQ(S_OK, filter.FilterPenPoints(pen, points, SizeF(), -0.4f, 0.5f));
    EXPECT_EQ(2u, points.GetCount());
}

TEST(PointFilters, SnapAngleTable)
{
    const float cases[][2] = {{-90, 270}, {450, 90}, {2.9f, 0}, {3.0f, 3.0f}, {92.9f, 90},
                              {360, 0}, {359.7f, 0}, {181, 180}, {45, 45}, {268, 270}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c[1], SnapAngle(c[0])) << c[0];
}

TEST(PointFilters, PathCommandText)
{
    CGraphicsPathCommand line('L', 5, 6);
    CAtlStringA text;
    EXPECT_EQ(S_OK, line.ToString(text));
    EXPECT_STREQ("L5.00 6.00 ", text.GetString());
    CGraphicsPathCommand read;
    EXPECT_EQ(S_OK, read.FromString(CAtlStringA("  L 5 6")));
    EXPECT_TRUE(read.Equals(line));
    EXPECT_EQ(S_OK, read.FromString(text));
    EXPECT_TRUE(read.Equals(line));
    EXPECT_EQ(E_UNEXPECTED, read.FromString(CAtlStringA("X")));
    EXPECT_EQ('Z', read.GetCommand());
    EXPECT_EQ(E_INVALIDARG, read.FromString(CAtlStringA("   ")));
    EXPECT_EQ(E_INVALIDARG, read.FromString(CAtlStringA("L 5")));
    EXPECT_EQ(E_INVALIDARG, read.SetCommand('Q'));
    PointF p;
    EXPECT_EQ(E_NOTIMPL, read.GetPoint(p));
    EXPECT_EQ(S_OK, read.ToString(text));
    EXPECT_STREQ("Z ", text.GetString());
}

TEST(PointFilters, BoundsUnion)
{
    CPointBounds empty, some;
    some.AddPoint(3, 4);
    some.AddPoint(-1, 10);
    empty.Union(some);
    EXPECT_FALSE(empty.IsEmpty());
    EXPECT_EQ(-1, empty.GetMinX());
    EXPECT_EQ(4, empty.GetWidth());
    EXPECT_EQ(6, empty.GetHeight());
    some.Union(CPointBounds());
    EXPECT_EQ(10, some.GetMaxY());
}

TEST(PointFilters, SmoothingTrailsThePointer)
{
    CMovingExpAverageFilter f;
    f.StartFilter(0, 0);
    f.MoveFilter(27, 9);
    EXPECT_FLOAT_EQ(0, f.ox0);
    EXPECT_FLOAT_EQ(3, f.ox1);
    EXPECT_FLOAT_EQ(8, f.ox2);
    EXPECT_FLOAT_EQ(1, f.oy1);
    f.EndFilter(30, 10);
    EXPECT_EQ(30, f.ox2);
    EXPECT_EQ(10, f.oy2);
}

TEST(InkRecogniser, RecognisesNothing)
{
    std::unique_ptr<IZENTAInkRecognizer> r(CreateMultiLanguageInkRecognizer(true));
    EXPECT_EQ(E_FAIL, r->OpenSession(false, false));
    EXPECT_EQ(E_FAIL, r->AddStroke(CAtlArray<PointF>()));
    CAtlArray<CAtlString> answers;
    answers.Add(CAtlString(L"kept"));
    EXPECT_EQ(S_OK, r->GetAnswers(answers));
    EXPECT_EQ(1u, answers.GetCount());
    EXPECT_FALSE(r->IsInkRecognitionSupported());
    EXPECT_FALSE(r->IsInkRecognitionEnabled());
    EXPECT_EQ(S_OK, r->CloseSession());
}

}  // namespace

#include "AnnotationTestSupport.h"
#include "CAnnotationManipulator.h"

namespace {

// A stroke of three points whose middle point cuts the stroke.
class CCutStroke : public CTestAnnotation {
public:
    HRESULT GetAnnotationAsVectorList(bool, CAtlArray<tagPenPointF>& points, bool) override
    {
        points.Add(tagPenPointF{0, 0, true});
        points.Add(tagPenPointF{1, 1, false});
        points.Add(tagPenPointF{2, 2, true});
        return S_OK;
    }
};

class CountingRecognizer : public CInkServices {
public:
    HRESULT OpenSession(bool, bool) override { return S_OK; }
    HRESULT AddStroke(const CAtlArray<PointF>& stroke) override
    {
        sizes.push_back(stroke.GetCount());
        return S_OK;
    }
    HRESULT GetAnswers(CAtlArray<CAtlString>& answers) override
    {
        answers.Add(CAtlString(L"ab"));
        return S_OK;
    }
    std::vector<unsigned> sizes;
};

TEST(InkRecogniser, StrokesAreCutAtUnconnectedPoints)
{
    CCutStroke* a = new CCutStroke;
    CountingRecognizer recognizer;
    CAtlArray<CAtlString> answers;
    EXPECT_EQ(S_OK, CAnnotationManipulator::DoTextRecognitionOnAnnotation(a, &recognizer, answers));
    EXPECT_EQ((std::vector<unsigned>{2, 1}), recognizer.sizes);
    EXPECT_EQ(1u, answers.GetCount());
    CInkServices none;
    EXPECT_EQ(E_FAIL, CAnnotationManipulator::DoTextRecognitionOnAnnotation(a, &none, answers));
    EXPECT_EQ(E_INVALIDARG, CAnnotationManipulator::DoTextRecognitionOnAnnotation(nullptr, &none, answers));
    a->Release();
}

}  // namespace
