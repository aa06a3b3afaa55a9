// The controller without a service: string table, selection of drawing, state and pointer-less
// tools as pressed push buttons, layout writing and restoring, sample annotations.

#include "ControllerTestSupport.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "CAnnotationArray.h"
#include "CXMLAnnotationHelper.h"
#include "DrawToolModel.h"
#include "FileSizeLimit.h"
#include "LayoutTestSupport.h"
#include "SampleAnnotations.h"
#include "StateToolModel.h"
#include "StringManager.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "LayoutView.h"

#include <QFile>

namespace kbtest {

// A tool button as the button family makes it; the state buttons' toggle slot is recorded.
class ToolButton : public QPushButton, public CToolView {
    Q_OBJECT
public:
    explicit ToolButton(CToolModel* model) { m_toolModel = model; }
    std::vector<bool> m_toggles;

public Q_SLOTS:
    void OnButtonToggle(bool on) { m_toggles.push_back(on); }
};


namespace {

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Utf8(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

TEST(StringManager, InsertsInOrderReplacesAndFindsPositions)
{
    CStringManager strings;
    for (int id : {50, 10, 30, 20, 40, 10})
        strings.AddString(id, CAtlString(std::to_wstring(id).c_str()));
    strings.AddString(30, L"thirty");
    ASSERT_EQ(5u, strings.m_tokens.GetCount());
    const int expected[] = {10, 20, 30, 40, 50};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], strings.m_tokens[i].m_id);
    EXPECT_EQ("thirty", Utf8(strings.GetString(30)));
    EXPECT_EQ("", Utf8(strings.GetString(35)));
    const struct {
        int id;
        bool found;
        int pos;
    } cases[] = {{5, false, 0}, {10, true, 0}, {35, false, 3}, {50, true, 4}, {60, false, 5}};
    for (const auto& c : cases) {
        int pos = -1;
        EXPECT_EQ(c.found, strings.BinarySearch(c.id, pos)) << c.id;
        EXPECT_EQ(c.pos, pos) << c.id;
    }
}

TEST_F(ControllerTest, SharedTextsAndDefaults)
{
    EXPECT_EQ("More...", Utf8(m_controller->LoadStringFromID(105)));
    EXPECT_EQ("Help", Utf8(m_controller->LoadStringFromID(512)));
    EXPECT_EQ("", Utf8(m_controller->LoadStringFromID(12345)));
    EXPECT_EQ(12u, m_controller->m_stringManager->m_tokens.GetCount());
    m_controller->AddString(105, L"Plus");
    EXPECT_EQ("Plus", Utf8(m_controller->LoadStringFromID(105)));
    EXPECT_EQ(-1, m_controller->m_applicationId);
    for (const CAtlString& text : m_controller->m_dialogStrings.m_texts)
        EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ControllerTest, SharedTextsByTheirIds)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {910, "OK"}, {911, "Cancel"}, {105, "More..."}, {918, "Customize Toolbar View"}, {919, "Button Size"},
        {920, "Small icons"}, {939, "Medium icons"}, {921, "Large icons"}, {922, "Exit"},
        {930, "To enable this feature, connect a ZENTA Board unit or a ZENTA Dravium lectern to your computer."},
        {512, "Help"}, {940, "Rotate"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, Utf8(m_controller->LoadStringFromID(c.id))) << c.id;
}

TEST_F(ControllerTest, ToolViewRefusesNullController)
{
    PlainView view;
    EXPECT_FALSE(view.SetBaseController(nullptr));
    EXPECT_EQ(nullptr, view.GetBaseController());
    EXPECT_TRUE(view.SetBaseController(m_controller.get()));
    EXPECT_EQ(m_controller.get(), view.GetBaseController());
}

class ToolClickTest : public ControllerTest {
protected:
    void SetUp() override
    {
        m_controller->m_defaultToolView = &m_cursor;
        m_controller->m_currentAnnotToolView = &m_cursor;
        m_cursor.setDown(true);
    }

