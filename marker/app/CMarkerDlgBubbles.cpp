// The marker dialog's bubbles: the restore callout, the status bubble, the pen-tray status bubble
// and the battery bubble. Each kind has at most one bubble and one timer; a new event of a kind
// replaces its bubble, so it shows the latest state.

#include "CMarkerDlg.h"

#include <QDesktopWidget>
#include <QTimer>

#include "CCalloutBubble.h"
#include "CCalloutInfo.h"

namespace {

constexpr int kCalloutSeconds = 4;
constexpr int kBatterySeconds = 10;
// How far the bubble's corner stays from the display's bottom-right corner.
constexpr int kCornerGap = 25;
// The status type and pen-tray state that only take their bubble back, and the one battery state
// that shows a bubble.
constexpr int kStatusHidden = 1;
constexpr int kPenTrayHidden = 0;
constexpr int kBatteryLow = 1;

const QColor kFillColour(250, 255, 197);

// A hide slot: the bubble stays allocated until the next event of its kind.
void StopAndHide(QTimer* timer, CCalloutBubble* bubble)
{
    if (timer)
        timer->stop();
    if (bubble)
        bubble->hide();
}

}  // namespace

// The bubbles' pictures live in this library's resources; registered when the program starts, so
// that every program linking the library has them (registering them again, as the layer does, is
// harmless).
static const struct BubblePictures {
    BubblePictures() { Q_INIT_RESOURCE(Marker); }
} kBubblePictures;

// What a kind's bubble holds: only the initial rectangle's width counts for the layout.
struct CMarkerDlg::BubbleLook {
    int seconds;
    CRect initial;
    QString icon;
    int iconWidth;
    int iconHeight;
    QString text;
};

void CMarkerDlg::OnShowCallout(int board, QIcon*, QWidget* parent)
{
    if (!PopupsOn(board))
        return;
    DropBubble(m_pRestoreCallout);
    const BubbleLook look{kCalloutSeconds, CRect(500, 500, 582, 592), QStringLiteral(":undo"), -1, -1,
                          tr("Click here to restore writing")};
    ShowBubble(look, board, parent, true, m_pRestoreCallout, m_pCalloutTimer, &CMarkerDlg::HideCallout);
}

void CMarkerDlg::OnRightClickBubble(int board, int type)
{
    if (!PopupsOn(m_currentBoard))
        return;
    if (board == 0)
        board = m_sdk.ZBSDKGetCurrentBoard();
    DropBubble(m_pStatusBubble);
    DropTimer(m_pStatusTimer);
    if (type == kStatusHidden)
        return;
    BubbleLook look{kCalloutSeconds, CRect(500, 500, 600, 592), QString(), -1, -1, QString()};
    if (type == 0) {
        look.icon = QStringLiteral(":rightmouse");
        look.text = tr("Your next screen press will be a right click.");
    } else if (type == 2) {
        look.icon = QStringLiteral(":middlemouse");
        look.text = tr("Your next screen press will be a middle click.");
    } else if (type == 3) {
        look.icon = QStringLiteral(":skyquillmute");
        look.iconWidth = 104;
        look.iconHeight = 72;
    }
    ShowBubble(look, board, nullptr, false, m_pStatusBubble, m_pStatusTimer, &CMarkerDlg::HideStatusBubble);
}

void CMarkerDlg::OnUpdateFulcraStatus(int board, int state)
{
    if (!PopupsOn(board))
        return;
    DropBubble(m_pPenTrayStatusBubble);
    DropTimer(m_pPenTrayStatusTimer);
    if (state == kPenTrayHidden)
        return;
    BubbleLook look{kCalloutSeconds, CRect(500, 500, 560, 560), QString(), -1, -1, QStringLiteral(" ")};
    if (state == 1)
        look.icon = QStringLiteral(":fulcragood");
    else if (state == 2)
        look.icon = QStringLiteral(":fulcrabad");
    ShowBubble(look, board, nullptr, false, m_pPenTrayStatusBubble, m_pPenTrayStatusTimer,
               &CMarkerDlg::HideFulcraBubble);
}

void CMarkerDlg::OnUpdateBatteryStatus(int board, int state)
{
    if (!PopupsOn(board))
        return;
    DropBubble(m_pBatteryBubble);
    DropTimer(m_pBatteryTimer);
    if (state != kBatteryLow)
        return;
    const BubbleLook look{kBatterySeconds, CRect(500, 500, 580, 560), QStringLiteral(":batterybad"), 54, 25,
                          QStringLiteral("   Skyquill")};
    ShowBubble(look, board, nullptr, false, m_pBatteryBubble, m_pBatteryTimer, &CMarkerDlg::HideBatteryBubble);
}

void CMarkerDlg::ShowBubble(const BubbleLook& look, int board, QWidget* parent, bool fallBackToScreen0,
                            CCalloutBubble*& bubble, QTimer*& timer, void (CMarkerDlg::*hide)())
{
    auto* info = new CCalloutInfo();
    info->m_timeout = look.seconds;
    info->m_bubbleRect = look.initial;
    info->m_fillColor = kFillColour;
    info->m_icon = look.icon;
    info->m_iconWidth = look.iconWidth;
    info->m_iconHeight = look.iconHeight;
    info->m_text = look.text;
    bubble = new CCalloutBubble(this, info, parent);

    int top = 0, left = 0, bottom = 0, right = 0;
    m_boardSettings.ZBSDKGetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
    if (fallBackToScreen0 && right == left && bottom == top) {
        const QRect screen = m_pDesktop->screenGeometry(0);
        right = screen.width();
        bottom = screen.height();
    }
    CRect place = look.initial;
    place.MoveToXY(right - place.Width() - kCornerGap, bottom - place.Height() - kCornerGap);
    bubble->SetBubbleRect(place);
    bubble->Initialize();
    bubble->show();

    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, hide);
    }
    timer->start(look.seconds * 1000);
}

void CMarkerDlg::ShowRestoreCallout(int board, QWidget* parent)
{
    OnShowCallout(board, nullptr, parent);
}

bool CMarkerDlg::PopupsOn(int board)
{
    return m_boardSettings.ZBSDKGetHardwarePopupsOn(board);
}

void CMarkerDlg::HideCallout()
{
    StopAndHide(m_pCalloutTimer, m_pRestoreCallout);
}

void CMarkerDlg::HideStatusBubble()
{
    StopAndHide(m_pStatusTimer, m_pStatusBubble);
}

void CMarkerDlg::HideFulcraBubble()
{
    StopAndHide(m_pPenTrayStatusTimer, m_pPenTrayStatusBubble);
}

void CMarkerDlg::HideBatteryBubble()
{
    StopAndHide(m_pBatteryTimer, m_pBatteryBubble);
}

void CMarkerDlg::DropBubble(CCalloutBubble*& bubble)
{
    if (!bubble)
        return;
    bubble->hide();
    delete bubble;
    bubble = nullptr;
}
