// The marker dialog's ink layers in this process against the real service with two boards on
// controller simulators, the dialog's handlers called as the SDK calls them, and a window of the
// floating toolbar's name on the screen: boards whose displays overlap share a layer, a moved
// display ends its layer while a plain status report does not, a tool change for a board of
// model 152 or 154 reaches the board's own pointer too, and a shared layer comes back over its
// own board's display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../settings/tests/BridgeServiceTest.h"
#include "BezelPodiumAnswers.h"
#include "CameraControllerAnswers.h"
#include "CDisplayView.h"
#include "CMarkerDlg.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "FixedWait.h"
#include "ToolChangeFixtures.h"

namespace marker_layers_service_tests {

constexpr int kNamespaceTimeMs = 120000;
constexpr int kWaitMs = 30000;
// The board of model 152.
constexpr uint8_t kType152 = 0x0B;

// A second board of model 152 or 154.
struct PairedModel {
    int model;
    zbtest::Protocol2Profile profile;
};

std::vector<PairedModel> PairedModels()
{
    return {{152, zbtest::QuickStandardProtocol2Profile(kType152)}, {154, zbtest::QuickBezelTouchProfile(true)}};
}

std::wstring WideTool(const char* name, int pointerId)
{
    const CAtlStringA xml = tool_change_fixtures::ToolChange(name, tool_change_fixtures::ContactMeta(pointerId));
    return QString::fromUtf8(static_cast<const char*>(xml)).toStdWString();
}

class MarkerLayersServiceTest : public BridgeServiceTest {
protected:
    // Both boards open, the dialog a client of the service on its X server, and a window titled
    // as the floating toolbar's on view.
    void StartDialog(const zbtest::Protocol2Profile& second = zbtest::QuickStandardProtocol2Profile())
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTwo(zbtest::QuickStandardProtocol2Profile(), second));
        m_app = ServiceDisplayApplication();
        m_toolbar = std::make_unique<QWidget>();
        m_toolbar->setWindowTitle("Hoverdeck");
        m_toolbar->setGeometry(20, 20, 120, 40);
        m_toolbar->show();
        m_waits = std::make_unique<FixedWait::RecordedWaits>();
        m_dialog = std::make_unique<CMarkerDlg>();
        m_core = std::make_unique<CZBSDK2>(false);
        m_settings = std::make_unique<CZBSDK2BoardSettings>(m_core.get());
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return m_core->ZBSDKGetBoardCount() >= 2 && m_settings->ZBSDKGetBoardModelNumber(2) != 0; }, kWaitMs))
            << Log();
    }

    // The board's display rectangle, written through the service and read back.
    void SetDisplay(int board, int left, int top, int right, int bottom)
    {
        m_settings->ZBSDKSetBoardDisplayRectangle(board, top, left, bottom, right);
        ASSERT_TRUE(zbtest::Eventually(
            [&] {
                int t = -1, l = -1, b = -1, r = -1;
                m_settings->ZBSDKGetBoardDisplayRectangle(board, &t, &l, &b, &r);
                return t == top && l == left && b == bottom && r == right;
            },
            kWaitMs));
    }

    // Board 1 at the origin, board 2 overlapping it or beside it.
    void SetDisplays(bool overlapping)
    {
        ASSERT_NO_FATAL_FAILURE(SetDisplay(1, 0, 0, 640, 512));
        if (overlapping)
            ASSERT_NO_FATAL_FAILURE(SetDisplay(2, 320, 256, 960, 768));
        else
            ASSERT_NO_FATAL_FAILURE(SetDisplay(2, 640, 512, 1280, 1024));
    }

    void Tap(int pointerId)
    {
        m_dialog->OnXYDown(10, 10, 0, pointerId);
        m_dialog->OnXYUp(10, 10, 0, pointerId);
    }

    unsigned Layers() const { return m_dialog->InkLayers().GetCount(); }
    CDisplayView* Layer(unsigned i) const { return m_dialog->InkLayers()[i]; }
    void BringUp(int board) { m_dialog->OnBringUpAcetateOnBoardOrTile(true, board, 0); }

    void Stroke(int pointerId)
    {
        m_dialog->OnXYDown(60, 60, 0, pointerId);
        for (int x = 70; x <= 150; x += 10)
            m_dialog->OnXYMove(x, 60 + x / 5, 0, pointerId);
        m_dialog->OnXYUp(150, 90, 0, pointerId);
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_settings.reset();
        m_core.reset();
        m_waits.reset();
        m_toolbar.reset();
        m_app.reset();
        BridgeServiceTest::TearDown();
    }

    std::unique_ptr<CZBSDK2> m_core;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QWidget> m_toolbar;
    std::unique_ptr<FixedWait::RecordedWaits> m_waits;
    std::unique_ptr<CMarkerDlg> m_dialog;
    std::unique_ptr<CZBSDK2BoardSettings> m_settings;
};

}  // namespace marker_layers_service_tests