    CDrawToolModel m_cursorModel{1, 106, CAtlString()};
    CDrawToolModel m_penModel{1, 104, CAtlString()};
    CStateToolModel m_middleModel{1, 108, CAtlString()};
    CStateToolModel m_rightModel{1, 109, CAtlString()};
    ToolButton m_cursor{&m_cursorModel};
    ToolButton m_pen{&m_penModel};
    ToolButton m_middle{&m_middleModel};
    ToolButton m_right{&m_rightModel};
};

TEST_F(ToolClickTest, SecondClickOnAToolReturnsToTheDefault)
{
    m_controller->OnAnnotToolClick(&m_pen);
    EXPECT_TRUE(m_pen.isDown());
    EXPECT_FALSE(m_cursor.isDown());
    EXPECT_EQ(&m_pen, m_controller->m_currentAnnotToolView);
    m_controller->OnAnnotToolClick(&m_pen);
    EXPECT_FALSE(m_pen.isDown());
    EXPECT_TRUE(m_cursor.isDown());
    EXPECT_EQ(&m_cursor, m_controller->m_currentAnnotToolView);
}

TEST_F(ToolClickTest, DoubleClickAndNoToolMoveThePressedButton)
{
    m_controller->OnAnnotToolDblClick(&m_pen);
    EXPECT_TRUE(m_pen.isDown());
    EXPECT_FALSE(m_cursor.isDown());
    m_controller->OnNoTool(1);
    EXPECT_FALSE(m_pen.isDown());
    EXPECT_TRUE(m_cursor.isDown());
    PlainView plain;
    m_controller->OnAnnotToolClick(&plain);  // no button: nothing to press, still current
    EXPECT_EQ(&plain, m_controller->m_currentAnnotToolView);
    EXPECT_FALSE(m_cursor.isDown());
}

TEST_F(ToolClickTest, StateToolsToggleAndAServiceReportReleasesThem)
{
    m_controller->OnStateToolClick(&m_middle);
    EXPECT_TRUE(m_middle.isDown());
    EXPECT_EQ(std::vector<bool>{true}, m_middle.m_toggles);
    m_controller->OnStateToolClick(&m_right);
    EXPECT_FALSE(m_middle.isDown());
    EXPECT_EQ((std::vector<bool>{true, false}), m_middle.m_toggles);
    EXPECT_EQ(&m_right, m_controller->m_currentMouseStateToolView);
    m_controller->OnMouseStateChange(ZBSDK_MOUSE_STATE(3));
    EXPECT_TRUE(m_right.isDown());
    m_controller->OnMouseStateChange(ZBSDK_MOUSE_STATE(7));
    EXPECT_FALSE(m_right.isDown());
    EXPECT_EQ(nullptr, m_controller->m_currentMouseStateToolView);
    m_controller->OnStateToolClick(&m_right);
    m_controller->OnStateToolClick(&m_right);
    EXPECT_EQ(nullptr, m_controller->m_currentMouseStateToolView);
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), m_right.m_toggles);
    // A drawing tool click releases the state tool first.
    m_controller->OnStateToolClick(&m_middle);
    m_controller->OnAnnotToolClick(&m_pen);
    EXPECT_FALSE(m_middle.isDown());
    EXPECT_EQ(nullptr, m_controller->m_currentMouseStateToolView);
}

TEST_F(ToolClickTest, StateClicksIgnoreOtherIdsAndViewsWithoutModels)
{
    CStateToolModel other{1, 110, CAtlString()};
    ToolButton button{&other};
    ToolButton empty{nullptr};
    m_controller->OnStateToolClick(&button);
    m_controller->OnStateToolClick(&empty);
    m_controller->OnStateToolClick(nullptr);
    EXPECT_EQ(nullptr, m_controller->m_currentMouseStateToolView);
    EXPECT_TRUE(button.m_toggles.empty());
}

// A program's controller that records which of its operations the command table reached.
class RecordingController : public CBaseController {
public:
    void DoClearRestore() override { m_calls.push_back("DoClearRestore"); }
    void OnAnnotToolDblClick(CToolView* view) override
    {
        m_calls.push_back(view ? "OnAnnotToolDblClick" : "OnAnnotToolDblClick(null)");
    }
    void OnPointerToolClick(CToolView* view) override
    {
        m_calls.push_back(view ? "OnPointerToolClick" : "OnPointerToolClick(null)");
    }
    void CloseWindow() override { m_calls.push_back("CloseWindow"); }
    void OnLockSkyquillButtonClick() override { m_calls.push_back("OnLockSkyquillButtonClick"); }
    std::vector<std::string> m_calls;
};

