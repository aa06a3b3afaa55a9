#include "CBoardSettingsHelper.h"

#include <tinyxml.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "AppInfoHelper.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "CZBSDKWnd.h"
#include "CZentaBoard.h"

namespace {

// Product ids of USB adapters that reach the board by Bluetooth.
const unsigned short kBluetoothProductIds[] = {4, 23, 90, 346};

const int kBoardTypeTextId = 104;  // "ZENTA Board"
const unsigned int kUnknownOverlayImage = 158;
const unsigned int kUnknownProjectedImage = 152;
const unsigned int kUnknownNonProjectedImage = 153;

// What a search overwrites.
CDeviceModel EmptyRow()
{
    return CDeviceModel(0, ZB_BOARD_TYPE_NONE, 0, 0, false, 0, false, false, false, 0, false, false, false);
}

CAtlString VersionText(unsigned short version)
{
    CAtlString text;
    if (version != 0)
        text.Format(L"%d.%d.%d", version >> 8, (version >> 4) & 0xF, version & 0xF);
    return text;
}

bool IsUsbLike(ZB_BOARD_CONNECTION_TYPE type)
{
    return type == ZB_CONNECTION_USB || type == ZB_CONNECTION_BLUETOOTH;
}

}  // namespace

CBoardSettingsHelper::CBoardSettingsHelper(bool unknownModelIsOverlay)
    : m_unknownModelIsOverlay(unknownModelIsOverlay),
      m_delay([](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); })
{
    m_deviceModels.InitWithAllDevices();
    init();
}

CBoardSettingsHelper::~CBoardSettingsHelper()
{
    m_zbsdkWnd.reset();
    m_zbsdkTest.reset();
    m_zbsdkDiag.reset();
    m_zbsdkAdvanced.reset();
    m_zbsdk.reset();
    m_zbsdkBoardSettings.reset();
    m_board.reset();
}

void CBoardSettingsHelper::init()
{
    m_zbsdkWnd.reset();
    m_board.reset();
    m_zbsdkBoardSettings.reset(new CZBSDK2BoardSettings(nullptr));
    m_zbsdk.reset(new CZBSDK2(false));
    m_zbsdkAdvanced.reset(new CZBSDK2Advanced(nullptr));
    m_zbsdkDiag.reset(new CZBSDK2Diag(nullptr));
    m_zbsdkTest.reset(new CZBSDK2Test(nullptr));
}

void CBoardSettingsHelper::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board = board;
}

void CBoardSettingsHelper::setZBSDKEventHandler(CZBSDK2EventHandler* handler)
{
    if (IsZBSDKValid())
        m_zbsdk->SetEventHandler(handler);
}

void CBoardSettingsHelper::setZBSDKAdvancedEventHandler(CZBSDK2AdvancedEventHandler* handler)
{
    if (IsZBSDKValid())
        m_zbsdkAdvanced->SetEventHandler(handler);
}

void CBoardSettingsHelper::setZBSDKDiagEventHandler(CZBSDK2DiagEventHandler* handler)
{
    if (IsZBSDKValid())
        m_zbsdkDiag->SetEventHandler(handler);
}

void CBoardSettingsHelper::setZBSDKBoardSettingsEventHandler(CZBSDK2BoardSettingsEventHandler* handler)
{
    if (IsZBSDKValid())
        m_zbsdkBoardSettings->SetEventHandler(handler);
}

void CBoardSettingsHelper::setZBSDKTestEventHandler(CZBSDK2TestEventHandler* handler)
{
    if (m_zbsdkTest)
        m_zbsdkTest->SetEventHandler(handler);
}

void CBoardSettingsHelper::setupZBSDKWindow(unsigned long window)
{
    m_zbsdkWnd.reset(new CZBSDKWnd(window));
    if (!IsZBSDKValid())
        return;
    m_zbsdk->ZBSDKAttach(*m_zbsdkWnd, false);
    m_zbsdk->ZBSDKSendMouseEvents(*m_zbsdkWnd, ZB_MEF_ALWAYS, -1);
}

void CBoardSettingsHelper::releaseZBSDKObjects()
{
    if (m_zbsdkWnd) {
        if (m_zbsdk)
            m_zbsdk->ZBSDKDetachWnd(*m_zbsdkWnd);
        m_zbsdkWnd.reset();
    }
    m_zbsdkBoardSettings.reset();
    m_zbsdk.reset();
    m_zbsdkAdvanced.reset();
    m_zbsdkDiag.reset();
    m_zbsdkTest.reset();
}

bool CBoardSettingsHelper::IsZBSDKValid() const
{
    return m_zbsdkBoardSettings && m_zbsdk && m_zbsdkAdvanced && m_zbsdkDiag;
}