using namespace marker_layers_service_tests;

// Board 2's display overlaps board 1's: its first contact finds board 1's layer, which adopts it;
// its bring-up then makes none, and ending either board ends the shared layer.
TEST_F(MarkerLayersServiceTest, OverlappingBoardsShareALayerAndEndTogether)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_NO_FATAL_FAILURE(SetDisplays(true));
    for (int ender : {1, 2}) {
        SCOPED_TRACE(ender);
        BringUp(1);
        ASSERT_EQ(1u, Layers());
        EXPECT_EQ(CRect(0, 0, 640, 512), Layer(0)->GetScreenRect());
        EXPECT_FALSE(Layer(0)->HasBoardNum(2));
        Tap(0x0102);
        EXPECT_TRUE(Layer(0)->HasBoardNum(2)) << "adopted";
        BringUp(2);
        EXPECT_EQ(1u, Layers());
        m_dialog->OnBringUpAcetateOnBoardOrTile(false, ender, 0);
        EXPECT_EQ(0u, Layers());
        ASSERT_EQ(1u, m_dialog->DeadLayers().GetCount()) << "one dead layer for both boards";
    }
    EXPECT_TRUE(m_toolbar->isVisible()) << "the toolbar is back after each photograph";
}

// Boards whose displays do not overlap get layers of their own, each over its display.
TEST_F(MarkerLayersServiceTest, SeparateDisplaysGetLayersOfTheirOwn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_NO_FATAL_FAILURE(SetDisplays(false));
    BringUp(1);
    m_dialog->OnXYDown(10, 10, 0, 2);
    EXPECT_FALSE(Layer(0)->HasBoardNum(2));
    BringUp(2);
    ASSERT_EQ(2u, Layers());
    EXPECT_EQ(CRect(640, 512, 1280, 1024), Layer(1)->GetScreenRect());
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 1, 0);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(2));
}

// A status report with every display where it was ends nothing, also for a display off the
// desktop's origin; a moved display ends its board's layer.
TEST_F(MarkerLayersServiceTest, AMovedDisplayEndsItsLayerAndAPlainStatusReportNot)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_NO_FATAL_FAILURE(SetDisplay(1, 100, 80, 740, 592));
    BringUp(1);
    ASSERT_EQ(1u, Layers());
    m_dialog->OnZBSDKBoardStatusChange();
    EXPECT_EQ(1u, Layers());
    ASSERT_NO_FATAL_FAILURE(SetDisplay(1, 0, 0, 640, 512));
    m_dialog->OnZBSDKBoardStatusChange();
    EXPECT_EQ(0u, Layers());
}