TEST_F(ControllerTest, CommandRowsReachTheProgramsOwnOperations)
{
    RecordingController controller;
    const struct {
        int id;
        const char* call;
    } cases[] = {
        {110, "DoClearRestore"}, {127, nullptr}, {129, "CloseWindow"}, {406, "CloseWindow"},
        {212, "OnPointerToolClick(null)"}, {709, "OnLockSkyquillButtonClick"},
    };
    for (const auto& c : cases) {
        controller.m_calls.clear();
        controller.StartApplication(c.id);
        EXPECT_EQ(c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}, controller.m_calls) << c.id;
    }
    // Customizing needs a current drawing tool.
    PlainView pen;
    controller.m_currentAnnotToolView = &pen;
    controller.m_calls.clear();
    controller.StartApplication(127);
    EXPECT_EQ(std::vector<std::string>{"OnAnnotToolDblClick"}, controller.m_calls);
    // The virtual form of the table stays empty.
    controller.m_calls.clear();
    static_cast<CXBaseController&>(controller).StartApplication(129u);
    EXPECT_TRUE(controller.m_calls.empty());
}

class LayoutFileTest : public ControllerTest {
protected:
    // The shipped simple layout, read from a copy of its resource.
    std::unique_ptr<CLayoutModel> Layout()
    {
        QFile resource(":/KeyboardSimple");
        EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
        return ReadLayoutText(resource.readAll().toStdString());
    }
    void Target(const std::string& path) { m_controller->m_layoutFilePath = CZentaFilePath(CAtlString(path.c_str())); }
};

TEST_F(LayoutFileTest, WrittenLayoutReadsBack)
{
    std::unique_ptr<CLayoutModel> layout = Layout();
    ASSERT_TRUE(layout);
    const std::string path = NewSandboxFile("written");
    Target(path);
    m_controller->SetActiveLayoutModel(layout.get());
    EXPECT_EQ(0, m_controller->OutputToFile(nullptr));
    std::unique_ptr<CLayoutModel> back = ReadLayoutFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(layout->m_panels.GetCount(), back->m_panels.GetCount());
    const std::string first = ReadWhole(path);
    EXPECT_EQ(0, m_controller->OutputToFile(back.get()));
    EXPECT_EQ(first, ReadWhole(path));
}

TEST_F(LayoutFileTest, NoModelOrNoPathOrAFullDiskAnswersOne)
{
    const std::string path = NewSandboxFile("none");
    Target(path);
    EXPECT_EQ(1, m_controller->OutputToFile(nullptr));
    struct stat info;
    EXPECT_NE(0, ::stat(path.c_str(), &info));
    std::unique_ptr<CLayoutModel> layout = Layout();
    ASSERT_TRUE(layout);
    m_controller->m_layoutFilePath = CZentaFilePath();
    EXPECT_EQ(1, m_controller->OutputToFile(layout.get()));
    Target(path);
    zbtest::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Applied());
    EXPECT_EQ(1, m_controller->OutputToFile(layout.get()));
}

TEST_F(LayoutFileTest, DefaultResourceIsCopiedIntoAFreshFolder)
{
    const std::string path = zbtest::SandboxPath("fresh/config/KeyboardSimple.zml");
    Target(path);
    EXPECT_TRUE(m_controller->LoadDefaultZMLFile(L":/KeyboardSimple"));
    EXPECT_EQ(path, Utf8(m_controller->m_layoutFilePath.GetFilePathString()));
    QFile resource(":/KeyboardSimple");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.readAll().toStdString(), ReadWhole(path));
}

TEST_F(LayoutFileTest, MissingDefaultLeavesAnEmptyCopy)
{
    const std::string path = NewSandboxFile("emptied");
    ASSERT_TRUE(zbtest::WriteText(path, "old"));
    Target(path);
    EXPECT_TRUE(m_controller->LoadDefaultZMLFile(CAtlString(zbtest::SandboxPath("absent.zml").c_str())));
    EXPECT_EQ("", ReadWhole(path));
}

