// The camera bar (controller model 139): its commands, the decoding of its answers, per-camera
// identity and sensor data, the EPROM's serial and calibration areas, the camera image transfer,
// tracker mode and the two camera enumeration procedures. State is guarded by the decode lock.

#include <algorithm>
#include <cstring>

#include "CZENTABoardStreamAnalyzer.h"

namespace {

const uint64_t kAutoExposeAnswerMs = 5000;
const uint64_t kResetCommAnswerMs = 2000;
const uint64_t kAliveAnswerMs = 5000;
const uint64_t kEpromAnswerMs = 4000;
const uint64_t kStartRowAnswerMs = 4000;
const uint64_t kFirstViewAnswerMs = 5000;
const uint64_t kRowAnswerMs = 2000;
const unsigned kCameraCompareCode = 0x1;
const unsigned kCompareCodeD1D2 = 0x7;
const unsigned kCompareCodeAndD2 = 0x5;
const unsigned kCameraCompareAll = 0xF;
const unsigned char kBarAllCameras = 4;
const unsigned char kBarController = 8;
const int kPixelBufferBytes = 54432;
const int kPixelLimit = 54430;
// The enumeration's state while its cameras settle, and for how long they do.
const int kEnumerationSettles = 11;
const int kEnumerationSettleMs = 500;

// Firmware versions are kept per kind in the order 2, 0, 3; -1 for a kind not kept.
int KindIndex(unsigned char kind)
{
    switch (kind) {
    case 2: return 0;
    case 0: return 1;
    case 3: return 2;
    default: return -1;
    }
}

unsigned char Byte(unsigned char value)
{
    return value == 0xFF ? 0 : value;
}

} // namespace

// --- identity ---

void CZENTABoardStreamAnalyzer::OnArbxFirmwareVersion(unsigned char target, unsigned char kind, int major, int minor)
{
    const int k = KindIndex(kind);
    if (!IsValidArbxTarget(target) || k < 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_FirmwareVersions[TargetSlot(target)][k][0] = major;
    m_FirmwareVersions[TargetSlot(target)][k][1] = minor;
}

void CZENTABoardStreamAnalyzer::GetArbxFirmwareVersion(unsigned char target, unsigned char kind, int& major,
                                                       int& minor) const
{
    major = 0;
    minor = 0;
    const int k = KindIndex(kind);
    if (!(IsValidArbxCamera(target) || target == 8) || k < 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    major = m_FirmwareVersions[TargetSlot(target)][k][0];
    minor = m_FirmwareVersions[TargetSlot(target)][k][1];
}

void CZENTABoardStreamAnalyzer::GetKavioCameraFirmwareVersion(int& major, int& minor) const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    major = 0;
    minor = 0;
    for (int cam = 0; cam < 4; ++cam) {
        const int* kind2 = m_FirmwareVersions[cam][KindIndex(2)];
        const int* kind0 = m_FirmwareVersions[cam][KindIndex(0)];
        if (kind2[0] != 0 || kind2[1] != 0) {
            major = std::max(major, kind2[0]);
            minor = std::max(minor, kind2[1]);
        }
        major = std::max(major, kind0[0]);
        minor = std::max(minor, kind0[1]);
    }
}

int CZENTABoardStreamAnalyzer::CameraFirmwareMajor() const
{
    int major = 0;
    int minor = 0;
    GetKavioCameraFirmwareVersion(major, minor);
    return major;
}

void CZENTABoardStreamAnalyzer::ClearKavioFirmwareVersions()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    std::memset(m_FirmwareVersions, 0, sizeof(m_FirmwareVersions));
}

void CZENTABoardStreamAnalyzer::ClearKavioSensorSettings(unsigned char cam)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    for (int c = 0; c < 4; ++c) {
        if (cam >= kBarAllCameras || c == cam)
            m_Sensors[c] = SensorSettings();
    }
}

int CZENTABoardStreamAnalyzer::GetNumberOfAliveCameras()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return int(std::count_if(m_Sensors, m_Sensors + 4, [](const SensorSettings& s) { return s.valid; }));
}

int CZENTABoardStreamAnalyzer::GetNumberOfAliveCamerasSysTypeID()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_nAliveCount;
}

int CZENTABoardStreamAnalyzer::GetSystemTypeID()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_nCameraCount;
}

double CZENTABoardStreamAnalyzer::GetArbxCalibrationValue(unsigned char cam, int index) const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return IsValidArbxCamera(cam) && index >= 0 && index < 10 ? m_CalibValues[cam][index] : 0.0;
}

float CZENTABoardStreamAnalyzer::GetArbxAspectRatio() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_fAspectRatio;
}

// --- commands ---

void CZENTABoardStreamAnalyzer::SendSetArbxDeviceReset(unsigned char target)
{
    if (IsValidArbxTarget(target))
        FrameAndSendData(0xB0, target, CameraFirmwareMajor() > 1 ? 0xFF : 0x00, 0);
}

