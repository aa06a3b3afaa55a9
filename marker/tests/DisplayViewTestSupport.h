#pragma once
// An ink layer window under Xvfb, as the marker dialog makes it: over the whole 1280x1024 screen,
// for board 1, with a marker interface that writes down what the layer asks of it, fixed waits
// recorded instead of waited, the board's tool changes made current as they come, and the ink
// layer options set by each test. The SDK clients meet a refusing port.

#include <QApplication>
#include <QImage>
#include <QMenu>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CAtlStringA.h"
#include "CDeadDisplayView.h"
#include "CDisplayView.h"
#include "CInkLayerOptionsMdl.h"
#include "CMarkerInterface.h"
#include "ClientServicePort.h"
#include "FixedWait.h"
#include "ILayeredDisplay.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ToolChangeFixtures.h"
#include "XvfbFixture.h"

namespace display_view_support {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kLayerBoard = 1;
constexpr short kBoardPen = 0x0101;  // board 1's first pen
constexpr unsigned char kImmediateModel = 153;

inline CAtlStringA RedPen()
{
    return CAtlStringA("<polyline fill=\"none\" hilighter=\"0\" stroke=\"#ff0000\" stroke-width=\"6\" opacity=\"1\" />");
}

// What the layer asked of the marker, one line a call.
class RecordingMarker : public CMarkerInterface {
public:
    void OnEscKeyPressed(bool sendNoTool) override { Note(sendNoTool ? "esc no-tool" : "esc"); }
    void AddSetupDeadDisplay(CDisplayView*, int reason) override { Note("dead " + std::to_string(reason)); }
    void RestoreDeadLayerAnnotations(CDisplayView*, CDeadDisplayView* dead) override
    {
        Note(dead ? "restore given" : "restore");
    }
    void GetWaitingForToolChange(bool* out) override
    {
        Note("waiting?");
        *out = waiting;
    }
    void CaptureMarkerFromPoint(CPoint point) override
    {
        Note("capture " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void RedrawDisplayViews() override { Note("redraw"); }

    void Note(const std::string& call) { calls.push_back(call); }

    std::vector<std::string> calls;
    bool waiting = false;
};

struct Options {
    bool buttons = true;
    bool border = true;
    bool closeWithPointer = false;
    bool alwaysSave = false;
};

class DisplayViewFixture : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_noService = std::make_unique<zbtest::ClientServicePort>();
        m_waits = std::make_unique<FixedWait::RecordedWaits>();
        m_models.Set(kLayerBoard, kImmediateModel);
        SetOptions(Options());
    }

    void TearDown() override
    {
        m_layer.reset();
        m_waits.reset();
        m_noService.reset();
        m_app.reset();
    }

    static void SetOptions(const Options& options)
    {
        CInkLayerOptionsMdl model;
        model.SetShowButtons(options.buttons);
        model.SetShowBorder(options.border);
        model.SetCloseInkLayerWithPointer(options.closeWithPointer);
        model.SetAlwaysSaveInk(options.alwaysSave);
    }

    // The layer over the whole screen, created and shown.
    CDisplayView& MakeLayer()
    {
        m_layer = std::make_unique<CDisplayView>(CRect(0, 0, kScreenWidth, kScreenHeight), nullptr);
        m_layer->SetMarkerInterface(&m_marker);
        m_layer->AddBoardNum(kLayerBoard);
        m_layer->Create();
        return *m_layer;
    }

    void GivePen() { m_layer->GetLayeredDisplay()->SetCurrentToolXML(kLayerBoard, RedPen(), kBoardPen, false); }

    // A pen stroke from one point to another in ten moves, without its release.
    void StrokeWithoutRelease(CPoint from, CPoint to, short pointer = kBoardPen)
    {
        m_layer->DoLButtonDown(0, from, 0, pointer);
        for (int i = 1; i <= 10; ++i)
            m_layer->DoMouseMove(0, CPoint(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10), 0,
                                 pointer, 0);
    }

    void Stroke(CPoint from, CPoint to, short pointer = kBoardPen)
    {
        StrokeWithoutRelease(from, to, pointer);
        m_layer->DoLButtonUp(0, to, 0, pointer);
    }

    QMenu* Menu() const { return m_layer->findChild<QMenu*>(); }

    // The menu's entries, "-" for a separator.
    std::vector<std::string> MenuEntries() const
    {
        std::vector<std::string> entries;
        for (QAction* action : Menu()->actions())
            entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return entries;
    }

    // The window as it paints itself.
    QImage Painted() const { return m_layer->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<zbtest::ClientServicePort> m_noService;
    std::unique_ptr<FixedWait::RecordedWaits> m_waits;
    tool_change_fixtures::CFakeBoardModels m_models;
    RecordingMarker m_marker;
    std::unique_ptr<CDisplayView> m_layer;
};

}  // namespace display_view_support
