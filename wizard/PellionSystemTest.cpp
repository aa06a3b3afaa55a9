#include "PellionSystemTest.h"

#include <algorithm>
#include <iterator>

#include "CBoardHelper.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

namespace pellion_system_test {

constexpr int kAllCameras = 1 + 2 + 4 + 8;
constexpr unsigned char kLastCamera = 8;

enum Flag { kNone, kContactSupport, kCalibrate, kPressReset, kClearCameraView, kAsicDependent };

struct MasterCode {
    const char* text;
    Flag flag;
};

const MasterCode kMasterCodes[] = {
    {QT_TRANSLATE_NOOP("PellionSystemTest", "One or more cameras in the system is missing."), kPressReset},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "One or more cameras in the system is locked."), kPressReset},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "Unable to determine camera positions."), kCalibrate},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "Invalid calibration parameters."), kCalibrate},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "Missing pen tray."), kContactSupport},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "Missing termination board at the last connected camera."), kContactSupport},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "One or more cameras is out of sync."), kPressReset},
    {QT_TRANSLATE_NOOP("PellionSystemTest", "Unable to determine the number of cameras in the system."), kPressReset},
};

struct CameraCode {
    const char* pellionText;  // device type 0x37
    const char* zbidText;     // device types 0x39 and 0x3B
    Flag flag;
};

#define PST_T(text) QT_TRANSLATE_NOOP("PellionSystemTest", text)
const CameraCode kCameraCodes[] = {
    {PST_T("Unable to find start row for bezel."), PST_T("Unable to find start row for bezel."), kClearCameraView},
    {PST_T("Unable to find bezel corners based on the LED position of the other cameras."),
     PST_T("Unable to find bezel corners based on the LED position of the other cameras."), kClearCameraView},
    {PST_T("Unable to map bezel."), PST_T("Unable to map bezel."), kClearCameraView},
    {PST_T("Unable to initialize sensor."), PST_T("Unable to initialize sensor."), kContactSupport},
    {PST_T("Unable to initialize SPORT or set SPORT channel.."), PST_T("Unable to initialize SPORT or set SPORT channel."),
     kContactSupport},
    {PST_T("Unable to retrieve valid lens parameters from the camera."),
     PST_T("Unable to retrieve valid lens parameters from the camera."), kPressReset},
    {PST_T("Unable to read from or write to EEPROM."), PST_T("Unable to read from or write to EEPROM."), kPressReset},
    {PST_T("Unable to set potentiometer for camera IR LEDs."), PST_T("Unable to set potentiometer for camera IR LEDs."),
     kAsicDependent},
    {PST_T("Unable to acquire images from the sensor."), PST_T("Unable to acquire images from the sensor."), kPressReset},
    {PST_T("Unable to obtain proper exposure setting because of bad lighting on the camera."),
     PST_T("Unable to obtain proper exposure setting because of bad lighting on the camera."), kClearCameraView},
    {PST_T("Noisy or grainy sensor image."), PST_T("Noisy or grainy sensor image."), kContactSupport},
    {PST_T("No master sync signal."), PST_T("No master sync signal."), kPressReset},
    {PST_T("There was an unexpected internal firmware operation."), PST_T("Internal Firmware Unexpected Operation."),
     kContactSupport},
    {PST_T("The camera lens model was unable to converge."), PST_T("Lens Model Failed to Converge."), kContactSupport},
    {PST_T("The frame lighting is poor."), PST_T("Bezel Lighting is poor."), kClearCameraView},
    {PST_T("The camera is attempting to restore parameters."), PST_T("Camera Attempting to Restore Parameters."),
     kClearCameraView},
};
const char kAsicFilmType[] =
    PST_T("The programmed camera film type is different from the other cameras in the system.");
constexpr unsigned short kAsicCode = 7;
#undef PST_T

bool IsMasterType(unsigned char type)
{
    return type == 0x60 || type == 0x63 || type == 0x64 || type == 0x6B;
}

bool IsCameraType(unsigned char type)
{
    return type == 0x37 || type == 0x39 || type == 0x3B;
}

}  // namespace pellion_system_test

PellionSystemTest::PellionSystemTest(CBoardHelper* helper, QWidget* parent) : SystemTestPage(helper, parent, "PellionSystemTest")
{
    ClearFlags();
}

void PellionSystemTest::ClearFlags()
{
    m_bContactSupport = false;
    m_bCalibrate = false;
    m_bPressReset = false;
    m_bClearCameraView = false;
    m_bMasterAnswered = false;
    m_nCamerasAnswered = 0;
}

int PellionSystemTest::nextId() const
{
    return m_bCalibrate ? 17 : 7;
}

void PellionSystemTest::ExecutePage()
{
    RegisterPage();
    m_bAsicCameras = false;
    const int board = SelectedBoard();
    switch (m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(board)) {
    case 153:
    case 156:
        setTitle(tr("ZENTA Board 520 Series Interactive Whiteboard"));
        m_pBoardHelper->m_pSDKAdvanced->ZBSDKGetBoardCapabilities(board, static_cast<ZBSDK_BOARD_CAPABILITIES>(2));
        break;
    case 157:
    case 165:
    case 168:
        setTitle(tr("ZENTA Board 4200 Series Interactive Display"));
        break;
    default:
        break;
    }
    ResetPage();
}

