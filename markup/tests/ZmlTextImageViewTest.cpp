#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlImageModel.h"
#include "ZmlImageView.h"
#include "ZmlMenuModel.h"
#include "ZmlTextModel.h"
#include "ZmlTextView.h"
#include "ZmlViewConstants.h"

#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "SDBitmap.h"
#include "SDFont.h"
#include "SDImage.h"
#include "SDSolidBrush.h"
#include "SandboxLocale.h"
#include "TestOutput.h"

#include <QPixmap>
#include <tinyxml.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <typeinfo>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

// Answers aliases from a table (others as themselves) and images by name, and records the names
// it was asked for.
class ResourceController : public RecordingController {
public:
    CAtlString GetStringForAlias(const CAtlString& alias) override
    {
        const auto found = aliases.find(alias.GetString());
        return found == aliases.end() ? alias : CAtlString(found->second.c_str());
    }
    boost::shared_ptr<SDImage> GetImageResource(const CAtlString& name) override
    {
        asked.push_back(name.GetString());
        return image;
    }

    std::map<std::wstring, std::wstring> aliases;
    std::vector<std::wstring> asked;
    boost::shared_ptr<SDImage> image;
};

boost::shared_ptr<SDImage> SolidImage(int w, int h, QColor colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return boost::shared_ptr<SDImage>(new SDImage(pixmap));
}

boost::shared_ptr<ZmlTextModel> TextModel(const char* text, int size, const CAtlString& font = L"DejaVu Sans")
{
    auto model = boost::make_shared<ZmlTextModel>();
    model->SetText(text);
    model->SetFontSize(size);
    model->SetFont(font);
    return model;
}

// The innermost span of the annotation's own XML text.
struct WrittenSpan {
    std::map<std::string, std::string> attributes;
    std::string text;
    // "(none)" for an attribute it does not have.
    std::string operator[](const char* name) const
    {
        const auto found = attributes.find(name);
        return found == attributes.end() ? "(none)" : found->second;
    }
};

WrittenSpan WriteBackSpan(IAnnotation4Base* annotation)
{
    WrittenSpan span;
    CAtlStringA xml;
    if (FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(annotation, xml, XSAVE_NORMAL)))
        return span;
    TiXmlDocument document;
    document.Parse(xml.GetString());
    const TiXmlElement* inner = document.RootElement();
    while (inner && inner->FirstChildElement("tspan"))
        inner = inner->FirstChildElement("tspan");
    if (!inner)
        return span;
    for (const TiXmlAttribute* a = inner->FirstAttribute(); a; a = a->Next())
        span.attributes[a->Name()] = a->Value();
    if (inner->GetText())
        span.text = inner->GetText();
    return span;
}

int MaxAlpha(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

class ZmlTextViewTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }

    boost::shared_ptr<ZmlTextView> Text(const boost::shared_ptr<ZmlTextModel>& model)
    {
        auto view = boost::make_shared<ZmlTextView>();
        view->Initialize(model, m_controller, nullptr);
        return view;
    }
    static QImage Render(const boost::shared_ptr<ZmlWidgetView>& view, int w, int h)
    {
        const RectF update(0, 0, float(w), float(h));
        return Paint(w, h, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); });
    }

    boost::shared_ptr<ResourceController> m_controller = boost::make_shared<ResourceController>();
};

}  // namespace

TEST_F(ZmlTextViewTest, WithoutAControllerTheTextIsEmpty)
{
    auto model = TextModel("Pen", 14);
    auto view = boost::make_shared<ZmlTextView>();
    view->Initialize(model, NULL_ZmlControllerPtr, nullptr);
    EXPECT_TRUE(view->GetText().IsEmpty());
    EXPECT_FLOAT_EQ(0, model->GetWidth());
    EXPECT_FLOAT_EQ(14, model->GetHeight());
    EXPECT_EQ(model, view->GetTextModel());
    EXPECT_TRUE(Blank(Render(view, 40, 20)));
}

TEST_F(ZmlTextViewTest, TheControllerResolvesTheAlias)
{
    m_controller->aliases[L"IDS_PEN"] = L"Stift";
    EXPECT_EQ(CAtlString(L"Stift"), Text(TextModel("IDS_PEN", 12))->GetText());
    // UTF-8 in the model becomes the wide text.
    EXPECT_EQ(CAtlString(L"Gr\u00fc\u00dfe"), Text(TextModel("Gr\xc3\xbc\xc3\x9f" "e", 12))->GetText());
}