bool CBoardSettingsHelper::HasBoard() const
{
    return IsZBSDKValid() && m_board;
}

boost::shared_ptr<CSettings> CBoardSettingsHelper::Record() const
{
    return HasBoard() ? m_board->getSettings() : boost::shared_ptr<CSettings>();
}

int CBoardSettingsHelper::BoardNumber() const
{
    return m_board->getBoardNumber();
}

bool CBoardSettingsHelper::FindModel(int modelNumber, CDeviceModel& row)
{
    CDeviceModelSearch search;
    search.SetModelTypeID(static_cast<unsigned short>(modelNumber));
    return m_deviceModels.Find(search, row) >= 0;
}

CAtlString CBoardSettingsHelper::PortName()
{
    CZBSDKStringT<wchar_t> name;
    m_zbsdkBoardSettings->ZBSDKGetBoardFriendlyPortNameW(BoardNumber(), name);
    return CAtlString(name.m_pszString);
}

int CBoardSettingsHelper::getBoardStatus()
{
    return HasBoard() ? m_zbsdkAdvanced->ZBSDKGetBoardStatus(BoardNumber()) : -2;
}

int CBoardSettingsHelper::getBoardModelNumber()
{
    return HasBoard() ? m_zbsdkBoardSettings->ZBSDKGetBoardModelNumber(BoardNumber()) : 0;
}

int CBoardSettingsHelper::getBoardType()
{
    if (!HasBoard())
        return ZB_BOARD_TYPE_NONE;
    CDeviceModel row = EmptyRow();
    if (FindModel(getBoardModelNumber(), row))
        return row.GetBoardType();
    return m_unknownModelIsOverlay ? ZB_BOARD_TYPE_PEDAGON : ZB_BOARD_TYPE_TOUCH;
}

int CBoardSettingsHelper::getBoardImage()
{
    if (!HasBoard())
        return 0;
    boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const bool projected = settings && settings->getHardwareIsProjected();
    CDeviceModel row = EmptyRow();
    if (FindModel(getBoardModelNumber(), row))
        return projected ? row.GetImageProjected() : row.GetImageNonProjected();
    if (m_board->getType() == ZB_BOARD_TYPE_PEDAGON)
        return kUnknownOverlayImage;
    return projected ? kUnknownProjectedImage : kUnknownNonProjectedImage;
}

int CBoardSettingsHelper::getBoardOrientPrecision()
{
    if (!HasBoard())
        return -1;
    switch (getBoardType()) {
    case ZB_BOARD_TYPE_RT920:
        return 0;
    case ZB_BOARD_TYPE_CORVEX:
        return m_zbsdkBoardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_ORIENT_CUSTOM_POINTS, BoardNumber());
    default:
        return m_zbsdkBoardSettings->ZBSDKGetBoardOrientationPrecision(BoardNumber());
    }
}

int CBoardSettingsHelper::getBoardOrientSpotlight()
{
    if (!HasBoard())
        return -1;
    if (getBoardType() != ZB_BOARD_TYPE_CORVEX)
        return 0;
    return m_zbsdkBoardSettings->ZBSDKGetBoardIntSetting(ZBSDK_BIS_CORVEX_CROPPING, BoardNumber());
}

int CBoardSettingsHelper::getBoardHardwareConnection()
{
    if (!HasBoard())
        return ZB_CONNECTION_SERIAL;
    const int board = BoardNumber();
    const int type = getBoardType();
    if (m_zbsdkBoardSettings->ZBSDKGetBoardIsUSB(board)) {
        if (type == ZB_BOARD_TYPE_SKYQUILL)
            return ZB_CONNECTION_BLUETOOTH;
        for (unsigned short id : kBluetoothProductIds)
            if (m_zbsdkBoardSettings->ZBSDKGetBoardUSBProductID(board) == id)
                return ZB_CONNECTION_BLUETOOTH;
        return ZB_CONNECTION_USB;
    }
    if (type == ZB_BOARD_TYPE_CORVEX)
        return ZB_CONNECTION_USB;
    if (type == ZB_BOARD_TYPE_TABLE)
        return PortName().Find(L"FireWire") >= 0 ? ZB_CONNECTION_FIREWIRE : ZB_CONNECTION_USB;
    return ZB_CONNECTION_SERIAL;
}

CAtlString CBoardSettingsHelper::getHardwareConnectionDetails()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return CAtlString();
    if (!IsUsbLike(settings->getHardwareSettings().ConnectionType))
        return PortName();
    const int board = BoardNumber();
    CAtlString text = VersionText(m_zbsdkBoardSettings->ZBSDKGetBoardUSBDongleVersion(board));
    text.AppendFormat(L" (0x%04x)", m_zbsdkBoardSettings->ZBSDKGetBoardUSBProductID(board));
    return text;
}