// For a board of model 152 or 154 a tool change for one of its pens reaches the board's own
// pointer too, so that a contact without a pen number draws with it; on a board of another model
// it does not.
class MarkerLayersPairedModelTest : public MarkerLayersServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(MarkerLayersPairedModelTest, AToolChangeReachesTheBoardsOwnPointer)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    const PairedModel paired = PairedModels()[GetParam()];
    ASSERT_NO_FATAL_FAILURE(StartDialog(paired.profile));
    ASSERT_EQ(paired.model, m_settings->ZBSDKGetBoardModelNumber(2));
    ASSERT_NE(152, m_settings->ZBSDKGetBoardModelNumber(1));
    ASSERT_NO_FATAL_FAILURE(SetDisplays(false));
    for (int board : {1, 2}) {
        SCOPED_TRACE(board);
        BringUp(board);
        std::wstring xml = WideTool("pen_red", 0x0100 | board);
        m_dialog->OnXMLToolChangeW(board, &xml[0]);
        Stroke(board);
    }
    ASSERT_EQ(2u, Layers());
    EXPECT_FALSE(Layer(0)->HasAnnotations());
    EXPECT_TRUE(Layer(1)->HasAnnotations());
}

INSTANTIATE_TEST_SUITE_P(Models, MarkerLayersPairedModelTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Model" + std::to_string(PairedModels()[info.param].model);
                         });

// On a board of model 152 a pen's first contact takes the board's current tool; when that is no
// tool and the page is empty, the layer ends and the contact is dropped.
TEST_F(MarkerLayersServiceTest, APensContactOnAnEmptyLayerWithoutAToolOfModel152EndsIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog(zbtest::QuickStandardProtocol2Profile(kType152)));
    ASSERT_EQ(152, m_settings->ZBSDKGetBoardModelNumber(2));
    BringUp(2);
    std::wstring pen = WideTool("pen_red", 2);
    m_dialog->OnXMLToolChangeW(2, &pen[0]);
    Stroke(2);
    std::wstring none = WideTool("no_tool", 2);
    m_dialog->OnXMLToolChangeW(2, &none[0]);
    ASSERT_EQ(1u, Layers()) << "kept for its ink";
    m_dialog->OnClear(2);
    ASSERT_EQ(1u, Layers());
    m_dialog->OnXYDown(60, 60, 0, 0x0102);
    m_dialog->OnXYUp(60, 60, 0, 0x0102);
    EXPECT_EQ(0u, Layers());
}

// The shared layer of two overlapping boards, ended for the adopted board, comes back over the
// display of the board it serves, so that a status report with nothing moved keeps it.
TEST_F(MarkerLayersServiceTest, ASharedLayerRestoredForTheAdoptedBoardCoversItsOwnBoardsDisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_NO_FATAL_FAILURE(SetDisplays(true));
    BringUp(1);
    std::wstring pen = WideTool("pen_red", 1);
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    Stroke(1);
    Tap(0x0102);
    ASSERT_TRUE(Layer(0)->HasBoardNum(2));
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 2, 0);
    ASSERT_EQ(0u, Layers());
    m_dialog->OnRestore(0);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(1));
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_EQ(CRect(0, 0, 640, 512), Layer(0)->GetScreenRect());
    m_dialog->OnZBSDKBoardStatusChange();
    EXPECT_EQ(1u, Layers());
}

// On a desktop of two separate X screens a board whose display name begins with "1" gets its
// layer on screen 1, one with a name without a leading number on screen 0; an overlapping board
// is adopted only by a layer on the screen its own name gives.
TEST_F(MarkerLayersServiceTest, TheLeadingNumberOfADisplayNameChoosesTheScreen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    m_xScreens = zbtest::XvfbScreens{{"1280x1024", "1024x768"}, false};
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_EQ(2, QApplication::desktop()->screenCount());
    ASSERT_FALSE(QApplication::desktop()->isVirtualDesktop());
    ASSERT_NO_FATAL_FAILURE(SetDisplays(true));
    auto name = [&](int board, const wchar_t* text) {
        m_settings->ZBSDKSetBoardDisplayNameW(board, text);
        ASSERT_TRUE(zbtest::Eventually(
            [&] {
                CZBSDKStringW read;
                m_settings->ZBSDKGetBoardDisplayNameW(board, read);
                return read.m_pszString && std::wstring(read.m_pszString) == text;
            },
            marker_layers_service_tests::kWaitMs));
    };
    ASSERT_NO_FATAL_FAILURE(name(1, L"1: right"));
    ASSERT_NO_FATAL_FAILURE(name(2, L"left"));
    BringUp(1);
    ASSERT_EQ(1u, Layers());
    EXPECT_EQ(QApplication::desktop()->screen(1), Layer(0)->GetParentWidget());
    Tap(2);
    EXPECT_FALSE(Layer(0)->HasBoardNum(2)) << "another screen's board";
    BringUp(2);
    ASSERT_EQ(2u, Layers());
    EXPECT_EQ(QApplication::desktop()->screen(0), Layer(1)->GetParentWidget());

    m_dialog->EndAnnotating(-1);
    ASSERT_NO_FATAL_FAILURE(name(2, L"1"));
    BringUp(1);
    Tap(2);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(2)) << "the same screen's board";
}

