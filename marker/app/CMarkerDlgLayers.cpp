// The marker dialog's ink layers: one per board or group of boards sharing a display, made when
// the service asks, fed the board's contacts, tools and annotations, retired when closed, and kept
// as dead layers so that their ink can come back.

#include "CMarkerDlg.h"

#include <QDesktopWidget>
#include <QTimer>

#include <cwchar>
#include <memory>
#include <vector>

#include "CDeadDisplayView.h"
#include "CDisplayView.h"
#include "CPageController.h"
#include "CToolManagerHelper.h"
#include "ILayeredDisplay.h"
#include "LayerTypes.h"
#include "ZBSDKEnums.h"

namespace {

constexpr int kToolChangeWaitMs = 5000;
// The dead layer of a layer being closed keeps its desktop picture.
constexpr int kReasonClosed = 2;

bool HasPenPairing(unsigned char model)
{
    return model == 152 || model == 154;
}

bool IsCameraFamily(unsigned char model)
{
    return model == 144 || model == 155;
}

// A layer or dead layer without board numbers is board 0's: the board of a pointer that names
// none, as the current board is before any bring-up.
template <class Layer>
bool Serves(const Layer& layer, int board)
{
    return board == 0 ? layer.GetBoardNum() < 0 : layer.HasBoardNum(board);
}

int BoardOf(const CDisplayView& layer)
{
    return layer.GetBoardNum() < 0 ? 0 : layer.GetBoardNum();
}

// The boards a layer serves, in order.
std::vector<int> BoardsOf(const CDisplayView& layer)
{
    const CAtlArray<int>& numbers = layer.GetBoardNumbers();
    if (numbers.IsEmpty())
        return {0};
    std::vector<int> boards;
    for (unsigned i = 0; i < numbers.GetCount(); ++i)
        boards.push_back(numbers[i]);
    return boards;
}

}  // namespace

// --- finding -------------------------------------------------------------------------------

CRect CMarkerDlg::BoardDisplayRect(int board)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    m_boardSettings.ZBSDKGetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
    return CRect(left, top, right, bottom);
}

int CMarkerDlg::ScreenOfBoard(int board)
{
    CZBSDKStringW name;
    m_boardSettings.ZBSDKGetBoardDisplayNameW(board, name);
    int screen = -1;
    if (name.m_pszString && std::swscanf(name.m_pszString, L"%d", &screen) != 1)
        screen = -1;
    return screen;
}

void CMarkerDlg::CalculateRectangleForDisplayView(int, CRect* out)
{
    if (out)
        *out = ScreenRectFor(m_currentBoard);
}

CRect CMarkerDlg::ScreenRectFor(int board)
{
    const CRect display = BoardDisplayRect(board);
    if (display.left != display.right && display.top != display.bottom)
        return display;
    const QRect screen = m_pDesktop->screenGeometry(0);
    return CRect(0, 0, screen.width(), screen.height());
}

CDisplayView* CMarkerDlg::FindLayerFromBrdNb(int board)
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        if (Serves(*m_inkLayers[i], board))
            return m_inkLayers[i];
    return FindLayerBasedOnRectangle(board);
}

CDisplayView* CMarkerDlg::FindLayerBasedOnRectangle(int board)
{
    const CRect display = BoardDisplayRect(board);
    const bool checkScreens = m_pDesktop->screenCount() > 1 && !m_pDesktop->isVirtualDesktop();
    QWidget* screenWidget = checkScreens ? m_pDesktop->screen(ScreenOfBoard(board)) : nullptr;
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i) {
        CDisplayView* layer = m_inkLayers[i];
        const CRect other = BoardDisplayRect(layer->GetBoardNum());
        CRect common;
        if (!common.IntersectRect(&display, &other))
            continue;
        if (checkScreens && layer->GetParentWidget() != screenWidget)
            continue;
        layer->AddBoardNum(board);
        return layer;
    }
    return nullptr;
}

CDisplayView* CMarkerDlg::RemoveLayerFromBrdNb(int board)
{
    CDisplayView* layer = FindLayerFromBrdNb(board);
    for (unsigned i = 0; layer && i < m_inkLayers.GetCount(); ++i) {
        if (m_inkLayers[i] == layer) {
            m_inkLayers.RemoveAt(i);
            return layer;
        }
    }
    return nullptr;
}

CDeadDisplayView* CMarkerDlg::FindAndRemoveDeadLayerFromBrdNb(int board)
{
    for (unsigned i = 0; i < m_deadLayers.GetCount(); ++i) {
        CDeadDisplayView* dead = m_deadLayers[i];
        if (Serves(*dead, board)) {
            m_deadLayers.RemoveAt(i);
            return dead;
        }
    }
    return nullptr;
}

