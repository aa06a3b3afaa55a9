// The marker dialog's ink layers in this process under Xvfb, with the service refused, so that
// every board is unknown: its handlers called as the SDK calls them make, find, retire, clear and
// restore layers; every layer covers screen 0.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "CDeadDisplayView.h"
#include "CDisplayView.h"
#include "CInkLayerOptionsMdl.h"
#include "CMarkerDlg.h"
#include "CPageController.h"
#include "ClientServicePort.h"
#include "FixedWait.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "ToolChangeFixtures.h"
#include "WindowMessages.h"
#include "XvfbFixture.h"

namespace marker_layers_dlg_tests {

using tool_change_fixtures::ContactMeta;
using tool_change_fixtures::ToolChange;

std::wstring Wide(const CAtlStringA& text)
{
    return QString::fromUtf8(static_cast<const char*>(text)).toStdWString();
}

class MarkerLayersDlgTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_noService = std::make_unique<zbtest::ClientServicePort>();
        m_waits = std::make_unique<FixedWait::RecordedWaits>();
        m_dialog = std::make_unique<CMarkerDlg>();
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_waits.reset();
        m_noService.reset();
        m_app.reset();
    }

    unsigned Layers() const { return m_dialog->InkLayers().GetCount(); }
    unsigned DeadLayers() const { return m_dialog->DeadLayers().GetCount(); }
    CDisplayView* Layer(unsigned i) const { return m_dialog->InkLayers()[i]; }

    void BringUp(int board) { m_dialog->OnBringUpAcetateOnBoardOrTile(true, board, 0); }

    // The board's pen chosen, then a short stroke of it on the board's layer.
    void Draw(int board)
    {
        std::wstring xml = Wide(ToolChange("pen_red", ContactMeta(board)));
        m_dialog->OnXMLToolChangeW(board, &xml[0]);
        m_dialog->OnXYDown(100, 100, 0, board);
        for (int x = 110; x <= 200; x += 10)
            m_dialog->OnXYMove(x, 100 + x / 4, 0, board);
        m_dialog->OnXYUp(200, 150, 0, board);
    }

    void PenPutBack(int board)
    {
        std::wstring xml = Wide(ToolChange("no_tool", ContactMeta(board)));
        m_dialog->OnXMLToolChangeW(board, &xml[0]);
    }

    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<zbtest::ClientServicePort> m_noService;
    std::unique_ptr<FixedWait::RecordedWaits> m_waits;
    std::unique_ptr<CMarkerDlg> m_dialog;
};

}  // namespace marker_layers_dlg_tests

RUN_CASES_INSIDE_NET_NAMESPACE(MarkerLayersDlgTest);

using namespace marker_layers_dlg_tests;

// An unknown board's layer covers screen 0 on screen 0's widget; a second bring-up for it makes
// none, though the wait for a tool change is set again; another board gets a layer of its own.
TEST_F(MarkerLayersDlgTest, ABringUpMakesOneLayerPerBoardOverScreenZero)
{
    BringUp(1);
    ASSERT_EQ(1u, Layers());
    const QRect screen = QApplication::desktop()->screenGeometry(0);
    EXPECT_EQ(CRect(0, 0, screen.width(), screen.height()), Layer(0)->GetScreenRect());
    EXPECT_EQ(QApplication::desktop()->screen(0), Layer(0)->GetParentWidget());
    EXPECT_TRUE(Layer(0)->HasBoardNum(1));
    EXPECT_TRUE(Layer(0)->isVisible());
    EXPECT_NE(nullptr, Layer(0)->GetSDKWindow()) << "registered with the service";

    std::wstring none = L"<no_tool/>";
    m_dialog->OnXMLToolChangeW(7, &none[0]);
    bool waiting = true;
    m_dialog->GetWaitingForToolChange(&waiting);
    EXPECT_FALSE(waiting);
    BringUp(1);
    EXPECT_EQ(1u, Layers());
    m_dialog->GetWaitingForToolChange(&waiting);
    EXPECT_TRUE(waiting);

    BringUp(2);
    ASSERT_EQ(2u, Layers());
    EXPECT_TRUE(Layer(1)->HasBoardNum(2));
    EXPECT_FALSE(Layer(1)->HasBoardNum(1));
}