void CZENTABoardStreamAnalyzer::SendSetArbxBkgrndUpdate(unsigned char t, unsigned char v)
{
    if (IsValidArbxTarget(t))
        FrameAndSendData(0xB0, t, 0x01, v);
}

void CZENTABoardStreamAnalyzer::SendSetArbxImageProc(unsigned char cam, bool on)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xB0, cam, 0x03, on);
}

void CZENTABoardStreamAnalyzer::SendSetArbxAutoExposureOnOff(unsigned char cam, bool on)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xB0, cam, 0x04, on);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxCameraSettings(unsigned char cam)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    ClearKavioSensorSettings(cam);
    FrameAndSendData(0xB0, cam, 0x05, 0);
}

void CZENTABoardStreamAnalyzer::SendSetArbxAutoExposeCamera(unsigned char cam)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    PauseStatusChecker();
    AddResponseToWaitList(MakeWaitResponse(0xB0, 0, 0x06, 0, kCompareCodeAndD2, NowMs(), kAutoExposeAnswerMs));
    FrameAndSendData(0xB0, cam, 0x06, 0);
}

void CZENTABoardStreamAnalyzer::SendSetArbxForceBoot(unsigned char t)
{
    if (IsValidArbxTarget(t))
        FrameAndSendData(0xB0, t, 0x0E, 0);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxFirmwareVersion(unsigned char target, unsigned char kind)
{
    if (!IsValidArbxTarget(target))
        return;
    const unsigned char selector = static_cast<unsigned char>(kind << 6);
    FrameAndSendData(0xB0, target, 0x0F, selector);
    FrameAndSendData(0xB0, target, 0x10, selector);
}

void CZENTABoardStreamAnalyzer::SendSetArbx3CameraSupportMode(bool on)
{
    if (CameraFirmwareMajor() > 1)
        FrameAndSendData(0xB0, kBarController, 0x13, on);
}

void CZENTABoardStreamAnalyzer::SendQueryKavio3CameraSupportMode()
{
    if (CameraFirmwareMajor() > 1)
        FrameAndSendData(0xB0, kBarController, 0x16, 0);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxSystemTypeID(unsigned char target)
{
    FrameAndSendData(0xB0, target, 0x18, 0);
}

void CZENTABoardStreamAnalyzer::SetSystemTypeID(unsigned char n)
{
    if (n < 2 || n > 4)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        m_nCameraCount = n;
    }
    FrameAndSendData(0xB0, 0x14, 0x18, n);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxSystemTypeIDAllCamsTimeOut()
{
    unsigned char first = 0;
    unsigned char last = 3;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (m_nCameraCount == 3)
            last = 2;
        else if (m_nCameraCount == 2)
            first = 1, last = 2;
    }
    const uint64_t now = NowMs();
    for (unsigned char cam = first; cam <= last; ++cam)
        AddResponseToWaitList(MakeWaitResponse(0xB0, cam, 0x18, 0, kCompareCodeD1D2, now, kAliveAnswerMs));
    FrameAndSendData(0xB0, kBarAllCameras, 0x18, 0);
}

void CZENTABoardStreamAnalyzer::CheckNumberOfAliveCameras()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        m_bAliveCheck = true;
        m_nAliveCount = 0;
    }
    SendQueryArbxSystemTypeIDAllCamsTimeOut();
}

void CZENTABoardStreamAnalyzer::SendSetArbxResetComm()
{
    AddResponseToWaitList(MakeWaitResponse(0xB0, 0x08, 0x99, 0x00, kCameraCompareAll, NowMs(), kResetCommAnswerMs));
    FrameAndSendData(0xB0, 0x08, 0x99, 0x00);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxStatusReport(unsigned char n)
{
    if (n <= 8)
        FrameAndSendData(0xB1, n, 0, 0);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxFullReport(unsigned char n, unsigned char v)
{
    if (n <= 8)
        FrameAndSendData(0xB1, n, 0xFF, v);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxTestSensor(unsigned char cam)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xB8, cam, 0, 0);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxCalcChecksum(unsigned char t)
{
    if (!IsValidArbxTarget(t))
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (t == kBarAllCameras)
            std::fill(m_ChecksumToggle, m_ChecksumToggle + 4, true);
        else
            m_ChecksumToggle[TargetSlot(t)] = true;
    }
    FrameAndSendData(0xB8, t, 0x02, 0x02);
}

void CZENTABoardStreamAnalyzer::SendSetArbxRowDelay(unsigned char cam, unsigned short v)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xC4, cam, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v));
}

void CZENTABoardStreamAnalyzer::SendSetArbxFrameDelay(unsigned char cam, unsigned short v)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xC5, cam, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v));
}