TEST_F(ZmlTextViewTest, TheViewTakesTheMeasuredSize)
{
    auto model = TextModel("abc", 10);
    auto view = Text(model);
    // The size the text measures on a bitmap of 2 x (int)(3 x 10 x 0.5) by 2 x 10 pixels.
    const SDImagePtr bitmap(new SDBitmap(30, 20));
    SDGraphicsContext context(bitmap);
    const SDFont font(L"DejaVu Sans", 10, 0, eSDUnitPixel);
    RectF measured;
    context.MeasureString(L"abc", 3, &font, PointF(0, 0), &measured);
    ASSERT_GT(measured.Width, 0);
    EXPECT_FLOAT_EQ(std::floor(measured.Width), view->GetWidth());
    EXPECT_FLOAT_EQ(std::floor(measured.Height) - 2, view->GetHeight());

    // An empty text is 0 wide and the font size high.
    auto empty = TextModel("", 16);
    Text(empty);
    EXPECT_FLOAT_EQ(0, empty->GetWidth());
    EXPECT_FLOAT_EQ(16, empty->GetHeight());
}

TEST_F(ZmlTextViewTest, AHugeFontSizeIsMeasuredWithoutAHugeBitmap)
{
    // Sized by font size times length this text would want a bitmap of some 10^12 pixels.
    const std::string text(300, 'W');
    const auto started = std::chrono::steady_clock::now();
    auto model = TextModel(text.c_str(), 3000);
    Text(model);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_GT(model->GetWidth(), 3000);
    EXPECT_GT(model->GetHeight(), 1000);
}

TEST_F(ZmlTextViewTest, TheAnnotationCarriesTheSpanValues)
{
    // 12 pixels are a whole 9 points, which the annotation keeps exactly.
    auto view = Text(TextModel("abc", 12));
    ASSERT_TRUE(view->GetAnnotation());
    const WrittenSpan span = WriteBackSpan(view->GetAnnotation());
    EXPECT_EQ("abc", span.text);
    ASSERT_TRUE(span.attributes.count("x"));
    EXPECT_NEAR(1.18, std::stod(span.attributes.at("x")), 1e-4);
    ASSERT_TRUE(span.attributes.count("y"));
    EXPECT_NEAR(11.0, std::stod(span.attributes.at("y")), 1e-4);
    ASSERT_TRUE(span.attributes.count("font-size"));
    EXPECT_NEAR(12.0, std::stod(span.attributes.at("font-size")), 1e-4);
    ASSERT_TRUE(span.attributes.count("textLength"));
    EXPECT_NEAR(view->GetWidth(), std::stod(span.attributes.at("textLength")), 1e-4);
    EXPECT_EQ("DejaVu Sans", span["font-family"]);
    EXPECT_EQ("#000000", span["fill"]);

    // The text element and its paragraph, as the annotation writes them back.
    CAtlStringA xml;
    ASSERT_TRUE(SUCCEEDED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(view->GetAnnotation(), xml, XSAVE_NORMAL)));
    TiXmlDocument document;
    document.Parse(xml.GetString());
    const TiXmlElement* text = document.RootElement();
    ASSERT_TRUE(text);
    const TiXmlElement* paragraph = text->FirstChildElement("tspan");
    ASSERT_TRUE(paragraph);
    double value = -1;
    EXPECT_EQ(TIXML_SUCCESS, text->QueryDoubleAttribute("editwidth", &value));
    EXPECT_NEAR(view->GetWidth(), value, 1e-4);
    EXPECT_EQ(TIXML_SUCCESS, text->QueryDoubleAttribute("editheight", &value));
    EXPECT_NEAR(view->GetHeight(), value, 1e-4);
    EXPECT_STREQ("0", text->Attribute("forcewidth"));
    EXPECT_STREQ("0", text->Attribute("textdirection"));
    EXPECT_STREQ("left", paragraph->Attribute("justification"));
    EXPECT_STREQ("0", paragraph->Attribute("bullet"));
    // Turned about the middle, written back to whole pixels.
    const char* transform = text->Attribute("transform");
    ASSERT_TRUE(transform);
    const char* rotate = std::strstr(transform, "rotate(");
    ASSERT_TRUE(rotate) << transform;
    float angle = -1, cx = -1, cy = -1;
    ASSERT_EQ(3, std::sscanf(rotate, "rotate(%f,%f,%f)", &angle, &cx, &cy)) << transform;
    EXPECT_FLOAT_EQ(0, angle);
    EXPECT_NEAR(view->GetWidth() * 0.5f, cx, 0.5f) << transform;
    EXPECT_NEAR(view->GetHeight() * 0.5f, cy, 0.5f) << transform;
}

