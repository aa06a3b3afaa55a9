// Camera board requests: tracker mode, camera views and settings, raw camera-bar commands, the
// camera system type and the other camera-bar questions, routed by the board's model class.
#include "CBoardZBSDKServer.h"
#include "BoardModels.h"
#include "CBoardZBSDKServerDevices.h"
#include "CSdkDelayedWork.h"
#include "NewTCPHeedraApp.h"

using sdkdevices::AdapterCheck;
using sdkdevices::Checks;
using sdkdevices::RefusedAsLegacyRequest;
using sdkdevices::WithBoard;
using sdkdevices::kIdleWizard;
using sdkdevices::IdleWizard;
using sdkdevices::CountAndIdleWizard;

namespace {
constexpr unsigned char kMultiTouchCameraDevice = 54;
constexpr int kDefaultSystemType = 4;



// The protocol-2 device of the view and settings commands: 49, 50, or 0 for the legacy commands.
unsigned char ViewDevice(unsigned char model)
{
    return model == kPenDisplayCameraModel ? 49 : model == kCameraSystemModel ? 50 : 0;
}

unsigned char SettingsDevice(unsigned char model)
{
    if (sdkdevices::IsMultiTouchCameraModel(model))
        return kMultiTouchCameraDevice;
    return ViewDevice(model);
}

bool SpeaksProtocol2Camera(unsigned char model)
{
    return ViewDevice(model) != 0 || sdkdevices::IsMultiTouchCameraModel(model) ||
           sdkdevices::IsLargeCameraModel(model);
}

// The requesting client's tracker-mode flag (registry lock taken after the board-object lock).
void SetTrackerFlag(int clientId, bool on)
{
    ZBrdSDKLockAppData lock;
    if (auto* app = dynamic_cast<NewTCPHeedraApp*>(theApp_G.m_oldWndSDK.HeedraAppList().HeedraAppFromID(clientId)))
        app->SetTrackerModeData(on);
}
}  // namespace

void CBoardZBSDKServer::OnKavioStartTrackerMode(int clientId, int board)
{
    WithBoard(board, Checks{false, true, AdapterCheck::kTracker}, [&](CZENTABoard& object) {
        SetTrackerFlag(clientId, true);
        const unsigned char model = object.GetModelNumber();
        if (model == kPenDisplayCameraModel)
            object.StartTrackerMode2(2);
        else if (model == kCameraSystemModel)
            object.StartTrackerMode2(4);
        else if (sdkdevices::IsMultiTouchCameraModel(model)) {
            if (!theApp_G.m_serviceSettings.GetMultiPointerModeSetting(static_cast<unsigned short>(board)))
                object.StartTrackerMode2(sdkdevices::CameraFamilyDeviceType(model));
        } else if (sdkdevices::IsLargeCameraModel(model))
            object.StartTrackerMode2(sdkdevices::CameraFamilyDeviceType(model));
        else if (!RefusedAsLegacyRequest(board, object, L"The tracker mode start"))
            object.StartTrackerMode();
    });
}

void CBoardZBSDKServer::OnKavioStopTrackerMode(int clientId, int board)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        SetTrackerFlag(clientId, false);
        if (SpeaksProtocol2Camera(object.GetModelNumber()))
            object.StopTrackerMode2();
        else if (!RefusedAsLegacyRequest(board, object, L"The tracker mode stop"))
            object.StopTrackerMode();
    });
}

void CBoardZBSDKServer::OnKavioGetCameraView(int board, int target)
{
    WithBoard(board, Checks{false, true, AdapterCheck::kView}, [&](CZENTABoard& object) {
        const unsigned char camera = static_cast<unsigned char>(target);
        if (const unsigned char device = ViewDevice(object.GetModelNumber()))
            object.SendQueryArbxView2(device, camera);
        else if (!RefusedAsLegacyRequest(board, object, L"The camera view"))
            object.SendQueryArbxView(camera);
    });
}

void CBoardZBSDKServer::OnKavioCameraViewDone(int board)
{
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        if (const unsigned char device = ViewDevice(object.GetModelNumber()))
            object.SendSetArbxViewDone2(device);
        else if (!RefusedAsLegacyRequest(board, object, L"The camera view end"))
            object.SendSetArbxViewDone();
    });
}

void CBoardZBSDKServer::OnGetCameraSettings(int board)
{
    unsigned char device = 0;
    WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
        device = SettingsDevice(object.GetModelNumber());
        if (device)
            object.SendQueryArbxCameraSettings2(device, 0);
        else if (!RefusedAsLegacyRequest(board, object, L"The camera settings query"))
            object.SendQueryArbxCameraSettings(4);
    });
    if (!device)
        return;
    // Camera 1 later, off this thread: the board is looked up and checked again then.
    m_delayedWork->Post(kCameraSettingsGapMs, [board, device] {
        WithBoard(board, kIdleWizard, [&](CZENTABoard& object) {
            if (SettingsDevice(object.GetModelNumber()) == device)
                object.SendQueryArbxCameraSettings2(device, 1);
        });
    });
}

void CBoardZBSDKServer::OnKavioSendRawCmd(int board, int b1, int b2, int b3, int b4)
{
    WithBoard(board, IdleWizard(L"The raw camera bar command"), [&](CZENTABoard& object) {
        object.SendSetArbxSendRawCmd(static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                                     static_cast<unsigned char>(b3), static_cast<unsigned char>(b4));
    });
}

void CBoardZBSDKServer::OnDoPnPEnumeration(int board)
{
    WithBoard(board, IdleWizard(L"The plug and play enumeration"), [](CZENTABoard& object) { object.DoPnPEnumeration(); });
}

void CBoardZBSDKServer::OnReportDIPSwitches(int board)
{
    WithBoard(board, sdkdevices::Legacy(L"The DIP switch report"),
              [](CZENTABoard& object) { object.CZENTABoardStreamAnalyzer::SetBoardSize(0); });
}

void CBoardZBSDKServer::OnSetKavio3CameraSupportMode(int board, bool on)
{
    WithBoard(board, CountAndIdleWizard(L"The three-camera support change"),
              [&](CZENTABoard& object) { object.SendSetArbx3CameraSupportMode(on); });
}

void CBoardZBSDKServer::OnQueryKavio3CameraSupportMode(int board)
{
    WithBoard(board, CountAndIdleWizard(L"The three-camera support query"),
              [](CZENTABoard& object) { object.SendQueryKavio3CameraSupportMode(); });
}

int CBoardZBSDKServer::OnGetSystemType(int board)
{
    int type = kDefaultSystemType;
    WithBoard(board, Checks{true, false}, [&](CZENTABoard& object) {
        type = object.CZENTABoardStreamAnalyzer::GetSystemTypeID();
    });
    return type;
}

void CBoardZBSDKServer::OnKavioCheckNumAliveCams(int board)
{
    WithBoard(board, IdleWizard(L"The camera count"), [](CZENTABoard& object) { object.CheckNumberOfAliveCameras(); });
}

void CBoardZBSDKServer::OnSetSystemType(int board, int type)
{
    if (type < 0 || type > 255)
        return;
    WithBoard(board, CountAndIdleWizard(L"The camera system type change"), [&](CZENTABoard& object) {
        object.SetSystemTypeID(static_cast<unsigned char>(type));
    });
}

void CBoardZBSDKServer::OnGetCalibrationData(int board)
{
    WithBoard(board, IdleWizard(L"The camera calibration data query"),
              [](CZENTABoard& object) { object.SendQueryArbxCalibData(4); });
}