void CZENTABoardStreamAnalyzer::SendSetArbxIntegration(unsigned char cam, unsigned short v)
{
    if (IsValidArbxCameraIncludingAllCameras(cam))
        FrameAndSendData(0xCD, cam, static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v));
}

void CZENTABoardStreamAnalyzer::SendSetArbxStartRow(unsigned char cam, unsigned short column, unsigned char row)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    PauseStatusChecker();
    AddResponseToWaitList(MakeWaitResponse(0xC6, 0, 0, 0, kCameraCompareCode, NowMs(), kStartRowAnswerMs));
    FrameAndSendData(0xC6, cam, static_cast<unsigned char>((row << 2) | ((column >> 8) & 3)),
                     static_cast<unsigned char>(column));
}

void CZENTABoardStreamAnalyzer::SendSetArbxMultiPointerMode(bool on)
{
    FrameAndSendData(0xD0, kBarController, 0x00, on);
    OnArbxMultPointerModeChange(on);
}

// --- EPROM ---

void CZENTABoardStreamAnalyzer::SendQueryArbxSerialNumber(unsigned char target)
{
    if (!IsValidArbxTarget(target))
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (m_bEpromPending)
            return;
        m_bEpromPending = true;
        m_nEpromKind = 2;
    }
    AddResponseToWaitList(MakeWaitResponse(0xBE, 0, 0x7F, 0, kCompareCodeAndD2, NowMs(), kEpromAnswerMs));
    if (target != kBarAllCameras) {
        FrameAndSendData(0xBE, target, 0x03, 0x02);
        return;
    }
    for (unsigned char camera = 0; camera < 4; ++camera)
        FrameAndSendData(0xBE, camera, 0x03, 0x02);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxCalibData(unsigned char cam)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    if (CameraFirmwareMajor() <= 1) {
        AddResponseToWaitList(MakeWaitResponse(0xC8, cam, 0xFF, 0, kCameraCompareCode, NowMs(), kEpromAnswerMs));
        FrameAndSendData(0xC8, cam, 0xFF, 0);
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (m_bEpromPending)
            return;
        m_bEpromPending = true;
        m_nEpromKind = 0;
    }
    AddResponseToWaitList(MakeWaitResponse(0xBE, 0, 0x7F, 0, kCompareCodeAndD2, NowMs(), kEpromAnswerMs));
    FrameAndSendData(0xBE, cam, 0x03, 0x00);
}

void CZENTABoardStreamAnalyzer::SendEpromWrite(unsigned char t, unsigned char kind, const unsigned char* bytes,
                                               int count)
{
    FrameAndSendData(0xBE, t | 0x20, 0x03, kind);
    for (int address = 0; address < count; ++address)
        FrameAndSendData(0xBE, t | 0x10, static_cast<unsigned char>(address), bytes[address]);
    FrameAndSendData(0xBE, t | 0x30, 0x03, kind);
}

int CZENTABoardStreamAnalyzer::SendSetArbxSerialNumberA(unsigned char t, const char* text)
{
    if (!IsValidArbxTarget(t) || !text)
        return -1;
    const size_t length = strnlen(text, 30);
    unsigned char area[31];
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        const char* second = m_SecondText[TargetSlot(t)];
        const size_t secondLength = strnlen(second, kSerialBytes);
        if (length > 29 || secondLength > 29 || length + secondLength > 30)
            return -1;
        std::fill(area, area + sizeof(area), 0);
        std::memcpy(area, text, length);
        std::memcpy(area + length + 1, second, secondLength);
    }
    for (unsigned char& byte : area)
        byte = byte == 0 ? 0xFF : byte;
    SendEpromWrite(t, 0x02, area, sizeof(area));
    return 0;
}

void CZENTABoardStreamAnalyzer::SendSetArbxCalibData(unsigned char cam)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    FrameAndSendData(0xBE, cam == kBarAllCameras ? 0x20 : (cam | 0x20), 0x03, 0x00);
    for (unsigned char c = 0; c < 4; ++c) {
        if (cam != kBarAllCameras && c != cam)
            continue;
        short words[9];
        bool changed = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_csDecode);
            const double* v = m_CalibValues[c];
            const double values[9] = {v[0] * 4, v[1], v[2], v[3] * 16384, v[4] * 16384,
                                      v[5] * 16384, v[6] * 16384, v[7] * 16384, v[8] * 16384};
            for (int i = 0; i < 9; ++i) {
                words[i] = static_cast<short>(values[i]);
                changed = changed || words[i] != m_CalibWords[c][i];
            }
        }
        if (!changed)
            continue;
        for (int i = 0; i < 9; ++i) {
            const unsigned short word = static_cast<unsigned short>(words[i]);
            FrameAndSendData(0xBE, c | 0x10, static_cast<unsigned char>(2 * i), static_cast<unsigned char>(word >> 8));
            FrameAndSendData(0xBE, c | 0x10, static_cast<unsigned char>(2 * i + 1), static_cast<unsigned char>(word));
        }
        FrameAndSendData(0xBE, c | 0x30, 0x03, 0x00);
    }
}