// Contacts draw with the service's tool on the board's layer only; a contact of a board without a
// layer is dropped.
TEST_F(MarkerLayersDlgTest, ContactsDrawOnTheirBoardsLayer)
{
    BringUp(1);
    BringUp(2);
    ASSERT_EQ(2u, Layers());
    Draw(1);
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_FALSE(Layer(1)->HasAnnotations());
    Draw(3);
    EXPECT_EQ(2u, Layers());
    EXPECT_FALSE(Layer(1)->HasAnnotations());
}

// The pen put back ends an empty layer at once and keeps one with ink; a "no tool" of the marker's
// own is ignored.
TEST_F(MarkerLayersDlgTest, ThePenPutBackEndsOnlyAnEmptyLayer)
{
    BringUp(1);
    std::wstring own = L"<no_tool source=\"Marker\"/>";
    m_dialog->OnXMLToolChangeW(1, &own[0]);
    EXPECT_EQ(1u, Layers());
    PenPutBack(1);
    EXPECT_EQ(0u, Layers());
    ASSERT_EQ(1u, DeadLayers());
    EXPECT_EQ(1, m_dialog->DeadLayers()[0]->GetBoardNum());

    BringUp(1);
    Draw(1);
    PenPutBack(1);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
}

// Two layers closed within one timer period both retire at the next tick, each leaving its dead
// layer with its ink and its desktop photograph.
TEST_F(MarkerLayersDlgTest, TwoLayersClosedInOneTickBothRetire)
{
    BringUp(1);
    BringUp(2);
    Draw(1);
    Draw(2);
    ASSERT_EQ(2u, Layers());
    Layer(0)->closeLayer(false);
    Layer(1)->closeLayer(false);
    EXPECT_EQ(2u, Layers()) << "retired at the tick";
    m_dialog->OnTimer();
    EXPECT_EQ(0u, Layers());
    ASSERT_EQ(2u, DeadLayers());
    for (unsigned i = 0; i < 2; ++i) {
        const CDeadDisplayView* dead = m_dialog->DeadLayers()[i];
        ASSERT_TRUE(dead->m_pAnnotations);
        EXPECT_EQ(1u, dead->m_pAnnotations->GetCount());
        EXPECT_FALSE(dead->m_picture.isNull());
        EXPECT_EQ(QApplication::desktop()->screen(0), dead->m_pParentWidget);
    }
    // A tick without a close changes nothing.
    BringUp(1);
    m_dialog->OnTimer();
    EXPECT_EQ(1u, Layers());
}

// "MARKER_CLEAR_RESTORE": with nothing kept it does nothing; ink present clears it, none brings
// it back, twice over; without a layer it brings the board's dead layer back over a new
// photograph, as a click on a bubble does.
TEST_F(MarkerLayersDlgTest, ClearRestoreAlternatesBetweenClearingAndRestoring)
{
    m_dialog->OnMarkerClearRestore();
    EXPECT_EQ(0u, Layers());
    EXPECT_EQ(0u, DeadLayers());

    BringUp(1);
    Draw(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_dialog->OnMarkerClearRestore();
        ASSERT_EQ(1u, Layers());
        EXPECT_FALSE(Layer(0)->HasAnnotations()) << "cleared";
        EXPECT_EQ(1u, DeadLayers());
        m_dialog->OnMarkerClearRestore();
        EXPECT_TRUE(Layer(0)->HasAnnotations()) << "restored";
        EXPECT_EQ(0u, DeadLayers());
    }

    m_dialog->EndAnnotating(1);
    ASSERT_EQ(0u, Layers());
    ASSERT_EQ(1u, DeadLayers());
    m_dialog->OnMarkerClearRestore();
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_TRUE(Layer(0)->HasBoardNum(1));
    EXPECT_TRUE(Layer(0)->isVisible());
    EXPECT_EQ(0u, DeadLayers());

    m_dialog->EndAnnotating(-1);
    ASSERT_EQ(0u, Layers());
    m_dialog->OnBubbleClicked();
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_EQ(0u, DeadLayers());
    m_dialog->OnRestore(0);
    EXPECT_EQ(1u, Layers()) << "nothing left to restore";
}

