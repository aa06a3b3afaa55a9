// The bridge's writes of a board's changed settings groups.

#include "CBoardSettingsHelper.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "CAnnotationArray.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZentaBoard.h"

namespace {

const int kSaveUsbVideoMapModel = 157;
const int kSaveProximityPauseMs = 2000;
const char kTipFeelName[] = "tip feel";

}  // namespace

bool CBoardSettingsHelper::saveBoardSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const int board = BoardNumber();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    bool all = true;
    // A refused write is lost: its group's mark goes all the same.
    auto sent = [&all, &settings](bool ok, void (CSettings::*clear)(bool)) {
        ((*settings).*clear)(false);
        all = all && ok;
    };
    if (settings->hardwareChanged())
        sent(sdk.ZBSDKSetBoardIsProjected(board, settings->getHardwareIsProjected()) == 0,
             &CSettings::setHardwareChanged);
    if (settings->orientChanged())
        sent(saveOrientSettingsToService(), &CSettings::setOrientChanged);
    if (settings->mouseChanged()) {
        const tag_MOUSE_SETTINGS mouse = settings->getMouseSettings();
        bool ok = sdk.ZBSDKSetBoardDoubleClickZoneSize(board, mouse.DoubleClickZone) == 0;
        ok = sdk.ZBSDKSetBoardMouseAssistDoubleClickEdge(board, mouse.DoubleClickZone) == 0 && ok;
        ok = sdk.ZBSDKSetBoardGestureRecognition(board, mouse.EnableGestures) == 0 && ok;
        ok = sdk.ZBSDKSetBoardIsDoHover(board, mouse.EnableHover ? 1 : 0) == 0 && ok;
        ok = sdk.ZBSDKSetBoardIsMouseAssistOn(board, mouse.EnableMouseAssist) == 0 && ok;
        ok = sdk.ZBSDKSetHardwarePopupsOn(board, mouse.EnablePopupMessages) == 0 && ok;
        ok = sdk.ZBSDKSetTouchHoldOn(board, mouse.EnableTouchAndHold) == 0 && ok;
        ok = m_zbsdkAdvanced->ZBSDKSetMultiPointerMode(board, mouse.MultipleTouch) == 0 && ok;
        ok = SaveSwitchModeEnable(board, mouse.EnableSwitchMode) && ok;
        ok = SaveSwitchModeSettings(board, mouse.SwitchModePenValue, mouse.SwitchModeEraserValue) && ok;
        sent(ok, &CSettings::setMouseChanged);
    }
    if (settings->videoOutputChanged())
        sent(saveVideoOutputSettingsToService(), &CSettings::setVideoOutputChanged);
    if (settings->advancedSettingsChanged())
        sent(saveAdvancedSettingsToService(), &CSettings::setAdvancedSettingsChanged);
    if (settings->penAndButtonSettingsChanged())
        sent(savePenAndButtonGroup(), &CSettings::setPenAndButtonChanged);
    if (settings->iconStripSettingsChanged())
        sent(saveIconStripSettings(), &CSettings::setIconStripsChanged);
    if (settings->usbPortChanged() && getBoardModelNumber() == kSaveUsbVideoMapModel) {
        const tag_USB_AND_VIDEO_MAPPING_SETTINGS ports = settings->getUsbPortSettings();
        const unsigned int map = static_cast<unsigned int>(ports.VideoInput[2]) << 16 |
                                 static_cast<unsigned int>(ports.VideoInput[1]) << 8 |
                                 static_cast<unsigned int>(ports.VideoInput[0]);
        sent(m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_USB_VIDEO_MAP, map) == 0,
             &CSettings::setUsbPortChanged);
    }
    const tag_PROXIMITY_SETTINGS proximity = settings->getProximitySettings();
    if (proximity.Changed) {
        bool ok = m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_CONTROL_DEVICE_SUSPENDED,
                                                            proximity.ReEnableTimeOut) == 0;
        m_delay(kSaveProximityPauseMs);
        ok = m_zbsdkDiag->ZBSDKSetIntHardwareParameter(board, ZBSDK_IWHWP_PROXIMITY_CONTROL, proximity.IsOn) == 0 && ok;
        sent(ok, &CSettings::setProximitySettingsChanged);
    }
    return all;
}

