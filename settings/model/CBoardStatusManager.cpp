#include "CBoardStatusManager.h"

#include <QLabel>
#include <QPixmap>

#include "AppInfoHelper.h"
#include "CBoardSettingsHelper.h"
#include "CBoardToolsLauncher.h"
#include "CResourceManager.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "QClickableUrl.h"

namespace {
const int kFailurePicture = 260;
const int kOkPicture = 261;
const int kWarningPicture = 265;
const int kTableType = 18;

struct StatusLine {
    int text;
    int overlayText;  // 0: the same with the overlay product
    int picture;
};

// Statuses 0 to 9; 10, 12 and above 13 share the unknown line.
const StatusLine kStatusLines[] = {
    {300, 330, kOkPicture},      {301, 331, kFailurePicture}, {302, 0, kFailurePicture},
    {303, 0, kFailurePicture},   {304, 332, kFailurePicture}, {305, 0, kFailurePicture},
    {306, 333, CBoardStatusManager::kWaitPicture}, {307, 334, kFailurePicture},
    {308, 335, kFailurePicture},   {309, 336, kFailurePicture},
};
const StatusLine kUnknown = {313, 337, kFailurePicture};
}  // namespace

CBoardStatusManager::CBoardStatusManager() : QObject(nullptr)
{
}

void CBoardStatusManager::setLabels(QLabel* picture, QClickableUrl* link)
{
    m_picture = picture;
    m_link = link;
}

int CBoardStatusManager::BoardType() const
{
    return m_helper ? m_helper->getBoardType() : -1;
}

// Counted are the boards the board list holds: an unplugged or closed board is not connected.
bool CBoardStatusManager::IsCounted(ZB_BOARD_STATUS status)
{
    return CBoardSettingsHelper::isBoardPresent(status);
}

void CBoardStatusManager::updateMessage(bool serviceRunning)
{
    const boost::shared_ptr<CZBSDK2Advanced> client = m_helper ? m_helper->getZBSDKAdvanced() : nullptr;
    const bool discovering = client && client->ZBSDKIsDiscovering();
    // A client still looking for the service knows of no board yet, whatever the caller expects.
    if (!serviceRunning || (discovering && !client->ZBSDKIsConnected())) {
        setMessageFromStatus(discovering ? kLookingForService : kServiceNotRunning);
        return;
    }
    const bool valid = m_helper && m_helper->IsZBSDKValid();
    fillBoardStatusList(valid ? m_helper->getZBSDK()->ZBSDKGetBoardCount() : 0);
    const int counted = m_working + m_notWorking;
    if (counted == 0) {
        setMessageFromStatus(kNoBoardConnected);
    } else if (counted == 1) {
        const int board = IDOfSingleConnectedBoard();
        if (board != -1)
            setMessageFromStatus(m_helper->getZBSDKAdvanced()->ZBSDKGetBoardStatus(board));
    } else {
        setMultiBoardMessage();
    }
}

void CBoardStatusManager::fillBoardStatusList(int count)
{
    m_statuses.clear();
    m_working = 0;
    m_notWorking = 0;
    const bool valid = m_helper && m_helper->IsZBSDKValid();
    for (int board = 1; valid && board <= count; ++board) {
        const ZB_BOARD_STATUS status = m_helper->getZBSDKAdvanced()->ZBSDKGetBoardStatus(board);
        m_statuses.insert(board, status);
        if (status == 0)
            ++m_working;
        else if (IsCounted(status))
            ++m_notWorking;
    }
}

int CBoardStatusManager::IDOfSingleConnectedBoard() const
{
    for (auto it = m_statuses.constBegin(); it != m_statuses.constEnd(); ++it)
        if (IsCounted(it.value()))
            return it.key();
    return -1;
}

void CBoardStatusManager::setMessageFromStatus(int status)
{
    QString text;
    int picture = 0;
    QFont font = m_link->font();
    font.setUnderline(false);
    m_link->setCheckEnableState(false);
    m_link->setUniqueID(static_cast<UINT>(status));
    const bool overlay = IsPedagonInstalled();
    if (status == kServiceNotRunning) {
        text = CResourceManager::LoadStringFromID(311);
        picture = kFailurePicture;
    } else if (status == kLookingForService) {
        text = CResourceManager::LoadStringFromID(323);
        picture = kWaitPicture;
    } else if (status == kNoBoardConnected) {
        text = CResourceManager::LoadStringFromID(312);
        picture = kFailurePicture;
        font.setUnderline(true);
        m_link->setCheckEnableState(true);
    } else if (status == 11) {
        const int type = BoardType();
        text = CResourceManager::LoadStringFromID(type == 8 ? 319 : type == 12 ? 320 : 316);
        picture = kFailurePicture;
    } else if (status == 13) {
        text = CResourceManager::LoadStringFromID(321);
        picture = kWarningPicture;
    } else if (status >= 0) {
        const StatusLine& line = status <= 9 ? kStatusLines[status] : kUnknown;
        text = CResourceManager::LoadStringFromID(overlay && line.overlayText ? line.overlayText : line.text);
        picture = line.picture;
    }
    if (BoardType() == kTableType && !CBoardToolsLauncher().FindTableOrientWindow()) {
        text = CResourceManager::LoadStringFromID(322);
        picture = kFailurePicture;
    }
    m_link->setFont(font);
    Show(text, picture);
}

void CBoardStatusManager::Show(const QString& text, int picture)
{
    m_pictureID = picture;
    m_link->setText(text);
    m_picture->setPixmap(picture ? ResourcePixmap(picture) : QPixmap());
}

void CBoardStatusManager::setMultiBoardMessage()
{
    QString text;
    int picture = 0;
    if (m_working > 0) {
        text = CResourceManager::LoadStringFromID(317).arg(m_working);
        picture = kOkPicture;
    }
    if (m_notWorking > 0) {
        text = QStringLiteral("%1\n%2").arg(text, CResourceManager::LoadStringFromID(318).arg(m_notWorking));
        picture = kFailurePicture;
    }
    Show(text, picture);
}
