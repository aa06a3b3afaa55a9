// The context sub-bar's documents on a private X server: the shipped bars, the user's copy read,
// saved and restored, the category test, new bars, and recycling the bars of removed tools.
#include "CAnnProp.h"
#include "CComPtr.h"
#include "CPenInk.h"
#include "CXMLAnnotationHelper.h"
#include "CZentaDirectoryPath.h"
#include "CoAnnotationFancyPen.h"
#include "FtWndController.h"
#include "IAnnotation4Base.h"
#include "SDImage.h"
#include "SubBar.h"
#include "ToolbarWindowTest.h"
#include "ZmlAnnotationModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlImageModel.h"
#include "ZmlPanelModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlTrigger.h"
#include "ZmlWindowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace subbar_test {

QString Text(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

std::string Std(const CAtlString& text)
{
    return Text(text).toStdString();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> TopLevelIds(const boost::shared_ptr<ZmlDocumentModel>& document)
{
    std::vector<std::string> ids;
    for (const auto& object : *document->Objects())
        if (const auto widget = boost::dynamic_pointer_cast<ZmlWidgetModel>(object))
            ids.push_back(Std(widget->GetId()));
    return ids;
}

// A toolbar tool whose click opens the bar of that id.
boost::shared_ptr<ZmlWidgetModel> ToolOpening(const CAtlString& bar)
{
    auto tool = boost::make_shared<ZmlToggleButtonModel>();
    tool->SetId(L"Button.tool");
    tool->AddTrigger(TRIGGER_BUTTON_CLICK, L"com.korvix.hoverdeck", bar);
    return tool;
}

// The bar without its id: what a copy must share with its template.
std::string WithoutId(const boost::shared_ptr<ZmlWidgetModel>& bar)
{
    const std::string xml = bar->GetXmlElementString().GetString();
    const std::string id = " id=\"" + Std(bar->GetId()) + "\"";
    const size_t at = xml.find(id);
    return at == std::string::npos ? xml : xml.substr(0, at) + xml.substr(at + id.size());
}

boost::shared_ptr<ZmlTrigger> Command(const wchar_t* command)
{
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetType(TRIGGER_BUTTON_CLICK);
    trigger->SetCommand(command);
    return trigger;
}

class SubBarTest : public ToolbarWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolbarWindowTest::SetUp());
        QFile::remove(UserFile());
    }
    void TearDown() override
    {
        controller.reset();
        ToolbarWindowTest::TearDown();
    }

    static QString UserFile() { return QDir::homePath() + "/.config/ZENTA Technologies/ContextTools.xml"; }
    static QByteArray Shipped() { return ReadFile(":ContextTools-Default.xml"); }
    // A user file of the shipped document's frame holding the bars given as XML text.
    static void WriteUserBars(const QByteArray& bars)
    {
        ASSERT_TRUE(WriteFile(UserFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<ZMLDocument version=\"2.0\" info=\"\">" +
                                              bars + "</ZMLDocument>\n"));
    }
    static QByteArray Bar(const char* id)
    {
        return QByteArray("<Window id=\"") + id +
               "\" style=\"empty\"><FlowPanel id=\"PanelButtons\" fHeight=\"36\">"
               "<ToggleButton id=\"Button.ink\" fWidth=\"28\" fHeight=\"28\"/></FlowPanel></Window>";
    }

    ::SubBar& Start()
    {
        controller = std::make_unique<FtWndController>(nullptr);
        return *controller->GetSubBarPtr();
    }

    std::unique_ptr<FtWndController> controller;
};

const char* const kShippedBars[] = {"pens",  "fancy pens", "highlighters", "erasers", "lines",
                                    "shapes", "shape recognition pens", "glint pens"};