TEST_F(LayoutFileTest, AFolderInTheFilesPlaceFallsBackToATemporaryFile)
{
    const std::string path = zbtest::SandboxPath("occupied.zml");
    ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
    Target(path);
    EXPECT_TRUE(m_controller->LoadDefaultZMLFile(L":/KeyboardSimple"));
    const std::string fallback = Utf8(m_controller->m_layoutFilePath.GetFilePathString());
    EXPECT_NE(path, fallback);
    EXPECT_NE(std::string::npos, fallback.find("temp")) << fallback;
    EXPECT_EQ(".zml", fallback.substr(fallback.size() - 4));
    QFile resource(":/KeyboardSimple");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.readAll().toStdString(), ReadWhole(fallback));
}

// A layout view that counts its deletions.
class CountedLayoutView : public CLayoutView {
public:
    explicit CountedLayoutView(int& deleted) : m_deleted(deleted) {}
    ~CountedLayoutView() override { ++m_deleted; }
    int& m_deleted;
};

TEST_F(ControllerTest, LayoutMappingsOwnTheirViewsAndChooseTheActiveLayout)
{
    int deleted = 0;
    CLayoutModel first;
    CLayoutModel second;
    auto* firstView = new CountedLayoutView(deleted);
    auto* secondView = new CountedLayoutView(deleted);
    m_controller->AddLayoutMapping(&first, firstView);
    m_controller->AddLayoutMapping(&second, secondView);
    m_controller->SetActiveLayoutView(nullptr);
    EXPECT_EQ(nullptr, m_controller->m_activeLayoutView);
    m_controller->SetActiveLayoutView(secondView);
    EXPECT_EQ(secondView, m_controller->m_activeLayoutView);
    EXPECT_EQ(&second, m_controller->m_activeLayoutModel);
    EXPECT_EQ(0, m_controller->GetNumberOfTools());
    m_controller->RemoveLayoutMapping(&first);
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(1u, m_controller->m_layoutMap.GetCount());
    EXPECT_EQ(1u, m_controller->m_layoutViewMap.GetCount());
    m_controller->RemoveLayoutMapping(&first);
    EXPECT_EQ(1, deleted);
    m_controller->RemoveLayoutMapping(&second);
    EXPECT_EQ(2, deleted);
    EXPECT_TRUE(m_controller->m_layoutMap.IsEmpty());
}

TEST_F(ControllerTest, DestroyingAllToolsDeletesEachLayoutOnceAndForgetsIt)
{
    int deleted = 0;
    auto* first = new CLayoutModel;
    auto* second = new CLayoutModel;
    auto* firstView = new CountedLayoutView(deleted);
    m_controller->AddLayoutMapping(first, firstView);
    m_controller->AddLayoutMapping(second, nullptr);
    m_controller->SetActiveLayoutView(firstView);
    ASSERT_EQ(first, m_controller->m_activeLayoutModel);
    m_controller->DestroyAllTools();
    EXPECT_EQ(1, deleted);
    EXPECT_TRUE(m_controller->m_layoutMap.IsEmpty());
    EXPECT_TRUE(m_controller->m_layoutViewMap.IsEmpty());
    EXPECT_EQ(nullptr, m_controller->m_activeLayoutModel);
    EXPECT_EQ(nullptr, m_controller->m_activeLayoutView);
    // Nothing is left to delete a second time, nor to write.
    m_controller->RemoveLayoutMapping(first);
    EXPECT_EQ(1, deleted);
    m_controller->m_layoutFilePath = CZentaFilePath(CAtlString(NewSandboxFile("destroyed").c_str()));
    EXPECT_EQ(1, m_controller->OutputToFile(nullptr));
}

