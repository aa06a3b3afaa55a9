#include "CZBDiagBoardProperty.h"

#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

CZBDiagBoardProperty::CZBDiagBoardProperty(int boardNumber, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                                           CZBSDK2BoardSettings* boardSettings, CZBSDK2Diag* diag)
    : m_sdk(sdk), m_boardSettings(boardSettings), m_advanced(advanced), m_diag(diag), m_boardNumber(boardNumber)
{
    init();
}

CZBDiagBoardProperty::~CZBDiagBoardProperty() = default;

bool CZBDiagBoardProperty::init()
{
    m_model = 0;
    m_status = ZB_BOARD_STATUS(1);
    m_projected = false;
    m_usb = false;
    m_working = false;
    return getBoardProperties();
}

bool CZBDiagBoardProperty::isLargeCameraBoardModel(int model)
{
    return model == 153 || model == 157 || model == 165 || model == 168;
}

bool CZBDiagBoardProperty::getBoardProperties()
{
    if (!m_advanced || !m_boardSettings || !m_sdk || !m_advanced->ZBSDKIsConnected())
        return false;
    m_status = m_advanced->ZBSDKGetBoardStatus(m_boardNumber);
    m_model = static_cast<unsigned char>(m_boardSettings->ZBSDKGetBoardModelNumber(m_boardNumber));
    m_usb = m_boardSettings->ZBSDKGetBoardIsUSB(m_boardNumber);
    CZBSDKStringT<wchar_t> portName;
    m_boardSettings->ZBSDKGetBoardFriendlyPortNameW(m_boardNumber, portName);
    m_portName = CZBDiagUtils::convertZBSDKStringW2QString(portName);
    m_projected = m_sdk->ZBSDKIsBoardProjected(m_boardNumber);
    m_working = m_status == 0 || m_status == 11;
    return true;
}