TEST_F(SubBarTest, WithoutAFileOfTheirOwnTheUserStartsFromACopyOfTheEightShippedBars)
{
    ::SubBar& subBar = Start();
    const std::vector<std::string> shipped(std::begin(kShippedBars), std::end(kShippedBars));
    EXPECT_EQ(TopLevelIds(subBar.GetDefaultDocument()), shipped);
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()), shipped);
    EXPECT_NE(subBar.GetUserDocument(), subBar.GetDefaultDocument()) << "a copy, not the templates";
    EXPECT_FALSE(QFile::exists(UserFile())) << "the copy becomes a file at the first save only";
    const QString temp = Text(CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathString());
    EXPECT_TRUE(QDir(temp).entryList({"ContextTools-Default*"}, QDir::Files).isEmpty())
        << "the unpacked document is deleted once read";
    EXPECT_FALSE(subBar.isVisible());
    EXPECT_EQ(subBar.windowFlags() & 0x40c00, Qt::WindowFlags(0x40c00));
    EXPECT_EQ(Std(CAtlString(subBar.windowTitle())), "Hoverdeck");
    EXPECT_TRUE(subBar.IsMaskingEnabled());
}

// The shipped inks: what each sample is, read as the marker reads a tool.
struct InkCase {
    const char* bar;
    const wchar_t* ink;
    ANNOTATION_TYPE type;
    unsigned long colour;  // 0x00BBGGRR
    long width;
};

const InkCase kInks[] = {
    {"pens", L"Button.BlackPen", ANNOTATION_PEN, 0x000000, 3},
    {"pens", L"Button.BluePen", ANNOTATION_PEN, 0xff0000, 3},
    {"pens", L"Button.RedPen", ANNOTATION_PEN, 0x0000ff, 3},
    {"pens", L"Button.GreenPen", ANNOTATION_PEN, 0x009300, 3},
    {"highlighters", L"Button.YellowHighlighter", ANNOTATION_HILIGHTER, 0x00ffff, 21},
    {"highlighters", L"Button.RedHighlighter", ANNOTATION_HILIGHTER, 0xff64ff, 21},
    {"highlighters", L"Button.GreenHighlighter", ANNOTATION_HILIGHTER, 0x00ff00, 21},
    {"highlighters", L"Button.BlueHighlighter", ANNOTATION_HILIGHTER, 0xffff00, 21},
    {"lines", L"Button.LineBlack", ANNOTATION_STRAIGHTLINE, 0x000000, 3},
    {"lines", L"Button.LineBlackArrow", ANNOTATION_STRAIGHTLINE, 0x000000, 3},
    {"lines", L"Button.LineBlackDashedArrow", ANNOTATION_STRAIGHTLINE, 0x000000, 3},
    {"lines", L"Button.LineRed", ANNOTATION_STRAIGHTLINE, 0x0000ff, 5},
    {"lines", L"Button.LineGreenFancy", ANNOTATION_STRAIGHTLINE, 0x32cd32, 3},
    {"shapes", L"Button.ShapeSquare", ANNOTATION_SHAPE, 0x000000, 2},
    {"shapes", L"Button.ShapeCircle", ANNOTATION_SHAPE, 0x000000, 2},
    {"shapes", L"Button.ShapeIsoTriangle", ANNOTATION_SHAPE, 0x000000, 2},
    {"shapes", L"Button.ShapeRightTriangle", ANNOTATION_SHAPE, 0x000000, 2},
    {"shape recognition pens", L"Button.BlackShapePen", ANNOTATION_PEN, 0x000000, 6},
    {"shape recognition pens", L"Button.BlueShapePen", ANNOTATION_PEN, 0x804000, 6},
    {"shape recognition pens", L"Button.RedShapePen", ANNOTATION_PEN, 0x0000ff, 6},
    {"shape recognition pens", L"Button.GreenShapePen", ANNOTATION_PEN, 0x71b33c, 6},
    {"glint pens", L"Button.BlackGlintPen", ANNOTATION_PEN, 0x000000, 6},
    {"glint pens", L"Button.BlueGlintPen", ANNOTATION_PEN, 0x804000, 6},
    {"glint pens", L"Button.RedGlintPen", ANNOTATION_PEN, 0x0000ff, 6},
    {"glint pens", L"Button.GreenGlintPen", ANNOTATION_PEN, 0x71b33c, 6},
};