// The service's clear empties the pointer's board's layer and keeps the ink as a dead layer
// without a photograph, which a restore brings back; a board keeps only its latest dead layer.
TEST_F(MarkerLayersDlgTest, AClearKeepsADeadLayerAndABoardKeepsOnlyItsLatest)
{
    BringUp(1);
    Draw(1);
    m_dialog->OnClear(0x0201);
    ASSERT_EQ(1u, Layers());
    EXPECT_FALSE(Layer(0)->HasAnnotations());
    ASSERT_EQ(1u, DeadLayers());
    const CDeadDisplayView* dead = m_dialog->DeadLayers()[0];
    ASSERT_TRUE(dead->m_pAnnotations);
    EXPECT_EQ(1u, dead->m_pAnnotations->GetCount());
    EXPECT_TRUE(dead->m_picture.isNull());
    Layer(0)->restoreLayer();
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_EQ(0u, DeadLayers());

    m_dialog->OnClear(1);
    m_dialog->OnClear(1);
    m_dialog->EndAnnotating(1);
    ASSERT_EQ(1u, DeadLayers());
    ASSERT_TRUE(m_dialog->DeadLayers()[0]->m_pAnnotations);
    EXPECT_EQ(0u, m_dialog->DeadLayers()[0]->m_pAnnotations->GetCount()) << "the closed empty layer's";
    m_dialog->OnClear(1);
    EXPECT_EQ(1u, DeadLayers()) << "no layer, nothing cleared";
}

// A bring-up with bring-up false ends the board's layer; ending a negative board ends them all;
// a plain status report with nothing moved ends none.
TEST_F(MarkerLayersDlgTest, EndingByRequestAndForAllBoards)
{
    BringUp(1);
    BringUp(2);
    BringUp(3);
    m_dialog->OnZBSDKBoardStatusChange();
    EXPECT_EQ(3u, Layers());
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 2, 0);
    ASSERT_EQ(2u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(1));
    EXPECT_TRUE(Layer(1)->HasBoardNum(3));
    m_dialog->EndAnnotating(-1);
    EXPECT_EQ(0u, Layers());
    EXPECT_EQ(3u, DeadLayers());
}

// An annotation from the service brings a layer up for the current board, even without a
// bring-up request, and lands on its page.
TEST_F(MarkerLayersDlgTest, AnAnnotationFromTheServiceBringsALayerUp)
{
    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 4, 0);
    std::wstring xml = L"<polyline points=\"80,60 100,60 120,60\" stroke=\"#2040c0\" stroke-width=\"6\"/>";
    m_dialog->OnXMLAnnotW(&xml[0]);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(4));
    EXPECT_TRUE(Layer(0)->HasAnnotations());
}