bool PellionSystemTest::DeviceType(unsigned char& type) const
{
    switch (m_pBoardHelper->m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(SelectedBoard())) {
    case 153:
    case 156: type = 0x60; return true;
    case 157: type = 0x63; return true;
    case 165: type = 0x64; return true;
    case 168: type = 0x6B; return true;
    default: return false;
    }
}

void PellionSystemTest::OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    if (static_cast<int>(capability) == 2 && board == SelectedBoard())
        m_bAsicCameras = value == 1;
}

void PellionSystemTest::OnCheckErrors(QByteArray byteArr, int nLen)
{
    using namespace pellion_system_test;
    const int length = std::min(nLen, static_cast<int>(byteArr.size()));
    if (length < 2)
        return;
    const unsigned char type = static_cast<unsigned char>(byteArr[0]);
    const unsigned char id = static_cast<unsigned char>(byteArr[1]);
    if (IsMasterType(type))
        m_bMasterAnswered = true;
    else if (IsCameraType(type))
        m_nCamerasAnswered += id;
    else
        return;
    for (int at = 2; at < length; at += 2) {
        const unsigned short code = static_cast<unsigned char>(byteArr[at]);
        const QString text = (type == 0x37 || type == 0x60) ? GetPellionErrorString(code, type, id)
                                                            : GetZBIDErrorString(code, type, id);
        SetSolutionFlag(code, type, id);
        Append(tr("Error ID: 0x%1  Location: %2").arg(QString::number(code, 16), ConvertDeviceIdToName(id)));
        Append(tr("Error description: %1 \n").arg(text));
    }
    if (IsCameraType(type) && id == kLastCamera)
        RunErrorsTestDone();
}

void PellionSystemTest::OnRunErrorsTimer()
{
    if (!m_bMasterAnswered || m_nCamerasAnswered != pellion_system_test::kAllCameras)
        Append(tr("<b>Master or one of the cameras isn't responding.</b>"));
    m_bPressReset = true;
    RunErrorsTestDone();
}

void PellionSystemTest::RunErrorsTestDone()
{
    QString verdict;
    if (m_bCalibrate)
        verdict = tr("<b>Solution: Press Next to go to the calibration page.</b>");
    else if (m_bClearCameraView)
        verdict = tr("<b>Solution: Remove any objects that can block the camera views, such as adhesive notes or "
                     "decorations, and then press Reset.</b>");
    else if (m_bPressReset)
        verdict = tr("<b>Solution: Press Reset.</b>");
    else if (m_bContactSupport)
        verdict = tr("<b>Solution: Contact technical support and provide the error information above.</b>");
    EndQuery(verdict);
}

QString PellionSystemTest::GetPellionErrorString(unsigned short code, unsigned char deviceType,
                                                 unsigned char deviceId) const
{
    using namespace pellion_system_test;
    (void)deviceId;
    if (deviceType == 0x60)
        return code < std::size(kMasterCodes) ? tr(kMasterCodes[code].text) : QString();
    if (deviceType != 0x37 || code >= std::size(kCameraCodes))
        return QString();
    if (code == kAsicCode && m_bAsicCameras)
        return tr(kAsicFilmType);
    return tr(kCameraCodes[code].pellionText);
}

QString PellionSystemTest::GetZBIDErrorString(unsigned short code, unsigned char deviceType,
                                              unsigned char deviceId) const
{
    using namespace pellion_system_test;
    (void)deviceId;
    if (deviceType == 0x63 || deviceType == 0x64 || deviceType == 0x6B)
        return code < std::size(kMasterCodes) ? tr(kMasterCodes[code].text) : QString();
    if ((deviceType != 0x39 && deviceType != 0x3B) || code >= std::size(kCameraCodes))
        return QString();
    return tr(kCameraCodes[code].zbidText);
}

QString PellionSystemTest::ConvertDeviceIdToName(unsigned char id)
{
    switch (id) {
    case 0: return tr("Master");
    case 1: return tr("Camera 0");
    case 2: return tr("Camera 1");
    case 4: return tr("Camera 2");
    case 8: return tr("Camera 3");
    default: return QString();
    }
}

void PellionSystemTest::SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId)
{
    using namespace pellion_system_test;
    (void)deviceId;
    Flag flag = kNone;
    if (IsMasterType(deviceType) && code < std::size(kMasterCodes))
        flag = kMasterCodes[code].flag;
    else if (IsCameraType(deviceType) && code < std::size(kCameraCodes))
        flag = kCameraCodes[code].flag;
    if (flag == kAsicDependent)
        flag = m_bAsicCameras ? kContactSupport : kPressReset;
    switch (flag) {
    case kContactSupport: m_bContactSupport = true; break;
    case kCalibrate: m_bCalibrate = true; break;
    case kPressReset: m_bPressReset = true; break;
    case kClearCameraView: m_bClearCameraView = true; break;
    default: break;
    }
}