CComPtr<IAnnotation4Base> Parse(const CAtlStringA& xml)
{
    IAnnotation4Base* raw = nullptr;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), nullptr, &raw);
    CComPtr<IAnnotation4Base> annotation;
    annotation.Attach(raw);
    return annotation;
}

boost::shared_ptr<ZmlPanelModel> Inks(const boost::shared_ptr<ZmlDocumentModel>& document, const char* bar)
{
    const auto window = boost::dynamic_pointer_cast<ZmlWindowModel>(document->GetWidgetWithId(CAtlString(bar)));
    return window ? boost::dynamic_pointer_cast<ZmlPanelModel>(window->GetWidgetWithId(L"PanelButtons")) : nullptr;
}

CComPtr<IAnnotation4Base> SampleOf(const boost::shared_ptr<ZmlDocumentModel>& document, const char* bar,
                                   const wchar_t* ink)
{
    const auto inks = Inks(document, bar);
    const auto button = inks ? boost::dynamic_pointer_cast<ZmlPanelModel>(inks->GetWidgetWithId(ink)) : nullptr;
    const auto sample =
        button ? boost::dynamic_pointer_cast<ZmlAnnotationModel>(button->GetWidgetWithId(L"annotstroke")) : nullptr;
    return sample ? Parse(sample->GetAnnotationXml()) : CComPtr<IAnnotation4Base>();
}

TEST_F(SubBarTest, EveryShippedSampleReadsAsTheToolOfItsInk)
{
    const auto shipped = Start().GetDefaultDocument();
    for (const InkCase& ink : kInks) {
        SCOPED_TRACE(Std(ink.ink));
        const auto sample = SampleOf(shipped, ink.bar, ink.ink);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->GetAnnotationType(), ink.type);
        CColorProp colour(0);
        EXPECT_EQ(sample->GetProperty(&colour), S_OK);
        EXPECT_EQ(colour.m_value & 0xffffff, ink.colour);
        CLongProp width(2);
        EXPECT_EQ(sample->GetProperty(&width), S_OK);
        EXPECT_EQ(width.m_value, ink.width);
        CBoolProp glint(89), recognition(90);
        sample->GetProperty(&glint);
        sample->GetProperty(&recognition);
        EXPECT_EQ(glint.m_value, std::string(ink.bar) == "glint pens");
        EXPECT_EQ(recognition.m_value, std::string(ink.bar) == "shape recognition pens");
    }
}

TEST_F(SubBarTest, TheShippedFancyPensAreMadeOfTheirInks)
{
    struct FancyCase {
        const wchar_t* ink;
        std::vector<int> styles;  // of the pen's inks, in order
        bool stamps;              // pen type 3
    };
    const FancyCase fancy[] = {
        {L"Button.FancyPen1", std::vector<int>(9, 1), false}, {L"Button.FancyPen2", {1, 1, 1}, false},
        {L"Button.FancyPen3", {1, 2}, false}, {L"Button.FancyPen4", {1, 2}, false},
        {L"Button.FancyPen5", {3}, true}, {L"Button.FancyPen6", {3}, true}, {L"Button.FancyPen7", {1, 1, 3}, true},
    };
    const auto shipped = Start().GetDefaultDocument();
    for (const FancyCase& pen : fancy) {
        SCOPED_TRACE(Std(pen.ink));
        const auto sample = SampleOf(shipped, "fancy pens", pen.ink);
        ASSERT_TRUE(sample);
        ASSERT_EQ(sample->GetAnnotationType(), ANNOTATION_FANCYPEN);
        auto* fancyPen = static_cast<CoAnnotationFancyPen*>(sample.p);
        EXPECT_EQ(fancyPen->IsStampMode(), pen.stamps);
        ASSERT_EQ(fancyPen->GetInkCount(), pen.styles.size());
        for (unsigned i = 0; i < fancyPen->GetInkCount(); ++i) {
            CPenInk* ink = fancyPen->GetInk(i);
            EXPECT_EQ(ink->GetInkStyle(), pen.styles[i]) << "ink " << i;
            ASSERT_EQ(ink->Templates().GetCount(), 1u) << "ink " << i;
            const ANNOTATION_TYPE kind = ink->Templates()[0]->GetAnnotationType();
            if (pen.styles[i] == 2)
                EXPECT_EQ(kind, ANNOTATION_RASTERIMAGE) << "a tile is a picture";
            else if (pen.styles[i] == 1)
                EXPECT_EQ(kind, ANNOTATION_PEN) << "ink " << i;
        }
    }
}