// "LAUNCH_OPTIONS_DIALOG": the options dialog runs; once it is closed every layer's border
// follows the show-border setting, whatever the dialog's result.
TEST_F(MarkerLayersDlgTest, TheOptionsDialogSetsEveryLayersBorder)
{
    BringUp(1);
    BringUp(2);
    ASSERT_EQ(2u, Layers());
    const QRect screen = QApplication::desktop()->screenGeometry(0);
    const QPoint edge(2, screen.height() / 2), inside(screen.width() / 2, screen.height() / 2);
    auto edgeShowsBorder = [&](CDisplayView* layer) {
        const QImage picture = layer->grab().toImage();
        return picture.pixel(edge) != picture.pixel(inside);
    };
    ASSERT_TRUE(edgeShowsBorder(Layer(0))) << "on by default";

    // The user clears "Show border around ink layer" and presses the button.
    auto answer = [](const char* button, bool border) {
        QTimer::singleShot(0, [=] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(nullptr, dialog);
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                if (box->text() == "Show border around ink layer")
                    box->setChecked(border);
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() == button)
                    push->click();
        });
    };
    const UINT launch = RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG");
    answer("Ok", false);
    m_dialog->OnProcessIPCMessage(launch);
    m_dialog->RedrawDisplayViews();
    EXPECT_FALSE(edgeShowsBorder(Layer(0)));
    EXPECT_FALSE(edgeShowsBorder(Layer(1)));

    // Cancelled, the stored setting (off) stands.
    answer("Cancel", true);
    m_dialog->OnProcessIPCMessage(launch);
    m_dialog->RedrawDisplayViews();
    EXPECT_FALSE(edgeShowsBorder(Layer(1)));

    answer("Ok", true);
    m_dialog->OnProcessIPCMessage(launch);
    m_dialog->RedrawDisplayViews();
    EXPECT_TRUE(edgeShowsBorder(Layer(0)));
    EXPECT_TRUE(edgeShowsBorder(Layer(1)));
}

// The pen put back while the layer's own options dialog is open retires the layer at once; the
// layer outlives the dialog's loop, whose handler still runs, and goes once control is back.
TEST_F(MarkerLayersDlgTest, ALayerRetiredInsideItsOptionsDialogGoesAfterTheDialog)
{
    BringUp(1);
    ASSERT_EQ(1u, Layers());
    QPointer<CDisplayView> layer = Layer(0);
    bool dialogOpenAfterRetire = false;
    QTimer::singleShot(0, [&] {
        PenPutBack(1);
        EXPECT_EQ(0u, Layers());
        EXPECT_EQ(1u, DeadLayers());
        QWidget* dialog = QApplication::activeModalWidget();
        dialogOpenAfterRetire = dialog != nullptr;
        if (dialog)
            for (QPushButton* push : dialog->findChildren<QPushButton*>())
                if (push->text() == "Cancel")
                    push->click();
    });
    layer->inkLayerOptions();
    EXPECT_TRUE(dialogOpenAfterRetire);
    ASSERT_FALSE(layer.isNull()) << "kept while its handler runs";
    EXPECT_FALSE(layer->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(layer.isNull());
}

// The marker dialog destroyed while a layer's options dialog is open: the layer, answered "Ok" with
// a changed border, goes after its dialog without calling the marker dialog that is gone.
TEST_F(MarkerLayersDlgTest, ALayerOutlivingTheMarkerDialogInItsOptionsDialogDoesNotCallIt)
{
    BringUp(1);
    ASSERT_EQ(1u, Layers());
    QPointer<CDisplayView> layer = Layer(0);
    QTimer::singleShot(0, [&] {
        m_dialog.reset();
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, dialog);
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->text() == "Show border around ink layer")
                box->setChecked(!box->isChecked());
        for (QPushButton* push : dialog->findChildren<QPushButton*>())
            if (push->text() == "Ok")
                push->click();
    });
    layer->inkLayerOptions();
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(nullptr, layer->GetMarkerInterface());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(layer.isNull());
    CInkLayerOptionsMdl().SetShowBorder(true);
}

