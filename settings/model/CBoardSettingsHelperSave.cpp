// The bridge's writes of a board's changed settings groups.

#include "CBoardSettingsHelper.h"

#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZentaBoard.h"

namespace {

const int kUsbVideoMapModel = 157;
const int kProximityPauseMs = 2000;

}  // namespace

void CBoardSettingsHelper::saveBoardSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    const int board = BoardNumber();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    if (settings->hardwareChanged()) {
        sdk.ZBSDKSetBoardIsProjected(board, settings->getHardwareIsProjected());
        settings->setHardwareChanged(false);
    }
    if (settings->orientChanged()) {
        saveOrientSettingsToService();
        settings->setOrientChanged(false);
    }
    if (settings->mouseChanged()) {
        const tag_MOUSE_SETTINGS mouse = settings->getMouseSettings();
        sdk.ZBSDKSetBoardDoubleClickZoneSize(board, mouse.DoubleClickZone);
        sdk.ZBSDKSetBoardMouseAssistDoubleClickEdge(board, mouse.DoubleClickZone);
        sdk.ZBSDKSetBoardGestureRecognition(board, mouse.EnableGestures);
        sdk.ZBSDKSetBoardIsDoHover(board, mouse.EnableHover ? 1 : 0);
        sdk.ZBSDKSetBoardIsMouseAssistOn(board, mouse.EnableMouseAssist);
        sdk.ZBSDKSetHardwarePopupsOn(board, mouse.EnablePopupMessages);
        sdk.ZBSDKSetTouchHoldOn(board, mouse.EnableTouchAndHold);
        m_zbsdkAdvanced->ZBSDKSetMultiPointerMode(board, mouse.MultipleTouch);
        SaveSwitchModeEnable(board, mouse.EnableSwitchMode);
        SaveSwitchModeSettings(board, mouse.SwitchModePenValue, mouse.SwitchModeEraserValue);
        settings->setMouseChanged(false);
    }
    if (settings->videoOutputChanged()) {
        saveVideoOutputSettingsToService();
        settings->setVideoOutputChanged(false);
    }
    if (settings->advancedSettingsChanged()) {
        saveAdvancedSettingsToService();
        settings->setAdvancedSettingsChanged(false);
    }
    if (settings->usbPortChanged() && getBoardModelNumber() == kUsbVideoMapModel) {
        const tag_USB_AND_VIDEO_MAPPING_SETTINGS ports = settings->getUsbPortSettings();
        const unsigned int map = static_cast<unsigned int>(ports.VideoInput[2]) << 16 |
                                 static_cast<unsigned int>(ports.VideoInput[1]) << 8 |
                                 static_cast<unsigned int>(ports.VideoInput[0]);
        m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_USB_VIDEO_MAP, map);
        settings->setUsbPortChanged(false);
    }
    const tag_PROXIMITY_SETTINGS proximity = settings->getProximitySettings();
    if (proximity.Changed) {
        m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_CONTROL_DEVICE_SUSPENDED, proximity.ReEnableTimeOut);
        m_delay(kProximityPauseMs);
        m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_PROXIMITY_CONTROL, proximity.IsOn);
        settings->setProximitySettingsChanged(false);
    }
}

void CBoardSettingsHelper::saveBoardStatusToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (settings)
        m_zbsdkBoardSettings->ZBSDKSetBoardStatus(BoardNumber(), settings->getHardwareSettings().BoardStatus);
}

void CBoardSettingsHelper::saveOrientSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    const int board = BoardNumber();
    const tag_ORIENT_SETTINGS orient = settings->getOrientSettings();
    switch (getBoardType()) {
    case ZB_BOARD_TYPE_SKYQUILL: {
        const CRect& r = orient.DisplayRect;
        m_zbsdkBoardSettings->ZBSDKSetBoardDisplayRectangle(board, r.top, r.left, r.bottom, r.right);
        m_zbsdkBoardSettings->ZBSDKSetBoardDisplayNameW(board, orient.DisplayName.GetString());
        break;
    }
    case ZB_BOARD_TYPE_CORVEX:
        m_zbsdkBoardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_ORIENT_CUSTOM_POINTS, board, orient.Precision);
        m_zbsdkBoardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CROPPING, board, orient.Spotlight ? 1 : 0);
        break;
    default:
        m_zbsdkBoardSettings->ZBSDKSetBoardOrientationPrecision(board, orient.Precision);
        break;
    }
}

void CBoardSettingsHelper::saveVideoOutputSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    const tag_VIDEO_OUTPUT_SETTINGS video = settings->getVideoOutputSettings();
    if (video.OverrideVideoOutput)
        m_zbsdkBoardSettings->ZBSDKSetOrientDisplayRowsColumns(static_cast<int>(video.NumberRows),
                                                               static_cast<int>(video.NumberColumns));
    else
        m_zbsdkBoardSettings->ZBSDKSetOrientDisplayRowsColumns(1, 1);
    m_zbsdkBoardSettings->ZBSDKSetBoardIsTiledModeOn(BoardNumber(), video.OrientMultipleDisplays);
}

void CBoardSettingsHelper::saveAdvancedSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return;
    const int board = BoardNumber();
    const tag_ADVANCED_SETTINGS advanced = settings->getAdvancedSettings();
    m_zbsdkBoardSettings->ZBSDKSetBoardIsSwapAuto(board, advanced.AutoAdjustAxis);
    m_zbsdkBoardSettings->ZBSDKSetBoardIsSwapHorizontal(board, advanced.FlipHorizontal);
    m_zbsdkBoardSettings->ZBSDKSetBoardIsSwapVertical(board, advanced.FlipVertical);
    m_zbsdkBoardSettings->ZBSDKSetBoardIsSwapAxis(board, advanced.SwapVerticalAndHorizontal);
}

void CBoardSettingsHelper::SaveSwitchModeEnable(int board, bool on)
{
    if (IsZBSDKValid())
        m_zbsdkBoardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_TOOL_OPERATING_MODE_ENABLE, board, on ? 1 : 0);
}

void CBoardSettingsHelper::SaveSwitchModeSettings(int board, int penValue, int eraserValue)
{
    if (IsZBSDKValid())
        m_zbsdkDiag->ZBSDKSetToolModeSwitchThreshold(board, penValue, eraserValue);
}