TEST_F(SubBarTest, EveryShippedBarIsARibbonOfInksEndedByTheCustomiseButtonExceptTheErasers)
{
    ::SubBar& subBar = Start();
    const auto shipped = subBar.GetDefaultDocument();
    for (const char* bar : kShippedBars) {
        SCOPED_TRACE(bar);
        const auto window = shipped->GetWidgetWithId(CAtlString(bar));
        ASSERT_TRUE(window);
        EXPECT_EQ(Std(window->GetStyle()), "empty");
        const auto inks = Inks(shipped, bar);
        ASSERT_TRUE(inks);
        EXPECT_EQ(Std(inks->GetStyle()), "emberon.floating.ribbon");
        const auto& children = *inks->Widgets();
        const bool erasers = std::string(bar) == "erasers";
        const size_t tail = erasers ? 0 : 2;
        ASSERT_GT(children.size(), tail);
        for (size_t i = 0; i + tail < children.size(); ++i) {
            const auto ink = boost::dynamic_pointer_cast<ZmlToggleButtonModel>(children[i]);
            ASSERT_TRUE(ink) << "ink " << i;
            EXPECT_EQ(Std(ink->GetStyle()), "emberon.scratchpad");
            ASSERT_EQ(ink->Triggers()->size(), 1u);
            EXPECT_EQ(Std(ink->Triggers()->front()->GetCommand()), "annotation tool");
            EXPECT_EQ(Std(ink->Triggers()->front()->GetTarget()), "app");
            EXPECT_EQ(!ink->GetWidgetWithId(L"annotstroke"), erasers) << "erasers show pictures";
        }
        if (erasers)
            continue;
        EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlSeparatorModel>(children[children.size() - 2]));
        const auto customise = boost::dynamic_pointer_cast<ZmlPanelModel>(children.back());
        ASSERT_TRUE(customise);
        EXPECT_EQ(Std(customise->GetId()), "Button.customize");
        EXPECT_EQ(Std(customise->Triggers()->front()->GetCommand()), "customize tool");
        EXPECT_EQ(Std(customise->Triggers()->front()->GetTarget()), "com.korvix.hoverdeck");
    }
    for (const char* picture : {"Customize_Tools_16x16.png", "Toolbar_Eraser_Small_32x32.png",
                                "Toolbar_Eraser_Medium_32x32.png", "Toolbar_Eraser_Large_32x32.png"}) {
        const auto image = subBar.GetImageResource(CAtlString(picture));
        ASSERT_TRUE(image) << picture;
        EXPECT_GT(image->GetWidth(), 0u) << picture;
    }
}

// A bar kind the element factory does not know: its element makes no model.
class UnknownBarModel : public ZmlWindowModel {
public:
    CAtlStringA GetXmlElementName() override { return "Gadget"; }
};

TEST_F(SubBarTest, ATemplateThatMakesNoModelIsWrittenOutAndGivesNoBar)
{
    ::SubBar& subBar = Start();
    subBar.GetDefaultDocument()->Remove(L"shapes");
    auto unknown = boost::make_shared<UnknownBarModel>();
    unknown->SetId(L"shapes");
    subBar.GetDefaultDocument()->Add(unknown);
    const auto before = TopLevelIds(subBar.GetUserDocument());

    ::testing::internal::CaptureStdout();
    const CAtlString id = subBar.CreateNewBar(L"shapes");
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Std(id), "");
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()), before);
    const size_t element = written.find("\n<Gadget ");
    ASSERT_NE(element, std::string::npos) << written;
    EXPECT_NE(written.find("id=\"shapes\"", element), std::string::npos) << written;
    EXPECT_EQ(written.back(), '\n') << written;
}