TEST_F(ControllerTest, ToolMappingsGiveTheDrawingModelAndItsAnnotation)
{
    CDrawToolModel pen(1, 105, L"<polyline points=\"0,0 10,10 \" stroke=\"#ff0000\" stroke-width=\"2\"/>");
    CStateToolModel state(1, 108, CAtlString());
    PlainView penView;
    PlainView stateView;
    m_controller->AddToolMapping(&pen, &penView);
    m_controller->AddToolMapping(&state, &stateView);
    EXPECT_EQ(&pen, m_controller->GetDrawToolModelFromView(&penView));
    EXPECT_EQ(nullptr, m_controller->GetDrawToolModelFromView(&stateView));
    ASSERT_TRUE(pen.m_annotation);
    EXPECT_EQ(pen.m_annotation.p, m_controller->GetModelAnnotation(&penView).p);
    EXPECT_FALSE(m_controller->GetModelAnnotation(&stateView));
    m_controller->RemoveToolMapping(&pen);
    EXPECT_EQ(nullptr, m_controller->GetDrawToolModelFromView(&penView));
    EXPECT_EQ(1u, m_controller->m_toolMap.GetCount());
}

TEST_F(ControllerTest, AToolWindowsWrappersReplaceTheFirstSet)
{
    auto* basic = new CZBSDK2(true);
    auto* advanced = new CZBSDK2Advanced(basic);
    auto* settings = new CZBSDK2BoardSettings(basic);
    m_controller->InstallSDKWrappers(basic, advanced, settings);
    EXPECT_EQ(basic, m_controller->m_sdk);
    EXPECT_EQ(advanced, m_controller->m_sdkAdvanced);
    EXPECT_EQ(settings, m_controller->m_sdkBoardSettings);
    EXPECT_EQ(nullptr, m_controller->m_sdkDiag);
    // Without a service nothing qualifies, and the current board stays none.
    EXPECT_FALSE(m_controller->IsForgenBoardConnected());
    EXPECT_EQ(0, m_controller->UpdateCurrentToolForCurrentBoard());
}

// An advanced wrapper that counts its deletions.
class CountedAdvanced : public CZBSDK2Advanced {
public:
    CountedAdvanced(CZBSDK2* basic, int& deleted) : CZBSDK2Advanced(basic), m_deleted(deleted) {}
    ~CountedAdvanced() override { ++m_deleted; }
    int& m_deleted;
};

TEST_F(ControllerTest, AnInstalledSetIsTheControllersToDelete)
{
    int deleted = 0;
    auto* basic = new CZBSDK2(true);
    auto* advanced = new CountedAdvanced(basic, deleted);
    auto* settings = new CZBSDK2BoardSettings(basic);
    m_controller->InstallSDKWrappers(basic, advanced, settings);
    m_controller->InstallSDKWrappers(basic, advanced, settings);  // the same set again stays
    EXPECT_EQ(0, deleted);
    auto* nextBasic = new CZBSDK2(true);
    m_controller->InstallSDKWrappers(nextBasic, new CZBSDK2Advanced(nextBasic), new CZBSDK2BoardSettings(nextBasic));
    EXPECT_EQ(1, deleted);
    m_controller->InstallSDKWrappers(nullptr, nullptr, nullptr);
    advanced = new CountedAdvanced(nullptr, deleted);
    m_controller->InstallSDKWrappers(nullptr, advanced, nullptr);
    m_controller.reset();
    EXPECT_EQ(2, deleted);
}

TEST_F(ControllerTest, WithoutWrappersServiceCallsDoNothing)
{
    m_controller->InstallSDKWrappers(nullptr, nullptr, nullptr);
    CDrawToolModel pen(1, 104, CAtlString());
    m_controller->SendToolModelToService(&pen);
    m_controller->SendMouseState(108);
    EXPECT_EQ(0, m_controller->UpdateCurrentToolForCurrentBoard());
    EXPECT_FALSE(m_controller->IsForgenBoardConnected());
}

CComPtr<IAnnotation4Base> FromXml(const char* xml)
{
    IAnnotation4Base* made = nullptr;
    CComPtr<IAnnotation4Base> held;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml, nullptr, &made)))
        held.Attach(made);
    return held;
}