void CZENTABoardStreamAnalyzer::DecodeArbxEprom(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const unsigned char target = d1 & 0x0F;
    const unsigned char operation = d1 >> 4;
    if (operation >= 1 && operation <= 3)
        ContinueCameraEnumeration(false, 0xBE, operation, target);
    if (!m_bEpromPending)
        return;
    if (m_nEpromKind == 2) {
        if (d2 == 127) {
            m_bEpromPending = false;
        } else if (d2 <= 30 && IsValidArbxTarget(target)) {
            m_SerialArea[TargetSlot(target)][d2] = static_cast<char>(Byte(d3));
            if (d2 == 30)
                CompleteSerialArea(target);
        }
        return;
    }
    if (!IsValidArbxCamera(target))
        return;
    if (d2 == 127) {
        m_bEpromPending = false;
        OnArbxCalibration(reinterpret_cast<unsigned char*>(m_CalibWords), sizeof(m_CalibWords));
        return;
    }
    const int word = d2 >> 1;
    if (word > 15)
        return;
    unsigned short value = static_cast<unsigned short>(m_CalibWords[target][word]);
    value = (d2 & 1) ? static_cast<unsigned short>(value | d3) : static_cast<unsigned short>(d3 << 8);
    m_CalibWords[target][word] = static_cast<short>(value);
    if (word == 14) {
        DecodeArbxCalibrationRecord(target);
        if (d2 == 29 && m_bTrackerMode)
            ReportAspectAndDeltaAngles();
    }
}

void CZENTABoardStreamAnalyzer::DecodeArbxCalibWord(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const int word = d1 >> 4;
    const unsigned char cam = d1 & 0x0F;
    if (!IsValidArbxCamera(cam))
        return;
    m_CalibWords[cam][word] = static_cast<short>((d2 << 8) | d3);
    if (word == 14) {
        DecodeArbxCalibrationRecord(cam);
        if (m_bTrackerMode)
            ReportAspectAndDeltaAngles();
    } else if (word == 15) {
        OnArbxCalibration(reinterpret_cast<unsigned char*>(m_CalibWords), sizeof(m_CalibWords));
    }
}

void CZENTABoardStreamAnalyzer::DecodeArbxCalibrationRecord(int cam)
{
    const short* w = m_CalibWords[cam];
    double* v = m_CalibValues[cam];
    v[0] = w[0] / 4.0;
    v[1] = w[1];
    v[2] = w[2];
    for (int i = 3; i <= 8; ++i)
        v[i] = w[i] / 16384.0;
    const bool wideFormat = static_cast<unsigned short>(w[14]) == kWideFormatMark;
    m_AspectFormat[cam] = wideFormat ? 1 : 0;
    m_fAspectRatio = float(static_cast<unsigned short>(w[11]) / (wideFormat ? 8192.0 : 16384.0));
    v[9] = w[13] / 16384.0; // the camera's delta angle
    ServiceLogTraceNormal(L"Final calibration data for camera %d, aspect ratio = %f, delta angle = %f", cam,
                          double(m_fAspectRatio), v[9]);
}

void CZENTABoardStreamAnalyzer::ReportAspectAndDeltaAngles()
{
    OnArbxAspectRatioAndDeltaAngles(m_fAspectRatio, m_CalibValues[0][9], m_CalibValues[1][9], m_CalibValues[2][9],
                                    m_CalibValues[3][9]);
}

// --- serial areas ---

void CZENTABoardStreamAnalyzer::DecodeArbxSerialBytes(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const unsigned char target = d1 & 0x0F;
    if (!IsValidArbxTarget(target))
        return;
    const int index = (d1 & 0xF0) >> 3;
    char* area = m_SerialArea[TargetSlot(target)];
    area[index] = static_cast<char>(Byte(d2));
    area[index + 1] = static_cast<char>(Byte(d3));
    if (index >= 30)
        CompleteSerialArea(target);
}

void CZENTABoardStreamAnalyzer::CompleteSerialArea(unsigned char target)
{
    const int slot = TargetSlot(target);
    char* area = m_SerialArea[slot];
    area[30] = 0;
    const size_t first = strnlen(area, 30);
    std::memset(m_SerialText[slot], 0, kSerialBytes);
    std::memset(m_SecondText[slot], 0, kSerialBytes);
    std::memcpy(m_SerialText[slot], area, first);
    if (first < 30)
        std::memcpy(m_SecondText[slot], area + first + 1, strnlen(area + first + 1, 30 - first - 1));
    OnArbxGetSerialNumberA(target, m_SecondText[slot], m_SerialText[slot]);
}

// --- self-test checksums and system type ---