CAtlString CBoardSettingsHelper::getUSBDongleVersion()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings || !IsUsbLike(settings->getHardwareSettings().ConnectionType))
        return CAtlString();
    return VersionText(m_zbsdkBoardSettings->ZBSDKGetBoardUSBDongleVersion(BoardNumber()));
}

CAtlString CBoardSettingsHelper::getProductID()
{
    boost::shared_ptr<CSettings> settings = Record();
    CAtlString text;
    if (settings && IsUsbLike(settings->getHardwareSettings().ConnectionType))
        text.Format(L"0x%04x", m_zbsdkBoardSettings->ZBSDKGetBoardUSBProductID(BoardNumber()));
    return text;
}

CAtlString CBoardSettingsHelper::getCOMPortName()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings || settings->getHardwareSettings().ConnectionType != ZB_CONNECTION_SERIAL)
        return CAtlString();
    return PortName();
}

int CBoardSettingsHelper::getBoardFirmwareVersion()
{
    if (!HasBoard())
        return 0;
    if (getBoardType() == ZB_BOARD_TYPE_SKYQUILL)
        return m_zbsdkBoardSettings->ZBSDKGetBoardUSBDongleVersion(BoardNumber());
    return m_zbsdkBoardSettings->ZBSDKGetBoardFirmwareVersion(BoardNumber());
}

CAtlString CBoardSettingsHelper::getBoardSerialNumber()
{
    CAtlString serial;
    if (HasBoard()) {
        CZBSDKStringT<wchar_t> text;
        m_zbsdkBoardSettings->ZBSDKGetBoardSerialNumberW(BoardNumber(), text);
        serial = CAtlString(text.m_pszString);
    }
    return serial.IsEmpty() ? CAtlString(L"---") : serial;
}

CAtlString CBoardSettingsHelper::getBoardTypeString()
{
    if (!HasBoard())
        return CAtlString();
    const CAtlString port = PortName();
    int at = port.Find(L"(0x");
    if (at >= 0)
        return port.Left(at);
    if (port.Find(L"COM") >= 0)
        return CAtlString(CResourceManager::LoadStringFromID(kBoardTypeTextId));
    at = port.Find(L"(");
    return at >= 0 ? port.Left(at) : port;
}

bool CBoardSettingsHelper::getMouseHoverIsOn()
{
    if (!HasBoard())
        return false;
    const int hover = m_zbsdkBoardSettings->ZBSDKGetBoardIsDoHover(BoardNumber());
    if (hover >= 0)
        return hover == 1;
    const int type = getBoardType();
    return type == ZB_BOARD_TYPE_DRAVIUM_LECTERN || type == ZB_BOARD_TYPE_PEN_DISPLAY || type == ZB_BOARD_TYPE_RT920;
}

void CBoardSettingsHelper::getButtonSettings()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    const bool projected = settings->getHardwareIsProjected();
    auto action = [&](int button) { return ReadButtonAction(*settings, button, projected); };
    settings->setPenAndButtonKeyboardIconAction(action(0));
    settings->setPenAndButtonQuillonIconAction(action(2));
    settings->setPenAndButtonRightButtonIconAction(action(1));
    settings->setPenAndButtonScreenCaptureIconAction(action(4));
    settings->setPenAndButtonToolIconAction(action(3));
}

CAtlString CBoardSettingsHelper::getSpikeFirmwareVersionString(unsigned short version)
{
    auto part = [](int byte) {
        CAtlString digits;
        digits.Format(L"%02d", byte);
        CAtlString text = digits.Left(1);
        text += L".";
        text += digits.Mid(1);
        return text;
    };
    CAtlString text = part(version >> 8);
    text += L".";
    text += part(version & 0xFF);
    return text;
}

CAtlString CBoardSettingsHelper::GetTable154iProjector()
{
    // The install path may come without its closing separator.
    CAtlString path = GetZENTATableSoftwareInstallPath();
    if (!path.IsEmpty() && path.Right(1) != L"/")
        path += L"/";
    path += L"Table Service/config.xml";
    TiXmlDocument document;
    if (!document.LoadFile(CAtlStringA(path).GetString()))
        return CAtlString();
    TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return CAtlString();
    for (TiXmlElement* item = root->FirstChildElement("ConfigurationItem"); item; item = item->NextSiblingElement()) {
        TiXmlElement* name = item->FirstChildElement();
        if (!name || name->ValueStr() != "Name" || !name->GetText() || std::strcmp(name->GetText(), "Projector") != 0)
            continue;
        TiXmlElement* value = name->NextSiblingElement();
        if (value && value->ValueStr() == "Value")
            return CAtlString(value->GetText() ? value->GetText() : "");
    }
    return CAtlString();
}
