#include "CSerialProtocol2StreamAnalyzer.h"

#include "CThreadBase.h"
#include "GuardedText.h"
#include "IDeviceClock.h"

namespace {

bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

}  // namespace

CSerialProtocol2StreamAnalyzer::CSerialProtocol2StreamAnalyzer()
    // So that a device that needs calibration is reminded at its first report.
    : m_nLastCalibrationReminderTime(DeviceClockSeam::Current().NowMs() - kCalibrationReminderMs - 1)
{
    // Report texts of tests that never answer, and of firmware never reported.
    const CAtlString failed(L"Test failed");
    for (CAtlString& text : m_strHalcyraTests)
        text = failed;
    for (auto& camera : m_strCameraSettings)
        for (CAtlString& text : camera)
            text = failed;
    for (int kind = 0; kind <= ORVANE_X_RESISTANCE; ++kind)
        m_strOrvaneTests[kind] = failed;
    for (CAtlString& text : m_strFirmwareVersions)
        text = L"Not Available";
    LoadErrorDataFromXml();
    LoadStatsDataFromXml();
}

CSerialProtocol2StreamAnalyzer::~CSerialProtocol2StreamAnalyzer()
{
    StopStartUpTests();
}

void CSerialProtocol2StreamAnalyzer::StopStartUpTests()
{
    m_StartUpTestsThread.Stop();
    m_StartUpTestsThread.Join();
}

// --- model and port ---

CAtlString CSerialProtocol2StreamAnalyzer::GetProtocol2HardwareVersion()
{
    return ReadGuarded(m_csReportTexts, m_strHardwareVersion);
}

void CSerialProtocol2StreamAnalyzer::SetProtocol2HardwareVersion(const CAtlString& text)
{
    WriteGuarded(m_csReportTexts, m_strHardwareVersion, text.GetString());
}

// --- result texts ---

void CSerialProtocol2StreamAnalyzer::SetFirmwareInfo(FIRMWARE_VERSIONS kind, const CAtlString& text)
{
    if (InRange(kind, FIRMWARE_VERSIONS_COUNT))
        WriteGuarded(m_csReportTexts, m_strFirmwareVersions[kind], text.GetString());
    m_ResponseEvent.Set();
}

void CSerialProtocol2StreamAnalyzer::SetKavioInfo(HALCYRA_TESTS kind, const CAtlString& text)
{
    if (InRange(kind, HALCYRA_TESTS_COUNT))
        WriteGuarded(m_csReportTexts, m_strHalcyraTests[kind], text.GetString());
    m_ResponseEvent.Set();
}

void CSerialProtocol2StreamAnalyzer::SetCameraInfo(int camera, CAMERA_SETTINGS kind, const CAtlString& text)
{
    if (InRange(camera, kNumberOfCameras) && InRange(kind, CAMERA_SETTINGS_COUNT))
        WriteGuarded(m_csReportTexts, m_strCameraSettings[camera][kind], text.GetString());
    m_ResponseEvent.Set();
}

void CSerialProtocol2StreamAnalyzer::SetOrvaneTestString(ORVANE_TESTS kind, const CAtlString& text)
{
    if (InRange(kind, ORVANE_TESTS_COUNT))
        WriteGuarded(m_csReportTexts, m_strOrvaneTests[kind], text.GetString());
    m_ResponseEvent.Set();
}

CAtlString CSerialProtocol2StreamAnalyzer::GetFirmwareString(FIRMWARE_VERSIONS kind)
{
    return InRange(kind, FIRMWARE_VERSIONS_COUNT) ? ReadGuarded(m_csReportTexts, m_strFirmwareVersions[kind])
                                                  : CAtlString();
}

CAtlString CSerialProtocol2StreamAnalyzer::GetHalcyraTestString(HALCYRA_TESTS kind)
{
    return InRange(kind, HALCYRA_TESTS_COUNT) ? ReadGuarded(m_csReportTexts, m_strHalcyraTests[kind]) : CAtlString();
}

CAtlString CSerialProtocol2StreamAnalyzer::GetCameraString(CAMERA_SETTINGS kind, int camera)
{
    if (!InRange(camera, kNumberOfCameras) || !InRange(kind, CAMERA_SETTINGS_COUNT))
        return CAtlString();
    return ReadGuarded(m_csReportTexts, m_strCameraSettings[camera][kind]);
}