TEST_F(ControllerTest, SampleArraysByType)
{
    const struct {
        const char* xml;
        unsigned count;
    } cases[] = {
        {"<polyline points=\"0,0 10,10 \" stroke=\"#ff0000\" stroke-width=\"2\"/>", 1},
        {"<polyline hilighter=\"1\" points=\"0,0 10,10 \" stroke=\"#ffff00\" stroke-width=\"9\"/>", 1},
        {"<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"3\"/>", 12},
        {"<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" stroke=\"#000000\" stroke-width=\"3\"/>", 1},
        {"<g class=\"metafile\"><polyline points=\"0,0 10,10 \" stroke=\"#000000\" stroke-width=\"2\"/></g>", 5},
        {"<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 \"><g class=\"penink\" "
         "inkstyle=\"0\"><polyline points=\"0,0 10,10 \" stroke=\"#ff0000\" stroke-width=\"2\"/></g></g>",
         7},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> annotation = FromXml(c.xml);
        ASSERT_TRUE(annotation) << c.xml;
        CAnnotationArray array;
        EXPECT_TRUE(m_controller->CreateAnnotationArray(array, annotation)) << c.xml;
        EXPECT_EQ(c.count, array.GetCount()) << c.xml;
    }
    CAnnotationArray array;
    EXPECT_FALSE(m_controller->CreateAnnotationArray(array, CComPtr<IAnnotation4Base>()));
    EXPECT_FALSE(m_controller->CreateAnnotationArray(array, FromXml("<text x=\"0\" y=\"0\">a</text>")));
    EXPECT_EQ(0u, array.GetCount());
}

struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

Bounds RawPosition(IAnnotation4Base* annotation)
{
    Bounds at;
    annotation->get_RawPosition(&at.left, &at.top, &at.right, &at.bottom);
    return at;
}

TEST_F(ControllerTest, StraightLineSampleTakesItsPlace)
{
    CComPtr<IAnnotation4Base> line =
        FromXml("<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" stroke=\"#000000\" stroke-width=\"3\"/>");
    ASSERT_TRUE(line);
    CAnnotationArray array;
    ASSERT_TRUE(m_controller->CreateAnnotationArray(array, line));
    EXPECT_EQ(line.p, array[0].p);
    const Bounds at = RawPosition(line);
    EXPECT_EQ(70.0f, at.left);
    EXPECT_EQ(100.0f, at.top);
    EXPECT_EQ(200.0f, at.right);
    EXPECT_EQ(280.0f, at.bottom);
}

// Within the rectangle, give or take the stroke's half width.
void ExpectWithin(const Bounds& at, const Bounds& box, float margin)
{
    EXPECT_LE(box.left - margin, at.left);
    EXPECT_LE(box.top - margin, at.top);
    EXPECT_GE(box.right + margin, at.right);
    EXPECT_GE(box.bottom + margin, at.bottom);
}

TEST_F(ControllerTest, PenSampleIsAWaveAcrossItsRectangle)
{
    CComPtr<IAnnotation4Base> pen = FromXml("<polyline points=\"0,0 5,5 \" stroke=\"#ff0000\" stroke-width=\"2\"/>");
    ASSERT_TRUE(pen);
    CAnnotationArray array;
    ASSERT_TRUE(m_controller->CreateAnnotationArray(array, pen));
    const Bounds at = RawPosition(pen);
    ExpectWithin(at, {10, 30, 300, 400}, 2);
    EXPECT_LT(280.0f, at.right);
    EXPECT_LT(300.0f, at.bottom);
}

TEST_F(ControllerTest, ShapeSamplesFillTheirSquare)
{
    CComPtr<IAnnotation4Base> shape = FromXml(
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" stroke=\"#000000\" stroke-width=\"3\"/>");
    ASSERT_TRUE(shape);
    CAnnotationArray array;
    ASSERT_TRUE(m_controller->CreateAnnotationArray(array, shape));
    ASSERT_EQ(12u, array.GetCount());
    for (unsigned i = 0; i < array.GetCount(); ++i) {
        const Bounds at = RawPosition(array[i]);
        ExpectWithin(at, {523, 78, 717, 272}, 3);
        EXPECT_GT(98.0f, at.top) << i;
        EXPECT_NEAR(620.0f, (at.left + at.right) / 2, 3.0f) << i;
    }
}

TEST(SampleTexts, ATextThatDoesNotParseIsSkipped)
{
    CAnnotationArray array;
    keyglass::AppendSamples(array, {keyglass::StampSamples()[0], "<polyline", keyglass::StampSamples()[1]});
    EXPECT_EQ(2u, array.GetCount());
}

}  // namespace
}  // namespace kbtest

#include "ControllerTest.moc"
