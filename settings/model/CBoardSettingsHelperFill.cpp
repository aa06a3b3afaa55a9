// The bridge fills a board's record from the service, group by group.

#include "CBoardSettingsHelper.h"

#include "CBoardIconStrip.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZentaBoard.h"

namespace {

const int kWideAspectModel = 143;
const int kFillUsbVideoMapModel = 157;
const int kCameraSerialPauseMs = 100;
const int kFillProximityPauseMs = 2000;

bool AsksCameraFirmware(int type, int model)
{
    switch (type) {
    case 3:
    case 6:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 20:
        return true;
    default:
        return model == 145 || model == 151;
    }
}

bool HasProximity(int model)
{
    return model == 165 || model == 168;
}

// The part of a table's port name between its first "(" and the ")" after it.
CAtlString TableProductId(CAtlString port)
{
    int at = port.Find(L"(");
    if (at >= 0)
        port = port.Mid(at + 1);
    at = port.Find(L")");
    if (at >= 0)
        port = port.Left(at);
    return port;
}

}  // namespace

void CBoardSettingsHelper::fillBoardWithSettings()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    const int type = m_board->getType();
    const int model = getBoardModelNumber();
    const int board = BoardNumber();

    settings->setHardwareBoardStatus(ZB_BOARD_STATUS(getBoardStatus()));
    settings->setHardwareConnectionType(ZB_BOARD_CONNECTION_TYPE(getBoardHardwareConnection()));
    const unsigned short firmware = static_cast<unsigned short>(getBoardFirmwareVersion());
    CAtlString firmwareText;
    if (type == ZB_BOARD_TYPE_BEAMORA)
        firmwareText = getSpikeFirmwareVersionString(firmware);
    else
        firmwareText.Format(L"%d.%d", firmware >> 8, firmware & 0xFF);
    settings->setHardwareFirmwareVersion(firmwareText);
    settings->setHardwareFirmwareVersionShort(firmware);
    settings->setHardwareSerialNumber(getBoardSerialNumber());
    if (model == kWideAspectModel)
        settings->setHardwareBoardIs16x9(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_ASPECT_RATIO, board) == 1);
    if (AsksCameraFirmware(type, model))
        m_zbsdkDiag->ZBKavioGetFwVersions(board, KAVIO_MASTER);
    if (type == ZB_BOARD_TYPE_PELLION)
        m_zbsdkAdvanced->ZBSDKGetBoardCapabilities(board, ZBSDK_BC_ASIC_CAMERA);
    settings->setHardwareModelNumber(static_cast<unsigned char>(model));
    if (type == ZB_BOARD_TYPE_VELKA && settings->getHardwareSettings().SerialNumber == L"---") {
        m_delay(kCameraSerialPauseMs);
        m_zbsdkDiag->ZBKavioGetCamSerialNum(board, KAVIO_MASTER);
    }
    settings->setHardwareBoardType(getBoardTypeString());
    settings->setHardwareIsProjected(m_zbsdk->ZBSDKIsBoardProjected(board));
    settings->setHardwareConnectionDetail(getHardwareConnectionDetails());
    settings->setUSBDongleVersion(getUSBDongleVersion());
    settings->setProductID(getProductID());
    settings->setCOMPortName(getCOMPortName());
    if (type == ZB_BOARD_TYPE_SKYQUILL)
        sdk.ZBSDKGetBatteryStateUpdate(board);
    if (type == ZB_BOARD_TYPE_TABLE) {
        const CAtlString product = TableProductId(PortName());
        if (!product.IsEmpty())
            settings->setProductID(product);
        // A table keeps its projector's name in the adapter version.
        settings->setUSBDongleVersion(GetTable154iProjector());
    }
    settings->setHardwareChanged(false);

    if (type == ZB_BOARD_TYPE_SKYQUILL) {
        int top = 0, left = 0, bottom = 0, right = 0;
        const int read = sdk.ZBSDKGetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
        CZBSDKStringT<wchar_t> name;
        sdk.ZBSDKGetBoardDisplayNameW(board, name);
        settings->setOrientDisplayName(CAtlString(name.m_pszString));
        // A rectangle that could not be read leaves the record's.
        if (read == 0)
            settings->setOrientDisplayRect(CRect(left, top, right, bottom));
    } else {
        settings->setOrientPrecision(getBoardOrientPrecision());
        settings->setOrientSpotlight(getBoardOrientSpotlight() == 1);
        settings->set80PointPrecisionVisible(sdk.ZBSDKGetBoardOrientAllow80Point(board));
    }
    settings->setOrientChanged(false);

    settings->setMouseDoubleClickZone(sdk.ZBSDKGetBoardDoubleClickZoneSize(board));
    settings->setMouseEnableGestures(sdk.ZBSDKGetBoardGestureRecognition(board));
    settings->setMouseEnableHover(getMouseHoverIsOn());
    settings->setMouseEnableMouseAssist(sdk.ZBSDKGetBoardIsMouseAssistOn(board));
    settings->setMouseEnablePopupMessages(sdk.ZBSDKGetHardwarePopupsOn(board));
    settings->setMouseEnableTouchAndHold(sdk.ZBSDKGetTouchHoldOn(board));
    settings->setMouseMultipleTouch(false);
    m_zbsdkAdvanced->ZBSDKGetMultiPointerMode(board);
    settings->setMouseChanged(false);
    m_zbsdkDiag->ZBSDKGetHardwareParameter(board, ZBSDK_HWP_TOOL_OPERATING_MODE);
    settings->setMouseEnableSwitchMode(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_TOOL_OPERATING_MODE_ENABLE, board) != 0);
    for (ZBSDK_HARDWARE_PARAMETER parameter :
         {ZBSDK_HWP_MODE_SWITCH_FINGER_ERASER, ZBSDK_HWP_MODE_SWITCH_PEN_FINGER, ZBSDK_HWP_MODE_SWITCH_MIN_MAX_PEN_FINGER,
          ZBSDK_HWP_MODE_SWITCH_MIN_MAX_FINGER_ERASER, ZBSDK_HWP_MODE_SWITCH_DEFAULT_PEN_FINGER,
          ZBSDK_HWP_MODE_SWITCH_DEFAULT_FINGER_ERASER})
        m_zbsdkDiag->ZBSDKGetHardwareParameter(board, parameter);

    // A pair that could not be read counts as one display without override.
    int rows = 1, columns = 1;
    if (sdk.ZBSDKGetOrientDisplayRowsColumns(rows, columns) != 0)
        rows = columns = 1;
    settings->setVideoOutputNumberColumns(static_cast<float>(columns));
    settings->setVideoOutputNumberRows(static_cast<float>(rows));
    settings->setVideoOutputOverrideVideoOutput(rows * columns != 1);
    settings->setVideoOutputOrientMultipleDisplays(sdk.ZBSDKGetBoardIsTiledModeOn(board));
    settings->setVideoOutputChanged(false);

    settings->setAdvancedAutoAdjustAxis(sdk.ZBSDKGetBoardIsSwapAuto(board));
    settings->setAdvancedFlipHorizontal(sdk.ZBSDKGetBoardIsSwapHorizontal(board));
    settings->setAdvancedFlipVertical(sdk.ZBSDKGetBoardIsSwapVertical(board));
    settings->setAdvancedSwapVerticalAndHorizontal(sdk.ZBSDKGetBoardIsSwapAxis(board));
    settings->setAdvancedSettingsChanged(false);

    getPenAndButtongSettings(settings, board);
    bool calligraphic = true;
    if (sdk.ZBSDKGetCalligraphicInkDefault(calligraphic) == 0)
        settings->setServiceValue(kCalligraphicInkName, calligraphic ? "1" : "0", CSettings::HeldBy::Program);
    settings->setPenAndButtonCalligraphicInkDefault(calligraphic);

    CBoardIconStripList strips = getIconStripArray();
    settings->setIconStripsList(strips);
    if (strips)
        strips->RemoveAll();
    settings->setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_TEMPLATE, board)));
    settings->setUnderlayBorderColour(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BORDER_COLOR, board));
    settings->setUnderlayCentreColour(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_CENTER_COLOR, board));
    settings->setUnderlayStripColour(sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BACKGROUND_COLOR, board));
    getUnderlayPreferences(settings);
    settings->setIconStripsChanged(false);

    if (model == kFillUsbVideoMapModel) {
        m_zbsdkDiag->ZBSDKGetIntHardwareParameter(board, ZBSDK_IHWP_USB_VIDEO_MAP);
        settings->setUsbPortChanged(false);
    }
    if (HasProximity(model)) {
        m_zbsdkDiag->ZBSDKGetIntHardwareParameter(board, ZBSDK_IHWP_CONTROL_DEVICE_SUSPENDED);
        m_delay(kFillProximityPauseMs);
        m_zbsdkDiag->ZBSDKGetIntHardwareParameter(board, ZBSDK_IHWP_PROXIMITY_CONTROL);
        settings->setProximitySettingsChanged(false);
    }
}