TEST_F(ZmlTextViewTest, TheSpanValuesKeepTheirDecimalsUnderADecimalCommaLocale)
{
    ASSERT_EQ(zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"), "");
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    auto view = Text(TextModel("abc", 12));
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(view->GetAnnotation());
    const WrittenSpan span = WriteBackSpan(view->GetAnnotation());
    ASSERT_TRUE(span.attributes.count("x"));
    EXPECT_NEAR(1.18, std::stod(span.attributes.at("x")), 1e-4);
    ASSERT_TRUE(span.attributes.count("textLength"));
    EXPECT_NEAR(view->GetWidth(), std::stod(span.attributes.at("textLength")), 1e-4);
}

TEST_F(ZmlTextViewTest, LabelAndFontNameShowLiterally)
{
    struct Case {
        const char* text;
        const wchar_t* font;
    };
    const Case cases[] = {
        {"a<b&c", L"DejaVu Sans"},
        {"\"quoted\" & 'single' </tspan>", L"Odd \"Font\" & <Co>"},
    };
    for (const Case& c : cases) {
        auto view = Text(TextModel(c.text, 12, c.font));
        ASSERT_TRUE(view->GetAnnotation()) << c.text;
        const WrittenSpan span = WriteBackSpan(view->GetAnnotation());
        EXPECT_EQ(c.text, span.text);
        EXPECT_EQ(std::string(CAtlStringA(c.font).GetString()), span["font-family"]) << c.text;
    }
}

TEST_F(ZmlTextViewTest, DisabledTextDrawsAtHalfOpacityAndKeepsIt)
{
    auto model = TextModel("HHHH", 20);
    auto view = Text(model);
    const int w = int(view->GetWidth()) + 4, h = int(view->GetHeight()) + 8;
    const int enabled = MaxAlpha(Render(view, w, h));
    EXPECT_GT(enabled, 200);

    CLongProp before(3, -1);
    view->GetAnnotation()->GetProperty(&before);
    model->SetEnabled(false);
    const int disabled = MaxAlpha(Render(view, w, h));
    EXPECT_GT(disabled, 0);
    EXPECT_NEAR(enabled / 2, disabled, 8);
    CLongProp after(3, -1);
    view->GetAnnotation()->GetProperty(&after);
    EXPECT_EQ(before.m_value, after.m_value);
}

namespace {

class ZmlImageViewTest : public ZmlTextViewTest {
protected:
    boost::shared_ptr<ZmlImageView> Image(const CAtlString& source, float w, float h, ZmlWidgetView* parent = nullptr)
    {
        auto model = boost::make_shared<ZmlImageModel>();
        model->SetSource(source);
        model->SetSize(w, h);
        auto view = boost::make_shared<ZmlImageView>();
        view->Initialize(model, m_controller, parent);
        return view;
    }
    static std::string WritePicture(const std::string& name, int w, int h)
    {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(0xff00ff00);
        const std::string path = zbtest::TestOutputFolder() + "/" + name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }
};

}  // namespace

TEST_F(ZmlImageViewTest, AHashSourceAsksTheController)
{
    m_controller->image = SolidImage(8, 8, Qt::red);
    auto view = Image(L"#tools/pen", 16, 16);
    EXPECT_EQ(std::vector<std::wstring>{L"tools/pen"}, m_controller->asked);
    EXPECT_EQ(m_controller->image, view->GetImage());
    EXPECT_TRUE(view->RenderImage());

    // A resource the controller does not have leaves the view without a picture.
    m_controller->image.reset();
    EXPECT_FALSE(Image(L"#missing", 16, 16)->GetImage());
}

TEST_F(ZmlImageViewTest, OtherSourcesAreFiles)
{
    const std::string png = WritePicture("icon.png", 6, 4);
    auto view = Image(CAtlString(png.c_str()), 12, 8);
    ASSERT_TRUE(view->GetImage());
    EXPECT_EQ(6u, view->GetImage()->GetWidth());
    EXPECT_EQ(4u, view->GetImage()->GetHeight());
    EXPECT_TRUE(m_controller->asked.empty());
    EXPECT_TRUE(PixelNear(Render(view, 12, 8), 6, 4, 0xff00ff00));

    const std::string text = zbtest::TestOutputFolder() + "/not-a-picture.png";
    std::ofstream(text) << "plain text";
    for (const std::string& path : {text, zbtest::TestOutputFolder() + "/missing.png", std::string()})
        EXPECT_FALSE(Image(CAtlString(path.c_str()), 12, 8)->GetImage()) << path;
}

TEST_F(ZmlImageViewTest, AZeroSizeTakesTheParentsSize)
{
    ZmlPanelView parent;
    parent.Initialize(PanelModel(L"parent", 0, 0, 32, 32), m_controller, nullptr);
    struct Case {
        float w, h;
        ZmlWidgetView* parent;
        float expectedW, expectedH;
    };
    const Case cases[] = {
        {0, 0, &parent, 32, 32}, {10, 0, &parent, 10, 32}, {0, 12, &parent, 32, 12}, {10.7f, 5.2f, &parent, 10, 5},
        {0, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        auto view = Image(L"", c.w, c.h, c.parent);
        EXPECT_FLOAT_EQ(c.expectedW, view->GetWidth()) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(c.expectedH, view->GetHeight()) << c.w << "x" << c.h;
    }
}

TEST_F(ZmlImageViewTest, PaintingFollowsTheFlagAndTheEnabledState)
{
    m_controller->image = SolidImage(4, 4, Qt::red);
    auto view = Image(L"#red", 20, 10);
    const QImage enabled = Render(view, 20, 10);
    EXPECT_TRUE(PixelNear(enabled, 0, 0, 0xffff0000));
    EXPECT_TRUE(PixelNear(enabled, 19, 9, 0xffff0000));

    view->GetImageModel()->SetEnabled(false);
    const QImage disabled = Render(view, 20, 10);
    EXPECT_NEAR(127, qAlpha(disabled.pixel(10, 5)), 2);
    EXPECT_NEAR(255, qRed(disabled.pixel(10, 5)), 2);
    // What is painted after a disabled picture is not dimmed.
    const RectF update(0, 0, 20, 10);
    const QImage after = Paint(30, 10, [&](const SDGraphicsContextPtr& context) {
        view->RenderInto(context, &update);
        const SDSolidBrush blue{Color(0xff0000ffu)};
        context->FillRectangle(&blue, RectF(20, 0, 10, 10));
    });
    EXPECT_TRUE(PixelNear(after, 25, 5, 0xff0000ff));

    view->GetImageModel()->SetEnabled(true);
    view->SetRenderImage(false);
    EXPECT_TRUE(Blank(Render(view, 20, 10)));

    view->SetRenderImage(true);
    view->SetImage(NULL_SDImagePtr);
    EXPECT_TRUE(Blank(Render(view, 20, 10)));
    ZmlImageView unbound;
    EXPECT_FALSE(unbound.RenderImage());
}

TEST_F(ZmlImageViewTest, APanelShowsItsTextAndImageButNotItsMenu)
{
    auto model = PanelModel(L"panel", 0, 0, 60, 30);
    model->AddWidget(TextModel("Pen", 12));
    model->AddWidget(boost::make_shared<ZmlMenuModel>());
    model->AddWidget(boost::make_shared<ZmlImageModel>());
    ZmlPanelView panel;
    panel.Initialize(model, m_controller, nullptr);
    ASSERT_EQ(2u, panel.WidgetViews()->size());
    const ZmlWidgetView& first = *(*panel.WidgetViews())[0];
    const ZmlWidgetView& second = *(*panel.WidgetViews())[1];
    EXPECT_EQ(typeid(ZmlTextView), typeid(first));
    EXPECT_EQ(typeid(ZmlImageView), typeid(second));
}
