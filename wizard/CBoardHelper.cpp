#include "CBoardHelper.h"

#include "CBoardProperty.h"
#include "CHAL.h"
#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

CBoardHelper::CBoardHelper()
    : m_pSDKDiag(new CZBSDK2Diag()),
      m_pSDKBoardSettings(new CZBSDK2BoardSettings()),
      m_pSDKAdvanced(new CZBSDK2Advanced()),
      m_pSDK(new CZBSDK2(false)),
      m_pDiagUtils(new CZBDiagUtils()),
      m_pSDKTest(new CZBSDK2Test()),
      m_pHAL(new CHAL()),
      m_boardCount(0),
      m_presentBoardCount(0),
      m_newBoardNumber(0),
      m_selectedBoardNumber(0),
      m_chosenModel(0),
      m_zidConnected(false)
{
}

CBoardHelper::~CBoardHelper()
{
    delete m_pSDKDiag;
    delete m_pSDKBoardSettings;
    delete m_pSDKAdvanced;
    delete m_pSDK;
    delete m_pDiagUtils;
    delete m_pSDKTest;
    delete m_pHAL;
    qDeleteAll(m_boardPropertyList);
    m_boardPropertyList.clear();
}

bool CBoardHelper::isBoardPresent(ZB_BOARD_STATUS status)
{
    switch (status) {
    case ZB_BOARD_OPEN:
    case ZB_BOARD_DEVICE_IN_USE:
    case ZB_BOARD_ANALYZING_DATA:
    case ZB_BOARD_NOT_RESPONDING:
    case ZB_BOARD_USB_UNPLUGGED:
    case ZB_BOARD_CALIBRATION_NEEDED:
    case ZB_BOARD_LIMITED_FUNCTIONALITY:
        return true;
    default:
        return false;
    }
}

bool CBoardHelper::isPenBased(unsigned char model)
{
    switch (model) {
    case 65: case 66: case 67: case 69: case 135: case 142: case 150: case 160: case 161: case 163: case 164:
        return true;
    default:
        return false;
    }
}

bool CBoardHelper::isTouchBased(unsigned char model)
{
    switch (model) {
    case 128: case 129: case 130: case 133: case 162: case 165: case 168: case 169:
        return true;
    default:
        return (model >= 143 && model <= 149) || (model >= 152 && model <= 159);
    }
}

QString CBoardHelper::boardPicture(unsigned char model, bool projected)
{
    if (isTouchBased(model))
        return projected ? QStringLiteral(":/Resources/Touch-based-Projected.png")
                         : QStringLiteral(":/Resources/Touch-based.png");
    if (isPenBased(model))
        return projected ? QStringLiteral(":/Resources/Pen-based-Projected.png")
                         : QStringLiteral(":/Resources/Pen-based.png");
    return QString();
}

void CBoardHelper::rebuildBoardLists()
{
    m_presentBoardCount = 0;
    m_boardStatusList.clear();
    qDeleteAll(m_boardPropertyList);
    m_boardPropertyList.clear();
    m_boardCount = m_pSDK->ZBSDKGetBoardCount();
    for (int board = 1; board <= m_boardCount; ++board) {
        const ZB_BOARD_STATUS status = m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
        m_boardStatusList.append(status);
        m_boardPropertyList.append(
            new CBoardProperty(board, m_pSDK, m_pSDKAdvanced, m_pSDKBoardSettings, m_pSDKDiag, m_pSDKTest));
        if (isBoardPresent(status))
            ++m_presentBoardCount;
    }
}
