#include "CSerialProtocol2StreamAnalyzer.h"

#include <algorithm>
#include <vector>

#include "CThreadBase.h"
#include "GuardedText.h"
#include "Protocol2Frame.h"

namespace {

// The report id of every protocol-2 output report.
constexpr unsigned char kOutputReportId = 2;

bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

}  // namespace

CSerialProtocol2StreamAnalyzer::CSerialProtocol2StreamAnalyzer() = default;

CSerialProtocol2StreamAnalyzer::~CSerialProtocol2StreamAnalyzer() = default;

// --- model and port ---

CAtlString CSerialProtocol2StreamAnalyzer::GetProtocol2HardwareVersion()
{
    return ReadGuarded(m_csReportTexts, m_strHardwareVersion);
}

void CSerialProtocol2StreamAnalyzer::SetProtocol2HardwareVersion(const CAtlString& text)
{
    WriteGuarded(m_csReportTexts, m_strHardwareVersion, text.GetString());
}

// --- orientation flag ---

void CSerialProtocol2StreamAnalyzer::OnOrientAppRegistered()
{
    m_bSoftwareOrientSucceeded.store(false);
    m_bOrientInProgress.store(true);
}

void CSerialProtocol2StreamAnalyzer::OnOrientAppDeregistered()
{
    m_bOrientInProgress.store(false);
}

void CSerialProtocol2StreamAnalyzer::SetSuccessfulSoftwareOrient()
{
    m_bSoftwareOrientSucceeded.store(true);
    m_bOrientInProgress.store(false);
}

void CSerialProtocol2StreamAnalyzer::CancelOrient()
{
    m_bOrientInProgress.store(false);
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

bool CSerialProtocol2StreamAnalyzer::WaitForAnswer()
{
    tagLINUX_EVENT_HANDLE* handles[] = {m_ResponseEvent.GetNativeEvent()};
    if (CThreadBase::WaitForEvents(handles, 1, kTestAnswerTimeoutMs) != 0)
        return false;
    m_ResponseEvent.Reset();
    return true;
}

bool CSerialProtocol2StreamAnalyzer::HalcyraPassFailTest(int code, HALCYRA_TESTS slot)
{
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    PrepareAndSendHalcyraTestCommand(code);
    if (!WaitForAnswer())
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
    SendQueryDeltaAngle(camera);
    return WaitForAnswer();
}

void CSerialProtocol2StreamAnalyzer::ProcessHalcyraResponse(int, int value)
{
    m_nResult.store(static_cast<unsigned char>(static_cast<unsigned int>(value) >> 24));
    m_ResponseEvent.Set();
}

// --- senders ---

void CSerialProtocol2StreamAnalyzer::SendHalcyraTestCommand(unsigned char first, unsigned char second,
                                                            unsigned char third)
{
    const unsigned char payload[] = {first, second, third};
    FrameChecksumAndSendData(kHalcyraTestCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::PrepareAndSendHalcyraTestCommand(int code)
{
    const unsigned int bits = static_cast<unsigned int>(code);
    SendHalcyraTestCommand(static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                           static_cast<unsigned char>(bits));
}

void CSerialProtocol2StreamAnalyzer::SendQueryDeltaAngle(unsigned char camera)
{
    const unsigned char payload[] = {camera, 0};
    FrameChecksumAndSendData(kDeltaAngleQueryCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::FrameChecksumAndSendData(unsigned char command, const unsigned char* payload,
                                                              int length, int form)
{
    CCriticalSectionProtectScope scope(&m_OutputLock);
    std::vector<unsigned char> frame =
        protocol2::BuildFrame(command, payload, length, static_cast<protocol2::FrameForm>(form));
    if (frame.empty())
        return;
    const bool usb = m_bIsUsb.load();
    const int pieceSize = m_nOutPacketSize.load();
    if (!usb || pieceSize <= 0) {
        OnDataOut(frame.data(), static_cast<int>(frame.size()), usb, kOutputReportId);
        return;
    }
    // A report-based port takes whole output reports: pad the frame with zeros to a multiple of
    // the report size and send it report by report.
    const size_t pieces = (frame.size() + pieceSize - 1) / pieceSize;
    frame.resize(pieces * pieceSize, 0);
    for (size_t piece = 0; piece < pieces; ++piece)
        OnDataOut(frame.data() + piece * pieceSize, pieceSize, true, kOutputReportId);
}

// --- defaults of the board's callbacks ---

CAtlString CSerialProtocol2StreamAnalyzer::GetFriendlyPortName()
{
    return CAtlString();
}

void CSerialProtocol2StreamAnalyzer::OnDataOut(unsigned char*, int, bool, unsigned char) {}
void CSerialProtocol2StreamAnalyzer::OnButtonUp(int) {}

CAtlString CSerialProtocol2StreamAnalyzer::GetModelString(unsigned char)
{
    return CAtlString();
}

int CSerialProtocol2StreamAnalyzer::GetBoardNumber()
{
    return 0;
}

BOARD_STATUS CSerialProtocol2StreamAnalyzer::GetBoardStatus()
{
    return BOARD_STATUS_OPEN;
}

void CSerialProtocol2StreamAnalyzer::ChangeBoardStatus(BOARD_STATUS) {}
void CSerialProtocol2StreamAnalyzer::OnHalcyraRoomControlBtn() {}
void CSerialProtocol2StreamAnalyzer::OnOrvaneHelpBtn() {}
void CSerialProtocol2StreamAnalyzer::RegistryCustomHelpButton(CAtlString) {}
void CSerialProtocol2StreamAnalyzer::OnVolumeChange(short) {}
void CSerialProtocol2StreamAnalyzer::OnMenuButton() {}