CAtlString CSerialProtocol2StreamAnalyzer::GetOrvaneTestString(ORVANE_TESTS kind)
{
    return InRange(kind, ORVANE_TESTS_COUNT) ? ReadGuarded(m_csReportTexts, m_strOrvaneTests[kind]) : CAtlString();
}

// --- blocking tests ---

bool CSerialProtocol2StreamAnalyzer::WaitForAnswer(unsigned long timeoutMs)
{
    tagLINUX_EVENT_HANDLE* handles[] = {m_ResponseEvent.GetNativeEvent(), m_StartUpTestsThread.StopHandle()};
    if (CThreadBase::WaitForEvents(handles, 2, timeoutMs) != 0)
        return false;
    m_ResponseEvent.Reset();
    return true;
}

bool CSerialProtocol2StreamAnalyzer::HalcyraPassFailTest(int code, HALCYRA_TESTS slot)
{
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    if (!WaitForTestAnswer(kAnyAnswer, kTestAnswerTimeoutMs, [&] { PrepareAndSendHalcyraTestCommand(code); }))
        return false;
    CAtlString text;
    text.Format(L"%s", GetResult() != 0 ? L"Pass" : L"Fail");
    if (InRange(slot, HALCYRA_TESTS_COUNT))
        WriteGuarded(m_csReportTexts, m_strHalcyraTests[slot], text.GetString());
    return true;
}

bool CSerialProtocol2StreamAnalyzer::CalibrationInfo(unsigned char camera)
{
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    return WaitForTestAnswer(kAnyAnswer, kTestAnswerTimeoutMs, [&] { SendQueryDeltaAngle(camera); });
}

void CSerialProtocol2StreamAnalyzer::ProcessHalcyraResponse(int, int value)
{
    m_nResult.store(static_cast<unsigned char>(static_cast<unsigned int>(value) >> 24));
    m_ResponseEvent.Set();
}

// --- defaults of the board's callbacks ---