// The end for every board (a negative board) detaches each layer's window from the service.
TEST_F(MarkerLayersServiceTest, TheEndForEveryBoardDetachesEveryLayer)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    CZBSDK2Diag diagnostics(m_core.get());
    ASSERT_EQ(0, diagnostics.ZBSDKSetTraceFlags(0x21));
    ASSERT_NO_FATAL_FAILURE(SetDisplays(false));
    BringUp(1);
    BringUp(2);
    ASSERT_EQ(2u, Layers());
    std::vector<std::string> deregistered;
    for (unsigned i = 0; i < 2; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "OnDeregisterProjectedWindow WND ID:0x%04lx ",
                      static_cast<unsigned long>(Layer(i)->winId()));
        deregistered.push_back(line);
    }
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, -1, 0);
    EXPECT_EQ(0u, Layers());
    for (const std::string& line : deregistered)
        EXPECT_TRUE(LoggedWithin(line, marker_layers_service_tests::kWaitMs)) << line << Log();
}

// A board of the camera family (here model 144) gets a tool chosen in software for its pens' next
// contacts, not as the pointer's current tool: its stroke draws nothing yet, while a board of
// another model draws at once.
TEST_F(MarkerLayersServiceTest, ASoftwareToolChangeOfACameraBoardWaitsForThePensContact)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog(zbtest::CameraControllerProfile(144)));
    ASSERT_EQ(144, m_settings->ZBSDKGetBoardModelNumber(2));
    ASSERT_NO_FATAL_FAILURE(SetDisplays(false));
    for (int board : {1, 2}) {
        SCOPED_TRACE(board);
        BringUp(board);
        const CAtlStringA xml = tool_change_fixtures::ToolChange("pen_red", tool_change_fixtures::SoftwareMeta(board));
        std::wstring wide = QString::fromUtf8(static_cast<const char*>(xml)).toStdWString();
        m_dialog->OnXMLToolChangeW(board, &wide[0]);
        Stroke(board);
    }
    ASSERT_EQ(2u, Layers());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_FALSE(Layer(1)->HasAnnotations());
}

// With the board's pop-ups on, a layer with ink retired shows the restore callout; the dialog's
// destruction retires the layers without one.
TEST_F(MarkerLayersServiceTest, TheDialogGoesWithoutARestoreCallout)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_EQ(0, m_settings->ZBSDKSetHardwarePopupsOn(1, true));
    ASSERT_TRUE(m_settings->ZBSDKGetHardwarePopupsOn(1));
    auto othersOnView = [&] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != m_toolbar.get() && !qobject_cast<CDisplayView*>(widget))
                ++count;
        return count;
    };
    std::wstring pen = WideTool("pen_red", 1);
    BringUp(1);
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    Stroke(1);
    m_dialog->EndAnnotating(1);
    EXPECT_EQ(1, othersOnView()) << "the callout";

    BringUp(1);
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    Stroke(1);
    EXPECT_EQ(0, othersOnView()) << "the bring-up hid it";
    m_dialog.reset();
    EXPECT_EQ(0, othersOnView());
}