void CZENTABoardStreamAnalyzer::DecodeArbxChecksum(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const unsigned char target = d1 & 0x0F;
    if (d2 != 2 || !IsValidArbxTarget(target))
        return;
    const int slot = TargetSlot(target);
    const bool high = (d1 >> 4) == 1;
    const bool first = m_ChecksumToggle[slot];
    unsigned long& checksum = m_Checksums[first ? 0 : 1][slot];
    if (high) {
        checksum = static_cast<unsigned long>(d3) << 8;
        return;
    }
    checksum |= d3;
    m_ChecksumToggle[slot] = !first;
    if (first) {
        FrameAndSendData(0xB8, target, 0x02, 0x01);
        OnArbxChecksum(target, 2, checksum);
    } else {
        OnArbxChecksum(target, 0, checksum);
    }
}

void CZENTABoardStreamAnalyzer::DecodeArbxSystemType(unsigned char d1, unsigned char d3)
{
    const unsigned char target = d1 & 0x0F;
    if (target == kBarController) {
        m_nCameraCount = d3;
    } else if (IsValidArbxCamera(target) && m_bAliveCheck) {
        ++m_nAliveCount;
        if (m_nAliveCount == m_nCameraCount)
            OnArbxFlashAllCamsAlive(true);
    }
    OnArbxSystemTypeID(d1, d3);
}

// --- answers ---

void CZENTABoardStreamAnalyzer::DecodeArbxMessage(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    const unsigned char target = d1 & 0x0F;
    const unsigned char camera = d1 & 0x03;
    switch (c) {
    case 0xB0:
        switch (d2) {
        case 0x00:
            OnKavioResetCommand(target, d2, d3, 0);
            DecodeFlashWizardResetDevice(d1, d2, d3);
            ContinueCameraEnumeration(false, c, d2, target);
            if (!m_bWizardActive)
                OnArbxResetDevice(d1, d2, d3);
            break;
        case 0x06:
            if (!IsArbxFlashing()) {
                ResumeStatusChecker();
                OnArbxAutoExposureComplete();
            }
            break;
        case 0x08:
        case 0x1A: ContinueCameraEnumeration(false, c, d2, target); break;
        case 0x0F:
            OnArbxFirmwareVersion(target, d3 >> 6, d1 >> 4, d3 & 0x3F);
            if (m_bLaunched && !m_bPlanComplete && !m_bPlannerDescriptionMissing && !m_bPlannerCamerasMissing)
                OnArbxCheckForFwUpgrade_Ver2(target, d3 >> 6, d1 >> 4, d3 & 0x3F);
            break;
        case 0x10: OnArbxBuildVersion(target, d3 >> 6, d1 >> 4, d3 & 0x3F); break;
        case 0x11: OnArbxMinSWVersion(d1 >> 4, d3 & 0x0F, CameraFirmwareMajor() > 2 ? d3 >> 4 : 0); break;
        case 0x16: OnArbx3CameraSupportMode(d3 != 0); break;
        case 0x18: DecodeArbxSystemType(d1, d3); break;
        case 0x99:
            OnArbxResetComm();
            FlashWizardResetCOMM();
            QBarFlashWizardResetCOMM();
            if (!(m_bWizardActive && m_bAppMode))
                SendQueryArbxFirstCameraView();
            break;
        case 0xFF:
            DecodeFlashWizardResetDevice(d1, d2, d3);
            OnKavioResetCommand(target, d2, d3, 0);
            if (m_bWizardActive)
                FlashNextDevice_Ver2(d3);
            else
                OnArbxResetDevice(d1, d2, d3);
            ContinueCameraEnumeration(false, c, d2, target);
            break;
        default: break;
        }
        break;
    case 0xB1: OnArbxError(d1, d2, d3); break;
    case 0xB3:
        if (!DecodeQBarFlashWizard(d1, d2, d3))
            DecodeArbxFlash_Ver1(d1, d2, d3);
        break;
    case 0xBF: DecodeArbxFlash_Ver2(d1, d2, d3); break;
    case 0xB2:
        if (!m_bOrientationFinished)
            DecodeArbxRawData(d1, d2, d3);
        else if (m_bTrackerMode)
            OnArbxTracker(d1, d2, d3);
        else
            SendSetArbxRawMode(false);
        break;
    case 0xB6:
        m_nRawWidth = ((d1 & 0xF0) << 4) | d2;
        m_nRawHeight = ((d1 & 0x0F) << 8) | d3;
        if (m_bTrackerMode)
            OnArbxRawWidthHeight(m_nRawWidth, m_nRawHeight, 0);
        break;
    case 0xB8: DecodeArbxChecksum(d1, d2, d3); break;
    case 0xBB: DecodeArbxSerialBytes(d1, d2, d3); break;
    case 0xBE: DecodeArbxEprom(d1, d2, d3); break;
    case 0xC0: DecodeArbxPxlRequest(d1, d2, d3); break;
    case 0xC1: DecodeArbxPixels(d1, d2, d3); break;
    case 0xC2: OnArbxLEDCoord(d1, d2, d3); break;
    case 0xC4:
    case 0xC5:
    case 0xCD: {
        const unsigned short value = static_cast<unsigned short>((d2 << 8) | d3);
        SensorSettings& sensor = m_Sensors[camera];
        sensor.valid = true;
        if (c == 0xC4) {
            sensor.rowDelay = value;
            OnArbxRowDelay(camera, value);
        } else if (c == 0xC5) {
            sensor.frameDelay = value;
            OnArbxFrameDelay(camera, value);
        } else {
            sensor.integration = value;
            OnArbxIntegration(camera, value);
        }
        break;
    }
    case 0xC6: {
        ResumeStatusChecker();
        SensorSettings& sensor = m_Sensors[camera];
        sensor.startColumn = static_cast<unsigned short>(((d2 & 3) << 8) | d3);
        sensor.startRow = (d2 >> 2) & 0x0F;
        sensor.valid = true;
        OnArbxStartColRow(camera, sensor.startColumn, sensor.startRow);
        break;
    }
    case 0xC7:
        m_Sensors[camera].gain[0] = d2;
        m_Sensors[camera].gain[1] = d3;
        m_Sensors[camera].valid = true;
        OnArbxAtoDGain(camera, d2, d3);
        break;
    case 0xC8: DecodeArbxCalibWord(d1, d2, d3); break;
    case 0xCC: ContinueCameraEnumeration(false, c, d2, target); break;
    case 0xE1:
    case 0xE2:
    case 0xE3:
    case 0xE4:
        m_nRawWidth = ((d3 & 0x0F) << 8) | d1;
        m_nRawHeight = ((d3 & 0xF0) << 4) | d2;
        if (m_bTrackerMode)
            OnArbxRawWidthHeight(m_nRawWidth, m_nRawHeight, static_cast<unsigned short>(c - 0xE1));
        break;
    default: break;
    }
}