// "MARKER_CLEAR_RESTORE" between a close and the next tick: the closed layer counts as closed, its
// ink comes back on a new layer instead of being cleared away unseen. The service's clear then
// finds no layer and the ink stays restorable.
TEST_F(MarkerLayersDlgTest, ClearRestoreRightAfterACloseBringsTheInkBack)
{
    BringUp(1);
    Draw(1);
    Layer(0)->closeLayer(false);
    m_dialog->OnMarkerClearRestore();
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->isVisible());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
    EXPECT_FALSE(Layer(0)->IsEndRequested());
    EXPECT_EQ(0u, DeadLayers());
    m_dialog->OnTimer();
    EXPECT_EQ(1u, Layers());

    Layer(0)->closeLayer(false);
    m_dialog->OnClear(1);
    m_dialog->OnTimer();
    EXPECT_EQ(0u, Layers());
    m_dialog->OnRestore(0);
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasAnnotations());
}

// With a layer for each of two boards, "MARKER_CLEAR_RESTORE" clears and restores the current
// board's layer, not another board's.
TEST_F(MarkerLayersDlgTest, ClearRestoreActsOnTheCurrentBoardsLayer)
{
    BringUp(1);
    BringUp(2);
    Draw(1);
    Draw(2);
    ASSERT_EQ(2u, Layers());
    m_dialog->OnMarkerClearRestore();
    EXPECT_TRUE(Layer(0)->HasAnnotations()) << "board 1's ink stays";
    EXPECT_FALSE(Layer(1)->HasAnnotations()) << "board 2's cleared";
    m_dialog->OnMarkerClearRestore();
    EXPECT_EQ(1u, Layer(0)->GetPageController()->GetMasterList()->GetCount());
    EXPECT_EQ(1u, Layer(1)->GetPageController()->GetMasterList()->GetCount()) << "board 2's back";
    EXPECT_EQ(0u, DeadLayers());
}

// Annotations from the service before any bring-up (no current board) share one layer, which is
// board 0's: it retires alone, and its ink comes back on a restore for board 0.
TEST_F(MarkerLayersDlgTest, AnnotationsWithoutACurrentBoardShareOneLayer)
{
    for (int i = 0; i < 2; ++i) {
        std::wstring xml = L"<polyline points=\"80,60 100,60 120,60\" stroke=\"#2040c0\" stroke-width=\"6\"/>";
        m_dialog->OnXMLAnnotW(&xml[0]);
    }
    ASSERT_EQ(1u, Layers());
    EXPECT_EQ(-1, Layer(0)->GetBoardNum());
    EXPECT_EQ(2u, Layer(0)->GetPageController()->GetMasterList()->GetCount());

    BringUp(1);
    ASSERT_EQ(2u, Layers());
    Layer(0)->closeLayer(false);
    m_dialog->OnTimer();
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(1)) << "board 1's layer stays";
    ASSERT_EQ(1u, DeadLayers());

    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 0, 0);
    EXPECT_EQ(1u, Layers());
    m_dialog->OnRestore(0);
    ASSERT_EQ(2u, Layers());
    EXPECT_EQ(2u, Layer(1)->GetPageController()->GetMasterList()->GetCount());
    EXPECT_EQ(0u, DeadLayers());
}

// A click on a bubble while the board's layer is up makes no second layer: the cleared ink comes
// back into the layer while it is empty; with ink on it the dead layer is kept for later.
TEST_F(MarkerLayersDlgTest, ABubbleClickWithTheBoardsLayerUpRestoresIntoIt)
{
    BringUp(1);
    Draw(1);
    m_dialog->OnClear(1);
    ASSERT_EQ(1u, DeadLayers());
    Draw(1);
    m_dialog->OnBubbleClicked();
    ASSERT_EQ(1u, Layers());
    EXPECT_EQ(1u, Layer(0)->GetPageController()->GetMasterList()->GetCount());
    EXPECT_EQ(1u, DeadLayers()) << "kept while the layer has ink";

    Layer(0)->clearLayer();
    m_dialog->OnBubbleClicked();
    ASSERT_EQ(1u, Layers());
    EXPECT_EQ(1u, Layer(0)->GetPageController()->GetMasterList()->GetCount());
    EXPECT_EQ(0u, DeadLayers());
}

