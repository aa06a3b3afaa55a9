#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "RecordingNativeWindow.h"
#include "RenderTestSupport.h"
#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace annotation_view_test {

using namespace render_test_support;

// A red frame around (5, 5, 20, 10), 6 wide, and the same frame moved and enlarged.
const char* const kFrame =
    "<rect x=\"5\" y=\"5\" width=\"20\" height=\"10\" stroke=\"#ff0000\" stroke-width=\"6\"/>";
const char* const kLargerFrame =
    "<rect x=\"10\" y=\"20\" width=\"30\" height=\"15\" stroke=\"#0000ff\" stroke-width=\"6\"/>";

std::string WithOpacity(const char* opacity)
{
    return std::string("<rect x=\"5\" y=\"5\" width=\"20\" height=\"10\" stroke=\"#ff0000\" stroke-width=\"6\" ") +
           "opacity=\"" + opacity + "\"/>";
}

class PanelCountingLayouts : public ZmlPanelView {
public:
    void RepackLayout() override
    {
        ++repacks;
        ZmlPanelView::RepackLayout();
    }
    int repacks = 0;
};

// An annotation view in a recording native window, over a model at (30, 40).
class AnnotationViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartOffscreenApplication();
        m_window = boost::make_shared<RecordingNativeWindow>();
        m_model = boost::make_shared<ZmlAnnotationModel>();
        m_model->SetRect(30, 40, 3, 4);
        m_model->GetZmlPropChangeDelegate()->GetSignal().connect(
            [this](const boost::shared_ptr<ZmlWidgetModel>&, ZmlWidgetProperty property) {
                m_annotationNotices += property == PROP_ANNOTATION;
            });
    }

    boost::shared_ptr<ZmlAnnotationView> MakeView(const std::string& xml, ZmlWidgetView* parent = nullptr)
    {
        m_model->SetAnnotation(CAtlStringA(xml.c_str()));
        m_annotationNotices = 0;
        auto view = boost::make_shared<ZmlAnnotationView>();
        view->Initialize(m_model, m_controller, parent ? parent : m_window.get());
        return view;
    }

    static QImage Render(ZmlAnnotationView& view, const RectF* update)
    {
        return Paint(60, 60, [&](const SDGraphicsContextPtr& context) { view.RenderInto(context, update); }, true);
    }

    static QImage Render(ZmlAnnotationView& view)
    {
        const RectF all(0, 0, 60, 60);
        return Render(view, &all);
    }

    boost::shared_ptr<RenderTestController> m_controller = boost::make_shared<RenderTestController>();
    boost::shared_ptr<RecordingNativeWindow> m_window;
    boost::shared_ptr<ZmlAnnotationModel> m_model;
    int m_annotationNotices = 0;
};

TEST_F(AnnotationViewTest, ViewReachesToTheAnnotationsFarCorner)
{
    const auto view = MakeView(kFrame);
    EXPECT_EQ(25, view->GetWidth());
    EXPECT_EQ(15, view->GetHeight());
    EXPECT_EQ(30, view->GetViewX());
    EXPECT_EQ(40, view->GetViewY());
    EXPECT_EQ(m_model, view->GetAnnotationModel());
    // Drawn where it lies in the view's own coordinates.
    const QImage image = Render(*view);
    EXPECT_TRUE(PixelNear(image, 15, 5, 0xFFFF0000u, 2));
    EXPECT_TRUE(PixelClear(image, 15, 10));
}

TEST_F(AnnotationViewTest, TextThatDoesNotParseLeavesAViewThatPaintsNothing)
{
    for (const char* text : {"", "<rect", "<nothing/>"}) {
        const auto view = MakeView(text);
        EXPECT_EQ(3, view->GetWidth()) << text;
        EXPECT_EQ(4, view->GetHeight()) << text;
        EXPECT_TRUE(Blank(Render(*view))) << text;
    }
}

TEST_F(AnnotationViewTest, RendersOnlyWhereTheUpdateMeetsTheView)
{
    const auto view = MakeView(kFrame);
    EXPECT_TRUE(Blank(Render(*view, nullptr)));
    const RectF outside(40, 40, 10, 10);
    EXPECT_TRUE(Blank(Render(*view, &outside)));
    view->RenderInto(SDGraphicsContextPtr(), nullptr);
}

TEST_F(AnnotationViewTest, UnforcedSameTextChangesNothing)
{
    const auto view = MakeView(kFrame);
    m_window->invalidated.clear();
    view->SetAnnotation(CAtlString(kFrame), false);
    EXPECT_TRUE(m_window->invalidated.empty());
    EXPECT_EQ(0, m_annotationNotices);
    EXPECT_EQ(25, view->GetWidth());
}

TEST_F(AnnotationViewTest, ForcedSameTextRebuildsAndRepaints)
{
    const auto view = MakeView(kFrame);
    // A property put on the shown annotation lasts until it is rebuilt.
    view->SetAnnotationProperty(CColorProp(0, 0x00FF0000u));
    EXPECT_TRUE(PixelNear(Render(*view), 15, 5, 0xFF0000FFu, 2));
    EXPECT_EQ(CAtlStringA(kFrame), m_model->GetAnnotationXml());
    m_window->invalidated.clear();
    view->SetAnnotation(CAtlString(kFrame), true);
    EXPECT_FALSE(m_window->invalidated.empty());
    EXPECT_EQ(0, m_annotationNotices);
    EXPECT_TRUE(PixelNear(Render(*view), 15, 5, 0xFFFF0000u, 2));
}