bool CBoardSettingsHelper::savePenAndButtonGroup()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const int board = BoardNumber();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    const bool projected = settings->getHardwareIsProjected();
    const int model = getBoardModelNumber();
    bool ok = true;
    // Only what differs from what the service holds is written.
    auto buttons = [&](std::initializer_list<std::pair<int, ZBSDK_BUTTON_ACTION>> list) {
        ok = WriteChanged(*settings, kTipFeelName, std::to_string(group.SlateTipFeel),
                          [&] { return sdk.ZBSDKStylusTipConfigChange(board, group.SlateTipFeel); }) &&
             ok;
        for (const auto& button : list)
            ok = WriteButtonAction(*settings, button.first, projected, button.second) && ok;
    };
    if (getBoardType() == ZB_BOARD_TYPE_SKYQUILL) {
        if (model == 64)
            buttons({{3, group.SlateBottomPenButton}, {0, group.SlateLeftButton}, {1, group.SlateRightButton},
                     {4, group.SlateTopPenButton}});
        else
            buttons({{3, group.SlateBottomPenButton}, {4, group.SlateTopPenButton}, {2, group.SlateTailPenButton},
                     {0, group.SlateLeftButton}, {5, group.SlateMiddleButton}, {1, group.SlateRightButton}});
    } else if (model == 69) {
        buttons({{3, group.SlateBottomPenButton}, {4, group.SlateTopPenButton}, {2, group.SlateTailPenButton},
                 {0, group.KeyboardIconAction}, {6, group.QuillonIconAction}, {1, group.RightButtonIconAction},
                 {5, group.ScreenCaptureIconAction}});
    } else {
        ok = saveButtonCustomizationToService() && ok;
    }
    const bool calligraphic = group.CalligraphicInkDefault;
    ok = WriteChanged(*settings, kCalligraphicInkName, calligraphic ? "1" : "0",
                      [&] { return sdk.ZBSDKSetCalligraphicInkDefault(calligraphic); }, true) &&
         ok;
    for (size_t pen = 0; group.PenArray && pen < group.PenArray->GetCount(); ++pen)
        ok = savePenCustomizationToService(ZB_BOARD_PEN(pen)) && ok;
    ok = saveEraserThicknessToService() && ok;
    return saveHalcyraPenSettingsToService() && ok;
}

bool CBoardSettingsHelper::saveBoardStatusToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    return settings &&
           m_zbsdkBoardSettings->ZBSDKSetBoardStatus(BoardNumber(), settings->getHardwareSettings().BoardStatus) == 0;
}

bool CBoardSettingsHelper::saveOrientSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const int board = BoardNumber();
    const tag_ORIENT_SETTINGS orient = settings->getOrientSettings();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    switch (getBoardType()) {
    case ZB_BOARD_TYPE_SKYQUILL: {
        const CRect& r = orient.DisplayRect;
        const bool ok = sdk.ZBSDKSetBoardDisplayRectangle(board, r.top, r.left, r.bottom, r.right) == 0;
        return sdk.ZBSDKSetBoardDisplayNameW(board, orient.DisplayName.GetString()) == 0 && ok;
    }
    case ZB_BOARD_TYPE_CORVEX: {
        const bool ok = sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_ORIENT_CUSTOM_POINTS, board, orient.Precision) == 0;
        return sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_CORVEX_CROPPING, board, orient.Spotlight ? 1 : 0) == 0 && ok;
    }
    default:
        return sdk.ZBSDKSetBoardOrientationPrecision(board, orient.Precision) == 0;
    }
}

bool CBoardSettingsHelper::saveVideoOutputSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const tag_VIDEO_OUTPUT_SETTINGS video = settings->getVideoOutputSettings();
    bool ok;
    if (video.OverrideVideoOutput)
        ok = m_zbsdkBoardSettings->ZBSDKSetOrientDisplayRowsColumns(static_cast<int>(video.NumberRows),
                                                                    static_cast<int>(video.NumberColumns)) == 0;
    else
        ok = m_zbsdkBoardSettings->ZBSDKSetOrientDisplayRowsColumns(1, 1) == 0;
    return m_zbsdkBoardSettings->ZBSDKSetBoardIsTiledModeOn(BoardNumber(), video.OrientMultipleDisplays) == 0 && ok;
}

bool CBoardSettingsHelper::saveAdvancedSettingsToService()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const int board = BoardNumber();
    const tag_ADVANCED_SETTINGS advanced = settings->getAdvancedSettings();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    bool ok = sdk.ZBSDKSetBoardIsSwapAuto(board, advanced.AutoAdjustAxis) == 0;
    ok = sdk.ZBSDKSetBoardIsSwapHorizontal(board, advanced.FlipHorizontal) == 0 && ok;
    ok = sdk.ZBSDKSetBoardIsSwapVertical(board, advanced.FlipVertical) == 0 && ok;
    return sdk.ZBSDKSetBoardIsSwapAxis(board, advanced.SwapVerticalAndHorizontal) == 0 && ok;
}

bool CBoardSettingsHelper::SaveSwitchModeEnable(int board, bool on)
{
    return IsZBSDKValid() &&
           m_zbsdkBoardSettings->ZBSDKSetBoardIntSetting(ZBSDK_BIS_TOOL_OPERATING_MODE_ENABLE, board, on ? 1 : 0) == 0;
}

bool CBoardSettingsHelper::SaveSwitchModeSettings(int board, int penValue, int eraserValue)
{
    return IsZBSDKValid() && m_zbsdkDiag->ZBSDKSetToolModeSwitchThreshold(board, penValue, eraserValue) == 0;
}