TEST(SubBarCategory, IdsThatBeginWithACategoryNameInExactCaseAreCategories)
{
    const struct {
        const wchar_t* id;
        bool category;
    } cases[] = {
        {L"pens", true},        {L"pens3", true},      {L"fancy pens", true}, {L"glint pens2", true},
        {L"erasers", true},     {L"lines", true},      {L"shapes", true},     {L"highlighters", true},
        {L"shape recognition pens", true}, {L"Pens", false}, {L"my pens", false}, {L" pens", false},
        {L"", false},           {L"notes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::SubBar::IsContextBarCompatible(c.id), c.category) << '"' << Std(c.id) << '"';
}

TEST_F(SubBarTest, ANewBarTakesTheFirstIdFreeInTheUserAndTheRecycleDocument)
{
    WriteUserBars(Bar("pens0") + Bar("pens1"));
    ::SubBar& subBar = Start();
    ASSERT_EQ(TopLevelIds(subBar.GetUserDocument()), (std::vector<std::string>{"pens0", "pens1"}));

    EXPECT_EQ(Std(subBar.CreateNewBar(L"pens")), "pens2");
    const auto copy = subBar.GetUserDocument()->GetWidgetWithId(L"pens2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(WithoutId(copy), WithoutId(subBar.GetDefaultDocument()->GetWidgetWithId(L"pens")));
    EXPECT_NE(copy, subBar.GetDefaultDocument()->GetWidgetWithId(L"pens")) << "a copy of the template";

    const auto tool = ToolOpening(L"pens2");
    subBar.RecycleContextBar(tool);
    ASSERT_TRUE(subBar.IsRecycledBar(tool));
    EXPECT_EQ(Std(subBar.CreateNewBar(L"pens")), "pens3") << "the recycled bar keeps its id";
}

TEST_F(SubBarTest, ANewBarIsRefusedForNoCategoryAMissingTemplateOrAHundredTakenIds)
{
    ::SubBar& subBar = Start();
    const auto before = TopLevelIds(subBar.GetUserDocument());
    EXPECT_EQ(Std(subBar.CreateNewBar(L"notes")), "notes");
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()), before);

    subBar.GetDefaultDocument()->Remove(L"lines");
    EXPECT_EQ(Std(subBar.CreateNewBar(L"lines")), "");
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()), before);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Std(subBar.CreateNewBar(L"erasers")), "erasers" + std::to_string(i));
    EXPECT_EQ(Std(subBar.CreateNewBar(L"erasers")), "erasers");
    EXPECT_EQ(subBar.GetUserDocument()->Objects()->size(), before.size() + 100);
}

TEST_F(SubBarTest, TheRecycleDocumentKeepsTheBarOfTheToolRemovedLastOnly)
{
    ::SubBar& subBar = Start();
    const auto a = ToolOpening(L"pens");
    const auto b = ToolOpening(L"highlighters");
    EXPECT_TRUE(subBar.HasContextBar(a));
    EXPECT_FALSE(subBar.IsRecycledBar(a));

    subBar.RecycleContextBar(a);
    subBar.RecycleContextBar(b);
    EXPECT_FALSE(subBar.IsRecycledBar(a));
    EXPECT_TRUE(subBar.IsRecycledBar(b));
    EXPECT_FALSE(subBar.HasContextBar(a)) << "A's bar is in neither document";
    EXPECT_FALSE(subBar.HasContextBar(b));
    EXPECT_FALSE(subBar.GetRecycleDocument()->GetWidgetWithId(L"pens"));

    subBar.RestoreRecycledBar(b);
    EXPECT_TRUE(subBar.HasContextBar(b));
    EXPECT_FALSE(subBar.IsRecycledBar(b));
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()).back(), "highlighters") << "appended";
}

