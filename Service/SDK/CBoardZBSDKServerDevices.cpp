#include "CBoardZBSDKServerDevices.h"

#include "BoardModels.h"
#include "ServiceLog.h"

namespace sdkdevices {
namespace {
// "%s: This operation requires new firmware for the USB Adapter cable ..."
constexpr unsigned int kSlowAdapterMessage = 118;

bool AdapterCheckApplies(int board, unsigned char model, AdapterCheck check)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (check == AdapterCheck::kNone || !settings.GetBoardIsUSB(board) || !settings.GetBoardIsHID(board) ||
        settings.GetBoardIsDraviumRK640(board))
        return false;
    if (check == AdapterCheck::kFlash)
        return true;
    if (model == kPenDisplayCameraModel)
        return false;
    return check == AdapterCheck::kView || !(IsMultiTouchCameraModel(model) || IsLargeCameraModel(model));
}
}  // namespace

bool Passes(int board, CZENTABoard& object, const Checks& checks)
{
    if (checks.idleFlashWizard && object.IsFlashWizardRunning())
        return false;
    if (AdapterCheckApplies(board, object.GetModelNumber(), checks.adapter) &&
        theApp_G.m_serviceSettings.GetBoardUSBDongleVer(board) <= kSlowAdapterVersion) {
        ZBLOG(ZBLOG_SERVICE, kSlowAdapterMessage, object.GetFriendlyPortName().GetString());
        return false;
    }
    return !checks.legacyRequest || !RefusedAsLegacyRequest(board, object, checks.legacyRequest);
}

bool RefusedAsLegacyRequest(int board, CZENTABoard& object, const wchar_t* request)
{
    if (!theApp_G.m_serviceSettings.GetBoardIsSerialProtocol2(board))
        return false;
    ZBDEBUGLOG(ZBLOG_SERVICE, L"%s: %s is a camera bar request; a protocol 2 board does not take it.",
               object.GetFriendlyPortName().GetString(), request);
    return true;
}

bool IsMultiTouchCameraModel(unsigned char model)
{
    return CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(model);
}

bool IsLargeCameraModel(unsigned char model)
{
    return CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model);
}

unsigned char CameraFamilyDeviceType(unsigned char model)
{
    unsigned char type = 0;
    if (IsMultiTouchCameraModel(model))
        CSerialProtocol2StreamAnalyzer::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(model, type);
    else if (IsLargeCameraModel(model))
        CSerialProtocol2StreamAnalyzer::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(model, type);
    return type;
}

}  // namespace sdkdevices