// --- camera image transfer ---

void CZENTABoardStreamAnalyzer::SendQueryArbxView(unsigned char cam)
{
    if (!IsValidArbxCameraIncludingAllCameras(cam))
        return;
    OnBeginViewPixelRequest();
    bool started = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        unsigned char view = cam == kBarAllCameras ? 0 : cam;
        if (m_nCameraCount < 3 && view == 0)
            view = 1;
        m_nViewCamera = view;
        m_nViewRow = 0;
        m_nRequestedCamera = cam;
        if (!m_bViewActive) {
            m_PixelBuffer.assign(kPixelBufferBytes, 0);
            m_nPixelRetries = 0;
            m_nPixelCount = 0;
            m_bViewActive = true;
            started = true;
        }
    }
    if (!started) {
        SendQueryArbxFirstCameraView();
        return;
    }
    PauseStatusChecker();
    FrameAndSendData(0xC0, 0x04, 0x00, 0x01);
    SendSetBaudRateCmd(7);
}

void CZENTABoardStreamAnalyzer::SendQueryArbxFirstCameraView()
{
    unsigned char view = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        if (!m_bViewActive || !IsCameraController())
            return;
        view = m_nViewCamera;
    }
    AddResponseToWaitList(MakeWaitResponse(0xC0, 0, 0, 0, kCameraCompareCode, NowMs(), kFirstViewAnswerMs));
    FrameAndSendData(0xC0, view, 0x01, 0);
}

void CZENTABoardStreamAnalyzer::StopViewTransfer()
{
    FrameAndSendData(0xC0, 0x04, 0, 0);
    SendSetBaudRateCmd(4);
}

void CZENTABoardStreamAnalyzer::DecodeArbxPxlRequest(unsigned char camera, unsigned char status, unsigned char)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (!IsValidArbxCamera(camera))
        return;
    if (!m_bViewActive || m_PixelBuffer.empty()) {
        StopViewTransfer();
        return;
    }
    if (status == 3)
        return;
    const unsigned char previousRow = m_nViewRow;
    if (m_nPixelRetries > 2) {
        m_nPixelRetries = 0;
        m_nViewRow = 60;
    }
    if (m_nPixelRetries == 0)
        m_nViewRow = m_nViewRow > 58 ? 0 : m_nViewRow + 1;
    else if (m_nViewRow == 0)
        m_nViewRow = 1;
    unsigned char* row = m_PixelBuffer.data() + m_nViewCamera * kViewCameraBytes + previousRow * kViewRowBytes;
    OnArbxPxlRequest(row, kViewRowBytes, m_nViewCamera, false);
    const unsigned char last =
        m_nRequestedCamera == kBarAllCameras ? (m_nCameraCount < 4 ? 2 : 3) : m_nRequestedCamera;
    m_nPixelCount = 0;
    if (m_nViewCamera != last) {
        AddResponseToWaitList(MakeWaitResponse(0xC0, 0, 0, 0, kCameraCompareCode, NowMs(), kRowAnswerMs));
        if (m_nViewRow == 0)
            m_nViewCamera = m_nViewCamera == 0 ? 1 : (m_nViewCamera == 1 ? 2 : 3);
        FrameAndSendData(0xC0, m_nViewCamera, 0x01, m_nViewRow);
    } else if (m_nViewRow != 0) {
        AddResponseToWaitList(MakeWaitResponse(0xC0, 0, 0, 0, kCameraCompareCode, NowMs(), kRowAnswerMs));
        FrameAndSendData(0xC0, m_nViewCamera, 0x01, m_nViewRow);
    } else {
        OnArbxPxlRequest(row, kViewRowBytes, m_nViewCamera, true);
    }
}