void CMarkerDlg::RemoveAllRealLayers()
{
    while (m_inkLayers.GetCount() > 0) {
        CDisplayView* layer = m_inkLayers[0];
        m_inkLayers.RemoveAt(0);
        // One left inside its nested loop outlives this call: it no longer calls the dialog.
        layer->SetMarkerInterface(nullptr);
        CDisplayView::Delete(layer);
    }
}

void CMarkerDlg::RemoveAllDeadLayers()
{
    while (m_deadLayers.GetCount() > 0) {
        CDeadDisplayView* dead = m_deadLayers[0];
        m_deadLayers.RemoveAt(0);
        delete dead;
    }
}

void CMarkerDlg::DeleteLayers()
{
    RemoveAllRealLayers();
    RemoveAllDeadLayers();
}

// --- bring-up and retirement --------------------------------------------------------------------

void CMarkerDlg::BringUpOrEndLayer(bool bringUp, int pointerId, int)
{
    m_waitingForToolChange = true;
    m_bringUp = bringUp;
    m_currentBoard = m_sdk.ZBSDKGetBoardNumberFromPointerID(pointerId);
    if (m_pRestoreCallout)
        HideCallout();
    if (bringUp)
        BeginAnnotating(false);
    else
        EndAnnotating(pointerId);
}

CDisplayView* CMarkerDlg::MakeLayer(const CRect& rect, QWidget* parent, int board)
{
    auto* layer = new CDisplayView(rect, parent);
    layer->SetMarkerInterface(this);
    layer->AddBoardNum(board);
    layer->Create();
    return layer;
}

void CMarkerDlg::AttachLayer(CDisplayView* layer)
{
    m_inkLayers.Add(layer);
    CZBSDKWnd& window = layer->AttachToSDK();
    m_sdk.ZBSDKAttach(window, true);
    m_sdk.ZBSDKSendMouseEvents(window, ZB_MEF_NEVER, -1);
}

void CMarkerDlg::BeginAnnotating(bool force)
{
    if (!((m_bringUp && !m_closeRequested) || force))
        return;
    if (FindLayerFromBrdNb(m_currentBoard))
        return;
    m_closeRequested = false;
    CRect rect;
    CalculateRectangleForDisplayView(m_currentBoard, &rect);
    const int screen = ScreenOfBoard(m_currentBoard);
    QWidget* parent = m_pDesktop->screen(screen < 0 ? 0 : screen);
    AttachLayer(MakeLayer(rect, parent, m_currentBoard));
    if (!m_pToolChangeTimer) {
        m_pToolChangeTimer = new QTimer(this);
        connect(m_pToolChangeTimer, &QTimer::timeout, this, &CMarkerDlg::ResetToolChangeFlag);
        m_pToolChangeTimer->start(kToolChangeWaitMs);
    }
}

void CMarkerDlg::RetireLayer(CDisplayView* layer, int calloutBoard)
{
    const bool hadInk = layer->HasAnnotations();
    layer->hide();
    KeepDeadLayer(layer, kReasonClosed);
    layer->EndAnnotating(true, true);
    if (hadInk && !m_tearingDown)
        ShowRestoreCallout(calloutBoard, layer->GetParentWidget());
    // A layer left inside its nested loop must not call the dialog that is going.
    if (m_tearingDown)
        layer->SetMarkerInterface(nullptr);
    CDisplayView::Delete(layer);
}

void CMarkerDlg::EndAnnotating(int board)
{
    if (board >= 0) {
        DetachLayerWindow(board);
        if (CDisplayView* layer = RemoveLayerFromBrdNb(board)) {
            RetireLayer(layer, board);
            m_closeRequested = false;
        }
        return;
    }
    // Each layer's own window is detached, also that of a layer without board numbers.
    while (m_inkLayers.GetCount() > 0) {
        CDisplayView* layer = m_inkLayers[0];
        m_inkLayers.RemoveAt(0);
        if (layer->GetSDKWindow())
            m_sdk.ZBSDKDetachWnd(*layer->GetSDKWindow());
        RetireLayer(layer, board);
    }
    m_closeRequested = false;
}

void CMarkerDlg::RetireLayers()
{
    // The dialog is going: no restore callout is left behind.
    m_tearingDown = true;
    while (m_inkLayers.GetCount() > 0) {
        const unsigned before = m_inkLayers.GetCount();
        EndAnnotating(m_inkLayers[0]->GetBoardNum());
        if (m_inkLayers.GetCount() == before)
            break;
    }
}