// A tool change reaches the board's tools and the pointer's tool of every board: after an eraser
// contact's change, which the board keeps for the pen's next contact, a pen chosen without a
// contact draws.
TEST_F(MarkerLayersDlgTest, AToolChangeAlsoReachesThePointersToolOfEveryBoard)
{
    BringUp(1);
    std::wstring eraser = Wide(ToolChange("eraser", ContactMeta(1)));
    m_dialog->OnXMLToolChangeW(1, &eraser[0]);
    std::wstring pen = Wide(ToolChange("pen_red", "pointer_id=\"1\""));
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    m_dialog->OnXYDown(100, 100, 0, 1);
    for (int x = 110; x <= 200; x += 10)
        m_dialog->OnXYMove(x, 100, 0, 1);
    m_dialog->OnXYUp(200, 100, 0, 1);
    EXPECT_TRUE(Layer(0)->HasAnnotations());
}

// While a close waits for the tick, a bring-up of another board makes no layer; an annotation
// from the service does. The closed layer retires at the tick all the same, also when another
// board's layer was made or retired meanwhile, so that the board's next bring-up shows a layer.
TEST_F(MarkerLayersDlgTest, ACloseWaitingForTheTickSurvivesOtherBoardsLayers)
{
    BringUp(1);
    Layer(0)->closeLayer(false);
    BringUp(2);
    EXPECT_EQ(1u, Layers());
    std::wstring xml = L"<polyline points=\"80,60 100,60 120,60\" stroke=\"#2040c0\" stroke-width=\"6\"/>";
    m_dialog->OnXMLAnnotW(&xml[0]);
    ASSERT_EQ(2u, Layers());
    EXPECT_TRUE(Layer(1)->HasBoardNum(2));
    m_dialog->OnTimer();
    ASSERT_EQ(1u, Layers());
    EXPECT_TRUE(Layer(0)->HasBoardNum(2));

    BringUp(1);
    BringUp(3);
    ASSERT_EQ(3u, Layers());
    Layer(1)->closeLayer(false);
    PenPutBack(3);
    ASSERT_EQ(2u, Layers());
    m_dialog->OnTimer();
    ASSERT_EQ(1u, Layers());
    BringUp(1);
    ASSERT_EQ(2u, Layers());
    EXPECT_TRUE(Layer(1)->HasBoardNum(1));
    EXPECT_TRUE(Layer(1)->isVisible());
}

// A move's lag is the time since the last service message: right after one every move of a stroke
// is kept; long after the last one near moves are dropped.
TEST_F(MarkerLayersDlgTest, MovesLongAfterTheLastServiceMessageAreThinnedOut)
{
    BringUp(1);
    std::wstring pen = Wide(ToolChange("pen_red", ContactMeta(1)));
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    auto strokePoints = [&](bool messageBeforeEachMove) {
        m_dialog->OnXYDown(100, 300, 0, 1);
        for (int x = 110; x <= 300; x += 10) {
            if (messageBeforeEachMove)
                m_dialog->OnMessageReceived();
            m_dialog->OnXYMove(x, 300 + (x / 10 % 2) * 8, 0, 1);
        }
        m_dialog->OnXYUp(300, 300, 0, 1);
        CComPtr<IAnnotation4List> ink = Layer(0)->GetPageController()->GetMasterList();
        CAtlArray<tagPenPointF> points;
        if (ink->GetCount() > 0)
            ink->GetSubAnnotationByIndex(ink->GetCount() - 1)->GetAnnotationAsVectorList(false, points, false);
        return points.GetCount();
    };
    const size_t lagged = strokePoints(false);
    const size_t fresh = strokePoints(true);
    EXPECT_GE(fresh, 20u);
    EXPECT_LT(lagged, fresh / 2);
}