TEST_F(AnnotationViewTest, NewTextGoesToTheModelAndIsShown)
{
    const auto view = MakeView(kFrame);
    m_window->invalidated.clear();
    view->SetAnnotation(CAtlString(kLargerFrame), false);
    EXPECT_EQ(CAtlStringA(kLargerFrame), m_model->GetAnnotationXml());
    EXPECT_EQ(1, m_annotationNotices);
    EXPECT_EQ(40, view->GetWidth());
    EXPECT_EQ(35, view->GetHeight());
    EXPECT_FALSE(m_window->invalidated.empty());
    // A new text also puts the view back at the model's position.
    m_model->SetX(50);
    EXPECT_EQ(30, view->GetViewX());
    view->SetAnnotation(CAtlString(kFrame), false);
    EXPECT_EQ(50, view->GetViewX());
    EXPECT_EQ(40, view->GetViewY());
    view->SetAnnotation(CAtlString(kLargerFrame), false);
    const QImage image = Render(*view);
    EXPECT_TRUE(PixelNear(image, 25, 20, 0xFF0000FFu, 2));
    EXPECT_TRUE(PixelClear(image, 15, 5));
}

TEST_F(AnnotationViewTest, ModelTextChangesRebuildTheView)
{
    const auto view = MakeView(kFrame);
    m_model->SetAnnotation(CAtlStringA(kLargerFrame));
    EXPECT_EQ(40, view->GetWidth());
    EXPECT_TRUE(PixelNear(Render(*view), 25, 20, 0xFF0000FFu, 2));
    // Text that does not parse: nothing shown, the size kept.
    m_model->SetAnnotation(CAtlStringA("<rect"));
    EXPECT_EQ(40, view->GetWidth());
    EXPECT_TRUE(Blank(Render(*view)));
}

TEST_F(AnnotationViewTest, AnnotationObjectIsShownThroughItsText)
{
    const auto view = MakeView(kFrame);
    CComPtr<IAnnotation4Base> empty;
    view->SetAnnotation(empty, true);
    EXPECT_EQ(CAtlStringA(kFrame), m_model->GetAnnotationXml());

    IAnnotation4Base* raw = nullptr;
    ASSERT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(kLargerFrame, nullptr, &raw));
    CComPtr<IAnnotation4Base> other;
    other.Attach(raw);
    view->SetAnnotation(other, false);
    CAtlStringA written;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(other, written, XSAVE_NORMAL);
    EXPECT_EQ(written, m_model->GetAnnotationXml());
    EXPECT_EQ(40, view->GetWidth());
    // The object given is not the one shown.
    other->PutProperty(CColorProp(0, 0x0000FF00u));
    EXPECT_TRUE(PixelNear(Render(*view), 25, 20, 0xFF0000FFu, 2));
}

TEST_F(AnnotationViewTest, ContainingPanelLaysOutAgain)
{
    PanelCountingLayouts panel;
    panel.Initialize(boost::make_shared<ZmlPanelModel>(), m_controller, m_window.get());
    const auto view = MakeView(kFrame, &panel);
    panel.repacks = 0;
    view->SetAnnotation(CAtlString(kLargerFrame), false);
    EXPECT_GE(panel.repacks, 1);
    panel.repacks = 0;
    view->SetAnnotation(CAtlString(kLargerFrame), false);
    EXPECT_EQ(0, panel.repacks);
}

TEST_F(AnnotationViewTest, WithoutAModelSetAnnotationDoesNothing)
{
    ZmlAnnotationView view;
    view.SetAnnotation(CAtlString(kFrame), true);
    view.SetAnnotationProperty(CColorProp(0, 0));
    EXPECT_FALSE(view.GetAnnotationModel());
    EXPECT_TRUE(Blank(Render(view)));
}

TEST_F(AnnotationViewTest, DisabledViewDrawsAtHalfOpacityAndKeepsTheOpacity)
{
    struct Case
    {
        const char* opacity;
        int enabledAlpha;
        int disabledAlpha;
    };
    const Case cases[] = {{"1", 255, 127}, {"0.5", 127, 63}, {"0", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        const auto view = MakeView(WithOpacity(c.opacity));
        EXPECT_NEAR(c.enabledAlpha, qAlpha(Render(*view).pixel(15, 5)), 2);
        m_model->SetEnabled(false);
        EXPECT_NEAR(c.disabledAlpha, qAlpha(Render(*view).pixel(15, 5)), 2);
        EXPECT_NEAR(c.disabledAlpha, qAlpha(Render(*view).pixel(15, 5)), 2);
        m_model->SetEnabled(true);
        EXPECT_NEAR(c.enabledAlpha, qAlpha(Render(*view).pixel(15, 5)), 2);
    }
}

TEST_F(AnnotationViewTest, OtherModelsAndPropertiesGoTheirWays)
{
    const auto view = MakeView(kFrame);
    m_window->invalidated.clear();
    // Not an annotation model: ignored altogether.
    view->OnZmlWidgetPropertyChanged(boost::make_shared<ZmlWidgetModel>(), PROP_ANNOTATION);
    view->OnZmlWidgetPropertyChanged(boost::shared_ptr<ZmlWidgetModel>(), PROP_STYLE);
    EXPECT_TRUE(m_window->invalidated.empty());
    m_model->SetStyle(CAtlString(L"flat"));
    EXPECT_EQ(CAtlString(L"flat"), view->GetStyle());
    EXPECT_EQ(25, view->GetWidth());
}

}  // namespace annotation_view_test