bool CMarkerDlg::IsLive(const CDisplayView* layer) const
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        if (m_inkLayers[i] == layer)
            return true;
    return false;
}

void CMarkerDlg::CheckEndAnnotating()
{
    std::vector<CDisplayView*> ended;
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        if (m_inkLayers[i]->IsEndRequested())
            ended.push_back(m_inkLayers[i]);
    for (CDisplayView* layer : ended)
        if (IsLive(layer))
            EndAnnotating(BoardOf(*layer));
}

void CMarkerDlg::RetireMovedLayers()
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i) {
        CDisplayView* layer = m_inkLayers[i];
        const int board = BoardOf(*layer);
        if (ScreenRectFor(board) != layer->GetScreenRect()) {
            EndAnnotating(board);
            return;
        }
    }
}

void CMarkerDlg::DetachLayerWindow(int board)
{
    CDisplayView* layer = FindLayerFromBrdNb(board);
    if (layer && layer->GetSDKWindow())
        m_sdk.ZBSDKDetachWnd(*layer->GetSDKWindow());
}

// --- dead layers ---------------------------------------------------------------------------

void CMarkerDlg::KeepDeadLayer(CDisplayView* layer, int reason)
{
    if (!layer)
        return;
    for (int board : BoardsOf(*layer))
        while (CDeadDisplayView* old = FindAndRemoveDeadLayerFromBrdNb(board))
            delete old;
    CComPtr<IAnnotation4List> ink;
    if (layer->GetPageController())
        ink = layer->GetPageController()->GetMasterList();
    const QPixmap picture = reason == kReasonClosed ? layer->GetDesktopPicture().copy() : QPixmap();
    auto* dead = new CDeadDisplayView(ink, layer->GetLayerRect(), picture, &layer->GetBoardNumbers());
    dead->m_pParentWidget = layer->GetParentWidget();
    m_deadLayers.Add(dead);
}

void CMarkerDlg::RestoreIntoLayer(CDisplayView* layer, CDeadDisplayView* dead)
{
    if (!layer)
        return;
    std::unique_ptr<CDeadDisplayView> found;
    for (int board : BoardsOf(*layer)) {
        if (dead)
            break;
        found.reset(FindAndRemoveDeadLayerFromBrdNb(board));
        dead = found.get();
    }
    if (!dead || !dead->m_pAnnotations || !layer->GetPageController())
        return;
    const unsigned count = dead->m_pAnnotations->GetCount();
    if (count == 0)
        return;
    for (unsigned i = 0; i < count; ++i)
        layer->GetPageController()->AddToMasterList(dead->m_pAnnotations->GetSubAnnotationByIndex(i));
    Refresh(layer);
}

void CMarkerDlg::RestoreDeadLayer(CDeadDisplayView* dead)
{
    if (!dead)
        return;
    // Not to be photographed under the restored ink.
    if (m_pRestoreCallout)
        HideCallout();
    // Over the display of the board the new layer serves, which the current board only shares.
    const int board = dead->GetBoardNum() < 0 ? 0 : dead->GetBoardNum();
    CDisplayView* layer = MakeLayer(ScreenRectFor(board), dead->m_pParentWidget, board);
    RestoreIntoLayer(layer, dead);
    AttachLayer(layer);
}

void CMarkerDlg::RestoreDeadLayer()
{
    // With the board's layer up, the ink goes back into it while it is empty, as the layer's own
    // restore does: a second layer of the board would cover the one its contacts reach.
    CDisplayView* layer = FindLayerFromBrdNb(m_currentBoard);
    if (layer && layer->HasAnnotations())
        return;
    std::unique_ptr<CDeadDisplayView> dead(FindAndRemoveDeadLayerFromBrdNb(m_currentBoard));
    if (!dead)
        return;
    if (layer)
        RestoreIntoLayer(layer, dead.get());
    else
        RestoreDeadLayer(dead.get());
}

void CMarkerDlg::OnMarkerClearRestore()
{
    RetirePendingCloses();
    CDisplayView* target = FindLayerFromBrdNb(m_currentBoard);
    if (target && target->HasAnnotations())
        ClearLayer(target);
    else
        RestoreDeadLayer();
}

// --- clearing and repainting -----------------------------------------------------------------

void CMarkerDlg::Refresh(CDisplayView* layer)
{
    CRect whole = layer->GetLayerRect();
    if (layer->GetLayeredDisplay())
        layer->GetLayeredDisplay()->BitmapChanged(true, &whole);
    layer->update();
}