void CZENTABoardStreamAnalyzer::DecodeArbxPixels(unsigned char d1, unsigned char d2, unsigned char d3)
{
    m_nPixelRetries = 0;
    const int at = m_nViewCamera * kViewCameraBytes + m_nViewRow * kViewRowBytes + m_nPixelCount;
    if (m_PixelBuffer.empty() || !m_bViewActive || at >= kPixelLimit) {
        StopViewTransfer();
        return;
    }
    m_PixelBuffer[at] = d1;
    m_PixelBuffer[at + 1] = d2;
    m_PixelBuffer[at + 2] = d3;
    m_nPixelCount += 3;
}

void CZENTABoardStreamAnalyzer::SendSetArbxViewDone()
{
    OnEndViewPixelRequest();
    ResumeStatusChecker();
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        m_bViewActive = false;
    }
    StopViewTransfer();
    FrameAndSendData(0xC0, 0x04, 0, 0);
}

// --- tracker mode ---

void CZENTABoardStreamAnalyzer::StartTrackerMode()
{
    OnBeginTrackerMode();
    SendSetArbxRawMode(true);
    SendSetBaudRateCmd(7);
    SendQueryArbxCalibData(kBarAllCameras);
    PauseStatusChecker();
    SetArbxTrackerMode(true);
}

void CZENTABoardStreamAnalyzer::StopTrackerMode()
{
    OnEndTrackerMode();
    SetArbxTrackerMode(false);
    SendSetArbxRawMode(false);
    SendSetBaudRateCmd(4);
    ResumeStatusChecker();
}

void CZENTABoardStreamAnalyzer::SetArbxTrackerMode(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_bTrackerMode = on;
}

// --- camera enumeration ---

void CZENTABoardStreamAnalyzer::BeginCameraEnumeration(int version)
{
    if (!IsCameraController())
        return;
    OnBeginCameraEnumeration();
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    m_nEnumVersion = version >= 1 ? version : m_FirmwareVersions[TargetSlot(kBarController)][KindIndex(2)][0];
    m_nEnumState = 0;
    m_nEnumAnswers = 0;
    m_nEnumTicks = 0;
    ContinueCameraEnumeration(false, 0, 0, 0);
}

bool CZENTABoardStreamAnalyzer::IsCameraEnumerationRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_nEnumState != -1;
}

void CZENTABoardStreamAnalyzer::ContinueCameraEnumeration(bool tick, unsigned char c, unsigned char sub,
                                                          unsigned char camera)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    if (m_nEnumState == -1)
        return;
    if (m_nEnumState == 0)
        m_nEnumState = m_nEnumVersion < 3 ? 2 : 1;
    if (m_nEnumVersion < 3)
        EnumerationStepV1(tick, c, sub, camera);
    else
        EnumerationStepV2(tick, c, sub, camera);
}

namespace {

bool IsReset(unsigned char c, unsigned char sub)
{
    return c == 0xB0 && (sub == 0x00 || sub == 0xFF);
}

} // namespace

void CZENTABoardStreamAnalyzer::NextEnumerationState(int state)
{
    m_nEnumState = state;
    m_nEnumAnswers = 0;
    m_nEnumTicks = 0;
}

void CZENTABoardStreamAnalyzer::FinishCameraEnumeration()
{
    SetSystemTypeID(m_nCameraCount);
    OnArbxOrientToGoToNextPoint();
    NextEnumerationState(-1);
    OnEndCameraEnumeration();
}

