#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <ctime>
#include <cmath>
#include <string>

#include "CComPtr.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentLimits.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"
#include "TextTestSupport.h"

namespace document_numbers_test {

// One number of an element, "@" standing for it.
struct Attribute {
    const char* what;
    const char* document;
    bool integer;  // read as strtol reads: no text is refused, every value clamped
};

const Attribute kAttributes[] = {
    {"rect x", R"~(<rect x="@" y="5" width="70" height="40" stroke="#00ff00" stroke-width="3"/>)~", false},
    {"rect y", R"~(<rect x="5" y="@" width="70" height="40" stroke="#00ff00" stroke-width="3"/>)~", false},
    {"rect width", R"~(<rect x="5" y="5" width="@" height="40" stroke="#00ff00" stroke-width="3"/>)~", false},
    {"rect height", R"~(<rect x="5" y="5" width="70" height="@" stroke="#00ff00" stroke-width="3"/>)~", false},
    {"rect stroke-width", R"~(<rect x="5" y="5" width="70" height="40" stroke="#00ff00" stroke-width="@"/>)~", true},
    {"ellipse cx", R"~(<ellipse cx="@" cy="20" rx="20" ry="10" stroke-width="2"/>)~", false},
    {"ellipse ry", R"~(<ellipse cx="50" cy="20" rx="20" ry="@" stroke-width="2"/>)~", false},
    {"arc width", R"~(<arc pointx="2" pointy="10" width="@" height="60" start-angle="45" sweep-angle="180" stroke-width="2"/>)~", false},
    {"arc sweep-angle", R"~(<arc pointx="2" pointy="10" width="100" height="60" start-angle="45" sweep-angle="@" stroke-width="2"/>)~", false},
    {"polygon points", R"~(<polygon points="@,1 20,30 40,5" stroke-width="2"/>)~", false},
    {"path d x", R"~(<path d="M@ 1 L20 30 L40 5 z" stroke-width="2"/>)~", false},
    {"path d y", R"~(<path d="M1 2 L20 @ L40 5 z" stroke-width="2"/>)~", false},
    {"shape transform", R"~(<rect x="5" y="5" width="70" height="40" stroke-width="3" transform="rotate(@,40,25)"/>)~", false},
    {"shape opacity", R"~(<rect x="5" y="5" width="70" height="40" stroke-width="3" opacity="@"/>)~", false},
    {"line x1", R"~(<line x1="@" y1="2" x2="70" y2="40" stroke-width="3"/>)~", false},
    {"line y2", R"~(<line x1="1" y1="2" x2="70" y2="@" stroke-width="3"/>)~", false},
    {"stroke points x", R"~(<polyline points="@,20 30,40 50,60" stroke="#ff0000" stroke-width="3"/>)~", false},
    {"stroke points y", R"~(<polyline points="10,20 30,@ 50,60" stroke="#ff0000" stroke-width="3"/>)~", false},
    {"stroke stroke-width", R"~(<polyline points="10,20 30,40" stroke="#ff0000" stroke-width="@"/>)~", true},
    {"stroke OrigWidth", R"~(<polyline points="10,20 30,40" stroke-width="3" OrigWidth="@"/>)~", false},
    {"stroke tiny OrigWidth", R"~(<polyline points="10,20 30,40" stroke-width="@" OrigWidth="1e-300"/>)~", true},
    {"stroke thicknessMultiplier", R"~(<polyline points="10,20 30,40" stroke-width="3" OrigWidth="3" thicknessMultiplier="@"/>)~", false},
    {"stroke transform", R"~(<polyline points="10,20 30,40" stroke-width="3" transform="rotate(@,20,30)"/>)~", false},
    {"highlighter opacity", R"~(<polyline hilighter="1" points="10,20 30,40" stroke-width="3" opacity="@"/>)~", false},
    {"text translate", R"~(<text transform="translate(@,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"/>)~", false},
    {"text rotate", R"~(<text transform="translate(1,3) rotate(@,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"/>)~", false},
    {"text centre", R"~(<text transform="translate(1,3) rotate(0,@,10) scale(-1,1)" width="100" editwidth="100" editheight="20"/>)~", false},
    {"text width", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="@" editwidth="100" editheight="20"/>)~", false},
    {"text editwidth", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="@" editheight="20"/>)~", false},
    {"text editheight", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="@"/>)~", false},
    {"text span x", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"><tspan><tspan><tspan x="@" y="0" textLength="30" font-size="16">Hi</tspan></tspan></tspan></text>)~", false},
    {"text span font-size", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"><tspan><tspan><tspan x="0" y="0" textLength="30" font-size="@">Hi</tspan></tspan></tspan></text>)~", false},
    {"text span baseline-shift", R"~(<text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"><tspan><tspan><tspan x="0" y="0" textLength="30" font-size="16" baseline-shift="@">Hi</tspan></tspan></tspan></text>)~", false},
    {"text in shape layoutx", R"~(<g class="textshape" layoutx="@" layouty="0" layoutwidth="1" layoutheight="1"><rect x="5" y="5" width="70" height="40" stroke-width="3"/><text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"/></g>)~", false},
    {"text in shape layoutwidth", R"~(<g class="textshape" layoutx="0" layouty="0" layoutwidth="@" layoutheight="1"><rect x="5" y="5" width="70" height="40" stroke-width="3"/><text transform="translate(1,3) rotate(0,50,10) scale(1,1)" width="100" editwidth="100" editheight="20"/></g>)~", false},
    {"group xqk_transform", R"~(<g class="group" xqk_transform="rotate(@,10,10)"><rect x="5" y="5" width="70" height="40" stroke-width="3"/></g>)~", false},
    {"group member", R"~(<g class="group"><rect x="@" y="5" width="70" height="40" stroke-width="3"/><rect x="5" y="5" width="7" height="4" stroke-width="3"/></g>)~", false},
    {"metafile member", R"~(<g class="metafile"><line x1="@" y1="2" x2="70" y2="40" stroke-width="3"/><line x1="1" y1="2" x2="70" y2="40" stroke-width="3"/></g>)~", false},
    {"image x", R"~(<image x="@" y="0" width="10" height="10"/>)~", false},
    {"image height", R"~(<image x="0" y="0" width="10" height="@"/>)~", false},
    {"document camera width", R"~(<documentscanner x="0" y="0" width="@" height="10"/>)~", false},
    {"fancy pen image_size", R"~(<g class="fancypen" pentype="0" stroke-width="3" points="1,2 30,40" image_size="@"><g class="penink" inkstyle="0"/></g>)~", true},
    {"fancy pen tiled_size", R"~(<g class="fancypen" pentype="0" stroke-width="3" points="1,2 30,40"><g class="penink" inkstyle="2" tiled_size="@"><polyline points="1,2 3,4" stroke-width="3"/></g></g>)~", true},
};

const char* const kValues[] = {"nan", "-nan", "inf", "-infinity", "1e999", "1e308", "-1e308", "2147483648", "-2147483649", "3e38"};

bool IsFinite(const char* value) { return std::isfinite(std::strtod(value, nullptr)); }

std::string With(const char* document, const char* value)
{
    std::string text = document;
    text.replace(text.find('@'), 1, value);
    return text;
}

// Everything a page does with an annotation it read, whose numbers must all stay in range.
void UseAsAPage(IAnnotation4Base* a, const std::string& where)
{
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    const double most = 4 * kMaxPageCoordinate;
    for (float v : {l, t, r, b})
        EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= most) << where << ": " << v;
    for (float scale : {1.0f, 0.25f, 4.0f}) {
        const tagRECT redraw = a->get_RedrawRect(true, scale);
        EXPECT_LE(redraw.left, redraw.right) << where;
        EXPECT_LE(redraw.top, redraw.bottom) << where;
    }
    a->HitTestAnnotationAgainstRedrawRect(tagRECT{0, 0, 10, 10});
    a->HitTestAnnotationAgainstBoundingRect(tagRECT{-5, -5, 100, 100});
    CAtlString found;
    a->HitTestAnnotationAgainstPoint(tagPOINT{5, 5}, 1, 0xFFFF, found);
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    a->DrawAnnotation(SDGraphicsContextPtr(new SDGraphicsContext(&image)), RectF(0, 0, 16, 16), false, 1);
    CAtlStringA saved;
    if (FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, saved, XSAVE_NORMAL)))
        return;  // a picture without its file writes nothing
    const std::string text = saved.GetString();
    EXPECT_EQ(std::string::npos, text.find("nan")) << where << ": " << text;
    EXPECT_EQ(std::string::npos, text.find("inf")) << where << ": " << text;
    IAnnotation4Base* again = nullptr;
    EXPECT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &again)) << text;
    if (again)
        again->Release();
}

// Every number a reader takes: text that is no finite number fails the element (a group keeps
// its other members), any other is clamped into the page range; nothing a page then does with the
// annotation leaves that range (the sanitizers watch every conversion).
TEST(DocumentNumbers, NonFiniteRefusedAndHugeClampedInEveryElement)
{
    text_test_support::EnsureApplication();
    for (const Attribute& attribute : kAttributes) {
        for (const char* value : kValues) {
            const std::string text = With(attribute.document, value);
            const std::string where = std::string(attribute.what) + " = " + value;
            IAnnotation4Base* read = nullptr;
            const HRESULT hr = CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &read);
            CComPtr<IAnnotation4Base> held;
            held.Attach(read);
            const bool member = std::string(attribute.what).find("member") != std::string::npos;
            if (!attribute.integer && !IsFinite(value) && !member) {
                EXPECT_EQ(E_FAIL, hr) << where;
                EXPECT_EQ(nullptr, read) << where;
                continue;
            }
            ASSERT_EQ(S_OK, hr) << where;
            ASSERT_NE(nullptr, read) << where;
            if (member) {
                CAtlStringA saved;
                CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(read, saved, XSAVE_NORMAL);
                const size_t members = std::count(saved.GetString(), saved.GetString() + saved.GetLength(), '<') - 2;  // less the group's tags
                EXPECT_EQ(IsFinite(value) ? 2u : 1u, members) << where << ": " << saved.GetString();
            }
            UseAsAPage(read, where);
        }
    }
}

// The text of a stroke of `points` points.
std::string Stroke(unsigned points)
{
    std::string text = "<polyline points=\"";
    text.reserve(text.size() + size_t(points) * 8 + 64);
    for (unsigned i = 0; i < points; ++i)
        text += std::to_string(i % 997) + "," + std::to_string(i % 13) + " ";
    return text + "\" stroke=\"#ff0000\" stroke-width=\"3\"/>";
}

// The fastest of three reads of the text, in seconds, and its result.
// The reading thread's processor time, so that a loaded machine's scheduling does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double SecondsToRead(const std::string& text, HRESULT& hr, int tries = 3)
{
    double fastest = 1e9;
    for (int i = 0; i < tries; ++i) {
        const double start = ThreadSeconds();
        IAnnotation4Base* read = nullptr;
        hr = CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &read);
        fastest = std::min(fastest, ThreadSeconds() - start);
        if (read)
            read->Release();
    }
    return fastest;
}

unsigned PointsOf(const char* text)
{
    IAnnotation4Base* read = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text, nullptr, &read) != S_OK)
        return 0;
    CComPtr<IAnnotation4Base> held;
    held.Attach(read);
    CAtlArray<tagPenPointF> points;
    read->GetAnnotationAsVectorList(false, points, true);
    return points.GetCount();
}

TEST(DocumentPointCaps, TenMillionPointsAreRefusedWithinASecond)
{
    std::string text = "<polyline points=\"";
    for (int i = 0; i < 10000000; ++i)
        text += "1,1 ";
    text += "\" stroke-width=\"3\"/>";
    HRESULT hr;
    const double seconds = SecondsToRead(text, hr, 1);
    EXPECT_EQ(E_INVALIDARG, hr);
    EXPECT_LT(seconds, 1.0) << "seconds to refuse";
}

TEST(DocumentPointCaps, AStrokeReadsUpToItsCap)
{
    HRESULT hr;
    SecondsToRead(Stroke(kMaxPointsPerStroke), hr, 1);
    EXPECT_EQ(S_OK, hr);
    SecondsToRead(Stroke(kMaxPointsPerStroke + 1), hr, 1);
    EXPECT_EQ(E_FAIL, hr);
    // A path's points count against the same cap.
    std::string path = "<path stroke-width=\"2\" d=\"M1 1";
    for (unsigned i = 0; i < kMaxPointsPerStroke; ++i)
        path += " L2 2";
    SecondsToRead(path + "\"/>", hr, 1);
    EXPECT_EQ(E_FAIL, hr);
}

TEST(DocumentPointCaps, ADocumentsStrokesTogetherAreCapped)
{
    const std::string stroke = Stroke(kMaxPointsPerStroke / 2);
    std::string group = "<g class=\"group\">";
    for (unsigned n = 0; n * (kMaxPointsPerStroke / 2) <= kMaxPointsPerDocument; ++n)
        group += stroke;
    HRESULT hr;
    SecondsToRead(group + "</g>", hr, 1);
    EXPECT_EQ(E_INVALIDARG, hr);
    // Entities decode to more separators than the text shows: points are counted once decoded.
    EXPECT_EQ(3u, PointsOf("<polyline stroke-width=\"3\" points=\"1,1&#32;2,2 3,3\"/>"));
}

// Reading is linear in the points: four times the points take about four times as long.
TEST(DocumentPointCaps, AStrokeReadsInLinearTime)
{
    const unsigned most = kMaxPointsPerStroke;
    HRESULT small, large;
    const double quarter = SecondsToRead(Stroke(most / 4), small);
    const double whole = SecondsToRead(Stroke(most), large);
    EXPECT_EQ(S_OK, small);
    EXPECT_EQ(S_OK, large);
    EXPECT_LT(whole, 7 * quarter) << quarter << " s, then " << whole << " s";
}

}  // namespace document_numbers_test