void CMarkerDlg::ClearLayer(CDisplayView* layer)
{
    layer->ClearScreen();
    Refresh(layer);
}

void CMarkerDlg::RetirePendingCloses()
{
    // Also without a close request: any layer made or retired meanwhile clears it.
    CheckEndAnnotating();
    m_closeRequested = false;
}

void CMarkerDlg::ClearBoardInk(int pointerId)
{
    RetirePendingCloses();
    if (CDisplayView* layer = FindLayerFromBrdNb(m_sdk.ZBSDKGetBoardNumberFromPointerID(pointerId)))
        ClearLayer(layer);
}

void CMarkerDlg::RepaintLayers()
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        Refresh(m_inkLayers[i]);
}

void CMarkerDlg::EnableBorders(bool on)
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        if (m_inkLayers[i]->GetLayeredDisplay())
            m_inkLayers[i]->GetLayeredDisplay()->EnableLayer(LAYERTYPE_BORDER, on);
}

void CMarkerDlg::SetLayersInConfigure(bool configuring)
{
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        m_inkLayers[i]->SetFTInConfigure(configuring);
}

// --- tools, contacts and annotations ------------------------------------------------------------

void CMarkerDlg::ApplyToolChange(int board, wchar_t* xml)
{
    m_waitingForToolChange = false;
    const CAtlStringA utf8(xml ? xml : L"");
    const int pointerId = CToolManagerHelper::GetPointerIDFromToolchange(utf8);
    if (CToolManagerHelper::IsMarkerToolchange(utf8) && CToolManagerHelper::IsNoToolToolchange(utf8))
        return;
    SetToolXML(board, utf8, pointerId);
    if (HasPenPairing(m_boardSettings.ZBSDKGetBoardModelNumber(board)))
        SetToolXML(board, utf8, board);
}

void CMarkerDlg::SetToolXML(int board, CAtlStringA xml, int pointerId)
{
    const bool cameraFamily = IsCameraFamily(m_boardSettings.ZBSDKGetBoardModelNumber(board));
    if (board == 0 && !cameraFamily) {
        SetToolXMLAllBoards(0, xml, pointerId);
        return;
    }
    CDisplayView* layer = FindLayerFromBrdNb(board);
    if (!layer)
        return;
    m_currentBoard = board;
    if (xml.Find("no_tool") >= 0 && layer->GetPageController() && !layer->HasAnnotations()) {
        EndAnnotating(board);
        return;
    }
    if (!layer->GetLayeredDisplay())
        return;
    layer->GetLayeredDisplay()->SetCurrentToolXML(board, xml, pointerId, cameraFamily);
    if (!cameraFamily)
        layer->GetLayeredDisplay()->SetCurrentToolXML(0, xml, pointerId, false);
}

void CMarkerDlg::SetToolXMLAllBoards(int board, CAtlStringA xml, int pointerId)
{
    const bool cameraFamily = IsCameraFamily(m_boardSettings.ZBSDKGetBoardModelNumber(board));
    for (unsigned i = 0; i < m_inkLayers.GetCount(); ++i)
        if (m_inkLayers[i]->GetLayeredDisplay())
            m_inkLayers[i]->GetLayeredDisplay()->SetCurrentToolXML(board, xml, pointerId, cameraFamily);
}

void CMarkerDlg::RouteContact(int kind, int x, int y, int z, int pointerId, uint32_t sinceLastMessage)
{
    const int board = m_sdk.ZBSDKGetBoardNumberFromPointerID(pointerId);
    CDisplayView* layer = FindLayerFromBrdNb(board);
    if (!layer)
        return;
    const CPoint point(x, y);
    switch (kind) {
    case 0:
        if (pointerId != board && HasPenPairing(m_boardSettings.ZBSDKGetBoardModelNumber(board))) {
            SetToolXML(board, layer->GetToolXML(board), pointerId);
            // A "no tool" on an empty page has retired the layer.
            if (!IsLive(layer))
                return;
        }
        layer->DoLButtonDown(0, point, z, pointerId);
        break;
    case 1:
        layer->DoMouseMove(0, point, z, pointerId, sinceLastMessage);
        break;
    default:
        layer->DoLButtonUp(0, point, z, pointerId);
        break;
    }
}

void CMarkerDlg::InsertAnnotation(wchar_t* xml)
{
    BeginAnnotating(true);
    if (CDisplayView* layer = FindLayerFromBrdNb(m_currentBoard))
        layer->InsertAnnotation(CAtlStringA(xml ? xml : L""), true);
}