// First procedure (versions 1 and 2): counts a matching answer (the ticks start again) or a tick.
void CZENTABoardStreamAnalyzer::EnumerationStepV1(bool tick, unsigned char c, unsigned char sub, unsigned char camera)
{
    const bool evenCamera = camera == 0 || camera == 2;
    const bool oddCamera = camera == 1 || camera == 3;
    auto count = [this, tick](bool answer) {
        if (tick) {
            ++m_nEnumTicks;
        } else if (answer) {
            ++m_nEnumAnswers;
            m_nEnumTicks = 0;
        }
    };
    switch (m_nEnumState) {
    case 2:
        FrameAndSendData(0xBE, 0x24, 0x03, 0x0F);
        FrameAndSendData(0xBE, 0x14, 0x7F, 0xFF);
        FrameAndSendData(0xBE, 0x34, 0x00, 0x00);
        NextEnumerationState(3);
        break;
    case 3:
        count(c == 0xBE && sub == 3);
        if (m_nEnumTicks >= 3) {
            FrameAndSendData(0xBE, 0x24, 0x03, 0x00);
            FrameAndSendData(0xBE, 0x14, 0x14, 0x00);
            FrameAndSendData(0xBE, 0x14, 0x15, 0x00);
            FrameAndSendData(0xBE, 0x34, 0x00, 0x00);
            NextEnumerationState(4);
        }
        break;
    case 4:
        count(c == 0xBE && sub == 3);
        if (m_nEnumTicks >= 3) {
            FrameAndSendData(0xB0, 0x04, 0x00, 0x00);
            FrameAndSendData(0xB0, 0x04, 0xFF, 0x00);
            NextEnumerationState(5);
        }
        break;
    case 5:
        count(IsReset(c, sub));
        if (m_nEnumAnswers >= 1 && m_nEnumTicks >= 4) {
            FrameAndSendData(0xB0, 0x04, 0x08, 0x02);
            NextEnumerationState(6);
            OnArbxOrientCameraEnumerationState(1);
        }
        break;
    case 6:
        count(IsReset(c, sub) && evenCamera);
        if (m_nEnumAnswers >= 2 || (m_nEnumAnswers == 1 && m_nEnumTicks >= 4)) {
            OnArbxOrientToGoToNextPoint();
            NextEnumerationState(7);
        }
        break;
    case 7:
        count(IsReset(c, sub));
        if (m_nEnumTicks >= 4) {
            FrameAndSendData(0xB0, 0x04, 0x08, 0x03);
            NextEnumerationState(10);
            OnArbxOrientCameraEnumerationState(2);
        }
        break;
    case 10:
        count(IsReset(c, sub) && oddCamera);
        if (m_nEnumAnswers >= 2 || (m_nEnumAnswers == 1 && m_nEnumTicks >= 4))
            FinishCameraEnumeration();
        break;
    default: break;
    }
}

// Second procedure (version 3 and above); status ticks count only in state 7.
void CZENTABoardStreamAnalyzer::EnumerationStepV2(bool tick, unsigned char c, unsigned char sub, unsigned char camera)
{
    const bool answer = !tick;
    switch (m_nEnumState) {
    case 1:
        FrameAndSendData(0xB0, 0x08, 0x1A, 0x00);
        NextEnumerationState(5);
        break;
    case 5:
        if (answer && c == 0xB0 && sub == 0x1A && camera == kBarController) {
            OnArbxOrientCameraEnumerationState(1);
            FrameAndSendData(0xB0, 0x04, 0x08, 0x82);
            NextEnumerationState(7);
        }
        break;
    case 7: {
        const int needed = m_nCameraCount < 3 ? 1 : 2;
        if (answer && c == 0xB0 && sub == 0x08 && (camera == 0 || camera == 2)) {
            ++m_nEnumAnswers;
            m_nEnumTicks = 0;
            if (m_nEnumAnswers >= needed)
                OnArbxOrientToGoToNextPoint();
        } else if (tick && m_nEnumAnswers >= needed) {
            ++m_nEnumTicks;
        }
        if (m_nEnumAnswers >= needed && m_nEnumTicks >= 4) {
            OnArbxOrientCameraEnumerationState(2);
            FrameAndSendData(0xB0, 0x04, 0x08, 0x83);
            NextEnumerationState(8);
        }
        break;
    }
    case 8:
        if (answer && c == 0xB0 && sub == 0x08 && (camera == 1 || camera == 3))
            ++m_nEnumAnswers;
        if (m_nEnumAnswers >= (m_nCameraCount == 4 ? 2 : 1)) {
            FrameAndSendData(0xCC, 0x04, 0x07, 0x00);
            NextEnumerationState(9);
        }
        break;
    case 9:
        if (answer && c == 0xCC && sub == 0x07)
            ++m_nEnumAnswers;
        if (m_nEnumAnswers >= m_nCameraCount) {
            FrameAndSendData(0xCC, 0x04, 0x04, 0xFF);
            // The cameras settle first; an enumeration begun again meanwhile is not finished.
            NextEnumerationState(kEnumerationSettles);
            PauseThen(kEnumerationSettleMs, [this] {
                std::lock_guard<std::recursive_mutex> lock(m_csDecode);
                if (m_nEnumState == kEnumerationSettles)
                    FinishCameraEnumeration();
            });
        }
        break;
    default: break;
    }
}