TEST_F(SubBarTest, OnlyClickTriggersNamingABarGiveAToolItsBar)
{
    ::SubBar& subBar = Start();
    EXPECT_FALSE(subBar.HasContextBar(ToolOpening(L"launch Keyboard")));
    EXPECT_FALSE(subBar.HasContextBar(nullptr));
    auto dragOnly = boost::make_shared<ZmlToggleButtonModel>();
    dragOnly->AddTrigger(TRIGGER_MOUSE_DRAG, L"NativeWindow", L"pens");
    EXPECT_FALSE(subBar.HasContextBar(dragOnly));
    dragOnly->AddTrigger(TRIGGER_BUTTON_CLICK, L"com.korvix.hoverdeck", L"erasers");
    EXPECT_TRUE(subBar.HasContextBar(dragOnly));
    subBar.RecycleContextBar(dragOnly);
    EXPECT_TRUE(subBar.HasContextBar(ToolOpening(L"pens"))) << "a drag trigger recycles nothing";
    EXPECT_TRUE(subBar.IsRecycledBar(ToolOpening(L"erasers")));
}

TEST_F(SubBarTest, ARecycledBarStaysRecycledWhileThereIsNoUserDocument)
{
    WriteUserBars(Bar("pens0"));
    // Without the toolbar controller nothing is unpacked: the user file is the only source.
    ::SubBar subBar(nullptr);
    const auto tool = ToolOpening(L"pens0");
    subBar.RecycleContextBar(tool);
    subBar.RestoreUserContextBarDocument();
    EXPECT_FALSE(QFile::exists(UserFile()));
    ASSERT_FALSE(subBar.GetUserDocument());
    subBar.RestoreRecycledBar(tool);
    EXPECT_TRUE(subBar.IsRecycledBar(tool));
    EXPECT_FALSE(subBar.LoadBar(L"pens0", 0, 0));
    EXPECT_EQ(Std(subBar.CreateNewBar(L"pens")), "") << "no template";
}

TEST_F(SubBarTest, AUserFileThatDoesNotReadShowsNoBarUntilTheShippedBarsAreRestored)
{
    ASSERT_TRUE(WriteFile(UserFile(), "<ZMLDocument version=\"2.0\"><Window id=\"pens\""));
    ::SubBar& subBar = Start();
    ASSERT_TRUE(subBar.GetUserDocument());
    EXPECT_TRUE(subBar.GetUserDocument()->Objects()->empty());
    EXPECT_FALSE(subBar.LoadBar(L"pens", 10, 10));
    EXPECT_FALSE(subBar.isVisible());

    subBar.RestoreUserContextBarDocument();
    EXPECT_FALSE(QFile::exists(UserFile()));
    EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()).size(), std::size(kShippedBars));
}

TEST_F(SubBarTest, TheUsersBarsAreReadFromTheirFileAndSavedBackWithTheFolderMade)
{
    WriteUserBars(Bar("pens7"));
    {
        ::SubBar& subBar = Start();
        EXPECT_EQ(TopLevelIds(subBar.GetUserDocument()), (std::vector<std::string>{"pens7"}));
        EXPECT_EQ(Std(subBar.CreateNewBar(L"shapes")), "shapes0");
        QDir(QFileInfo(UserFile()).absolutePath()).removeRecursively();
        subBar.SaveUserContextBars();
    }
    controller.reset();
    ::SubBar& again = Start();
    EXPECT_EQ(TopLevelIds(again.GetUserDocument()), (std::vector<std::string>{"pens7", "shapes0"}));
}

TEST_F(SubBarTest, SavingToolChangesWithoutASelectedInkOnlySavesTheUsersBars)
{
    ::SubBar& subBar = Start();
    subBar.OnTrigger(nullptr, Command(L"save tool changes"), nullptr);
    EXPECT_FALSE(subBar.GetSelectedInk());
    EXPECT_FALSE(subBar.isVisible());
    const QByteArray saved = ReadFile(UserFile());
    ASSERT_FALSE(saved.isEmpty());
    for (const char* bar : kShippedBars)
        EXPECT_TRUE(saved.contains(QByteArray("<Window id=\"") + bar + "\"")) << bar;
}

TEST_F(SubBarTest, ClosingTheToolbarSavesTheUsersBars)
{
    ::SubBar& subBar = Start();
    EXPECT_EQ(Std(subBar.CreateNewBar(L"glint pens")), "glint pens0");
    controller->CloseWindow();
    EXPECT_TRUE(ReadFile(UserFile()).contains("<Window id=\"glint pens0\""));
}

}  // namespace subbar_test