void CSerialProtocol2StreamAnalyzer::OnDataOut(unsigned char*, int, bool, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnRawPacket(unsigned char*, unsigned int, bool, bool) {}
void CSerialProtocol2StreamAnalyzer::OnContactDown() {}
void CSerialProtocol2StreamAnalyzer::OnContactUp() {}
void CSerialProtocol2StreamAnalyzer::OnXYMessage(unsigned int, long, long, long) {}
void CSerialProtocol2StreamAnalyzer::OnXYMessageList(std::vector<CContactPoint>&,
                                                     std::vector<std::vector<std::pair<double, double>>>*)
{
}
void CSerialProtocol2StreamAnalyzer::OnXYHover(long, long, short, bool) {}
void CSerialProtocol2StreamAnalyzer::OnHover(bool) {}
void CSerialProtocol2StreamAnalyzer::OnButtonDown(int) {}
void CSerialProtocol2StreamAnalyzer::OnButtonUp(int) {}
void CSerialProtocol2StreamAnalyzer::OnTwoButtonPressAndHold() {}
void CSerialProtocol2StreamAnalyzer::OnUserActivateAlignment() {}
void CSerialProtocol2StreamAnalyzer::OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) {}
void CSerialProtocol2StreamAnalyzer::OnNewToolSDKTool(unsigned long, unsigned long, int, bool, int, bool, _TOOL_MODE,
                                                      bool)
{
}
void CSerialProtocol2StreamAnalyzer::OnArbxGetSerialNumberA(unsigned char, const char*, const char*) {}
void CSerialProtocol2StreamAnalyzer::OnArbxChecksum(unsigned char, unsigned char, unsigned long) {}
void CSerialProtocol2StreamAnalyzer::OnFirmwareChecksum(unsigned char, unsigned char, const char*) {}
void CSerialProtocol2StreamAnalyzer::OnArbxTracker(unsigned char, unsigned char, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnArbxTrackerEx(int, CZBSDKCameraTargetList*) {}
void CSerialProtocol2StreamAnalyzer::OnProximityStateChange(ZBSDK_PROXIMITY_STATE) {}
void CSerialProtocol2StreamAnalyzer::OnArbxAspectRatioAndDeltaAngles(double, double, double, double, double) {}
void CSerialProtocol2StreamAnalyzer::OnArbxCameraPostions(float, float, float, float) {}
void CSerialProtocol2StreamAnalyzer::OnArbxRawWidthHeight(int, int, unsigned short) {}
void CSerialProtocol2StreamAnalyzer::OnArbxFirmwareVersion(unsigned char, unsigned char, int, int) {}
void CSerialProtocol2StreamAnalyzer::OnArbxBuildVersion(unsigned char, unsigned char, int, int) {}
void CSerialProtocol2StreamAnalyzer::OnBeginCameraCalibration() {}
void CSerialProtocol2StreamAnalyzer::OnEndCameraCalibration() {}
void CSerialProtocol2StreamAnalyzer::OnArbxPxlRequest(unsigned char*, int, unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::OnArbxOrientToGoToNextPoint() {}
void CSerialProtocol2StreamAnalyzer::OnArbxOrientFailed() {}
void CSerialProtocol2StreamAnalyzer::OnCalibrateTargetColorChange(int) {}
void CSerialProtocol2StreamAnalyzer::OnBeginTrackerMode() {}
void CSerialProtocol2StreamAnalyzer::OnEndTrackerMode() {}
void CSerialProtocol2StreamAnalyzer::OnModelNumber(CAtlString, unsigned char, unsigned char, bool) {}
void CSerialProtocol2StreamAnalyzer::CheckDeviceUpgrade(unsigned char, unsigned char, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceFlashError(int) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceFlashPercentage(int) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceFlashStep(int) {}
void CSerialProtocol2StreamAnalyzer::OnBoardTestMsg(int, int) {}
void CSerialProtocol2StreamAnalyzer::OnRawData(int, unsigned char*, int) {}
void CSerialProtocol2StreamAnalyzer::OnBoardOrientPointCorrectionEnabled(bool) {}
void CSerialProtocol2StreamAnalyzer::OnModelNumberTimeout() {}
void CSerialProtocol2StreamAnalyzer::OnArbxRowDelay(unsigned char, unsigned short) {}
void CSerialProtocol2StreamAnalyzer::OnArbxFrameDelay(unsigned char, unsigned short) {}
void CSerialProtocol2StreamAnalyzer::OnArbxStartColRow(unsigned char, unsigned short, unsigned short) {}
void CSerialProtocol2StreamAnalyzer::OnArbxAtoDGain(unsigned char, unsigned char, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnArbxIntegration(unsigned char, unsigned short) {}
void CSerialProtocol2StreamAnalyzer::OnHalcyraRoomControlBtn() {}
void CSerialProtocol2StreamAnalyzer::OnOrvaneHelpBtn() {}
void CSerialProtocol2StreamAnalyzer::RegistryCustomHelpButton(CAtlString) {}
void CSerialProtocol2StreamAnalyzer::OnOrvaneVoltage(CAtlString, float, bool) {}
void CSerialProtocol2StreamAnalyzer::OnUpdateFulcraStatus(int, int) {}
void CSerialProtocol2StreamAnalyzer::ChangeBoardStatus(BOARD_STATUS) {}
void CSerialProtocol2StreamAnalyzer::OnModeSwitchThreshold(int, int, bool) {}
void CSerialProtocol2StreamAnalyzer::OnModeSwitchThresholdMinMax(int, int, bool) {}
void CSerialProtocol2StreamAnalyzer::OnModeSwitchThresholdDefault(int, int, bool) {}
void CSerialProtocol2StreamAnalyzer::OnToolOperatingModeSupported() {}
void CSerialProtocol2StreamAnalyzer::OnVolumeChange(short) {}
void CSerialProtocol2StreamAnalyzer::OnMenuButton() {}
void CSerialProtocol2StreamAnalyzer::OnPowerButton() {}
void CSerialProtocol2StreamAnalyzer::OnUpdateBellagonBatteryStatus(int) {}
void CSerialProtocol2StreamAnalyzer::OnBoardEnableHardwareFilters(bool) {}
void CSerialProtocol2StreamAnalyzer::OnRequestedRawData(int, unsigned char*, int) {}
void CSerialProtocol2StreamAnalyzer::OnCameraPrinciplePoint(unsigned char, float, float) {}
void CSerialProtocol2StreamAnalyzer::OnCameraFocalLength(unsigned char, float) {}
void CSerialProtocol2StreamAnalyzer::OnCameraDistortionCoefficients(unsigned char, float, float, float) {}
void CSerialProtocol2StreamAnalyzer::OnCameraUndistortionCoefficients(unsigned char, float, float, float) {}
void CSerialProtocol2StreamAnalyzer::OnBellagonProjectionMatrix(int, std::vector<std::vector<double>>&) {}
void CSerialProtocol2StreamAnalyzer::OnActivePenButtonDown(int) {}
void CSerialProtocol2StreamAnalyzer::OnActivePenButtonUp(int) {}
void CSerialProtocol2StreamAnalyzer::EndMultiPointContacts() {}
void CSerialProtocol2StreamAnalyzer::OnArbxMultPointerModeChange(bool) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceCapabilityDualTouch(bool) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceCapability25PtCalibration(bool) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceCapabilityAsicCameraImplementation(bool) {}
void CSerialProtocol2StreamAnalyzer::OnDeviceCapabilityProximityImplementation(bool) {}
void CSerialProtocol2StreamAnalyzer::OnPenTrayToolFromZB6(unsigned long, int) {}
void CSerialProtocol2StreamAnalyzer::OnUsbAndVideoMap(unsigned char, unsigned char, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnControlDeviceSuspended(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnProximityControl(unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnVolumeControl(_ZBSDK_VOLUME_DEVICE, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnPenTrayToolButtonFromPellion(unsigned long) {}
void CSerialProtocol2StreamAnalyzer::OnUpdateToolMapForPellion(unsigned long, _TOOL_MODE, const wchar_t*) {}
void CSerialProtocol2StreamAnalyzer::OnToolUpdateFromPellion(unsigned long, unsigned long, int, _TOOL_MODE) {}
void CSerialProtocol2StreamAnalyzer::OnPenEvent(unsigned char, unsigned char, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnClearPellionToolMap(bool) {}

// --- defaults that answer ---

CAtlString CSerialProtocol2StreamAnalyzer::GetFriendlyPortName()
{
    return CAtlString();
}

bool CSerialProtocol2StreamAnalyzer::IsConnectedToPoweredHub()
{
    return false;
}

bool CSerialProtocol2StreamAnalyzer::PreprocessMultiTouchXY(std::vector<CContactPoint>&)
{
    return false;
}

bool CSerialProtocol2StreamAnalyzer::PreprocessXY(unsigned char, long, long)
{
    return false;
}

bool CSerialProtocol2StreamAnalyzer::PreprocessTool(unsigned long)
{
    return false;
}

bool CSerialProtocol2StreamAnalyzer::PreprocessButton(unsigned long)
{
    return false;
}

CAtlString CSerialProtocol2StreamAnalyzer::GetModelString(unsigned char)
{
    return CAtlString();
}

bool CSerialProtocol2StreamAnalyzer::IsTesting()
{
    return false;
}

int CSerialProtocol2StreamAnalyzer::GetBoardNumber()
{
    return 0;
}

bool CSerialProtocol2StreamAnalyzer::GetSuppressHardwareAlignmentCorrection()
{
    return false;
}

BOARD_STATUS CSerialProtocol2StreamAnalyzer::GetBoardStatus()
{
    return BOARD_STATUS_OPEN;
}

int CSerialProtocol2StreamAnalyzer::GetHardwareAlignmentPoints(tagCORRECTINFO**)
{
    return 0;
}

bool CSerialProtocol2StreamAnalyzer::EndMultiPointContact(int, unsigned long)
{
    return false;
}

unsigned long CSerialProtocol2StreamAnalyzer::GetLastSoftwareTool()
{
    return 0;
}

unsigned long CSerialProtocol2StreamAnalyzer::SDKToolToVirtualTool(unsigned short)
{
    return 0;
}

bool CSerialProtocol2StreamAnalyzer::HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE, int, int)
{
    return false;
}

unsigned long CSerialProtocol2StreamAnalyzer::GetLastValidPellionPenTool()
{
    return 0;
}

tagCORRECTINFO* CSerialProtocol2StreamAnalyzer::OnGetCorrectorInfo()
{
    return nullptr;
}
