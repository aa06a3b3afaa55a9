// Protocol-2 dispatch: the receive loop, routing by command, the acknowledgement wait list and the
// start-up schedule that queries a newly identified device one item per status report.

#include <array>

#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"

namespace {

typedef std::array<void (CSerialProtocol2StreamAnalyzer::*)(), 256> DecoderTable;

}  // namespace

// --- receive loop ---

bool CSerialProtocol2StreamAnalyzer::ProcessDataSP2()
{
    bool grabbed = false;
    bool result = GrabDataFromPort(&grabbed);
    while (result && grabbed) {
        m_nBadGrabCount = 0;
        ProcessPacket();
        result = GrabDataFromPort(&grabbed);
    }
    if (!result && ++m_nBadGrabCount > kMaxBadGrabs) {
        m_nBadGrabCount = 0;
        OnModelNumberTimeout();
    }
    CheckTimeoutsInCommandAckWaitList();
    SendDueStatusRequest();
    return result;
}

void CSerialProtocol2StreamAnalyzer::ProcessPacket()
{
    if (m_nPacketLength < 3)
        return;
    const bool isLong = IsLongPacket();
    const unsigned char command = isLong ? m_Packet[2] : m_Packet[1];
    if (!m_AckWaitList.empty())
        RemoveCommandFromCommandAckWaitList(command);
    const Decoder decoder = (isLong ? LongFrameDecoders() : ShortFrameDecoders())[command];
    if (decoder)
        (this->*decoder)();
}

const CSerialProtocol2StreamAnalyzer::Decoder* CSerialProtocol2StreamAnalyzer::ShortFrameDecoders()
{
    typedef CSerialProtocol2StreamAnalyzer A;
    static const DecoderTable table = [] {
        DecoderTable t{};
        t[0x00] = &A::DecodeStatus;
        t[0x01] = &A::DecodeSystemQuery;
        t[0x02] = &A::DecodeDeviceControl;
        t[0x03] = &A::RouteRawDeviceData;
        t[0x04] = &A::DecodeDeviceData;
        t[0x05] = &A::DecodePenToolStatus;
        t[0x06] = &A::DecodeButtonStatus;
        t[0x07] = &A::DecodeLEDControl;
        t[0x09] = &A::DecodePointRate;
        t[0x0A] = &A::DecodeDeadZoneFilterSize;
        t[0x0B] = &A::DecodeDoubleClickFilter;
        t[0x0C] = &A::DecodeSetBoardSize;
        t[0x0D] = &A::DecodeSetAspectRatio;
        t[0x0E] = &A::DecodeAlignmentCapabilityQuery;
        t[0x0F] = &A::DecodeAlignmentControl;
        t[0x10] = &A::RouteRawDataPoint;
        t[0x11] = &A::RouteExpectedScreenCoordinates;
        t[0x12] = &A::DecodeCoefficientAlignmentData;
        t[0x14] = &A::DecodeMasterInterfaceSwitch;
        t[0x15] = &A::DecodePassThroughSwitch;
        t[0x16] = &A::DecodePassThroughData;
        t[0x1A] = &A::DecodeMultiTouchAngleReport;
        t[0x1B] = &A::DecodeCurrentToolOperatingMode;
        t[0x30] = &A::DecodeCalibrationData;
        t[0x31] = &A::DecodeQuerySecurity;
        t[0x33] = &A::DecodeModeSwitchingThreshold;
        t[0x34] = &A::DecodeModeSwitchingToolSize;
        t[0x40] = &A::DecodeDebugText;
        t[0x5F] = &A::DecodeArbxBounding;
        t[0x80] = &A::DecodeDeviceInfoQuerySet;
        t[0x81] = &A::DecodeErrorQuery;
        t[0x82] = &A::DecodeErrorStatusClear;
        t[0x83] = &A::DecodeReboot;
        t[0x84] = &A::DecodeEEPromRead;
        t[0x85] = &A::DecodeWatchdogTest;
        t[0x86] = &A::DecodeSecurityLevel;
        t[0x88] = &A::DecodeDeviceCapability;
        t[0x90] = &A::DecodeCommandQvtControl;
        t[0xA0] = &A::RouteModelCommandA0;
        t[0xA1] = &A::RouteModelCommandA1;
        t[0xA2] = &A::RouteModelCommandA2;
        t[0xA3] = &A::DecodeTemperatureReport;
        t[0xA4] = &A::DecodeFanSpeedReport;
        t[0xA6] = &A::DecodeKavioSensorControl;
        t[0xA7] = &A::DecodeFindBezelStartRow;
        t[0xA8] = &A::DecodeKavioPixelRequest;
        t[0xAB] = &A::RouteIrPenStatus;
        t[0xAD] = &A::DecodeImageSizeControl;
        t[0xAE] = &A::DecodeSystemControl;
        t[0xB1] = &A::DecodeRawColumnSwitch;
        t[0xB2] = &A::DecodeRawColumn;
        t[0xB3] = &A::DecodeDiagnosticData;
        t[0xB6] = &A::DecodeDTBCColumn;
        t[0xD4] = &A::DecodeDeviceData;
        t[0xD5] = &A::DecodeTargetedToolStatus;
        t[0xD6] = &A::DecodeTargetedButtonStatus;
        t[0xD7] = &A::DecodeTargetedLEDControl;
        t[0xDD] = &A::DecodeTriangulationCtrl;
        t[0xDE] = &A::DecodeTriangulationData;
        t[0xE0] = &A::DecodeHalcyraTest;
        t[0xF0] = &A::DecodeRequestFirmwareUpgrade;
        t[0xF1] = &A::DecodeFlashFilepointer;
        t[0xF2] = &A::DecodeFlashDataTransfer;
        t[0xF3] = &A::DecodeFlashChecksumRequest;
        t[0xF4] = &A::DecodeRequestBootloaderUpgrade;
        t[0xF5] = &A::DecodeFactoryDefaultsReset;
        t[0xFF] = &A::DecodeNegativeAckError;
        return t;
    }();
    return table.data();
}

const CSerialProtocol2StreamAnalyzer::Decoder* CSerialProtocol2StreamAnalyzer::LongFrameDecoders()
{
    typedef CSerialProtocol2StreamAnalyzer A;
    static const DecoderTable table = [] {
        DecoderTable t{};
        t[0x01] = &A::DecodeSystemQuery;
        t[0x03] = &A::RouteLongRawData;
        t[0x04] = &A::DecodeDeviceData;
        t[0xD4] = &A::DecodeDeviceData;
        t[0x12] = &A::DecodeCoefficientAlignmentData;
        t[0x16] = &A::DecodePassThroughData;
        t[0x1A] = &A::DecodeMultiTouchAngleReport;
        t[0x30] = &A::DecodeCalibrationData;
        t[0x40] = &A::DecodeDebugText;
        t[0x80] = &A::DecodeDeviceInfoQuerySet;
        t[0x81] = &A::DecodeErrorQuery;
        t[0x88] = &A::DecodeDeviceCapability;
        t[0xA0] = &A::RouteLongCommandA0;
        t[0xA1] = &A::DecodeDeltaAngle;
        t[0xA8] = &A::DecodeKavioPixelRequest;
        t[0xAC] = &A::DecodeKavioLensPara;
        t[0xAF] = &A::DecodeBezelInfo;
        t[0xB1] = &A::DecodeRawColumnSwitch;
        t[0xB2] = &A::DecodeRawColumn;
        t[0xB3] = &A::DecodeDiagnosticData;
        t[0xB6] = &A::DecodeDTBCColumn;
        t[0xDD] = &A::DecodeTriangulationCtrl;
        t[0xDE] = &A::DecodeTriangulationData;
        return t;
    }();
    return table.data();
}

// --- model-dependent routes ---

void CSerialProtocol2StreamAnalyzer::RouteRawDeviceData()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 143 || model == 152 || model == 154)
        DecodeRawDeviceDataReport();
    else if (m_bTrackerMode.load() && IsBellagonFamilyBasedOnModelNumber(model))
        DecodeRawDataFulcra();
}

void CSerialProtocol2StreamAnalyzer::RouteRawDataPoint()
{
    if (IsOrientInProgress())
        DecodeRawDataPoint();
}

void CSerialProtocol2StreamAnalyzer::RouteExpectedScreenCoordinates()
{
    if (!IsOrientInProgress())
        return;
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 154 || IsFPPodiumFamilyBasedOnModelNumber(model) || IsPellionFamilyBasedOnModelNumber(model))
        DecodeExpectedScreenCoordinateDataWithBytesRemaining();
    else
        DecodeExpectedScreenCoordinateData();
}

void CSerialProtocol2StreamAnalyzer::RouteModelCommandA0()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 143) {
        DecodeKraitanButton();
    } else if (model == 152 || model == 154) {
        const unsigned char first = Payload().At(0);
        if (first == 0x0B || first == 0x61)
            DecodeCalibrationData();
        else
            DecodeKraitanButton();
    } else {
        DecodeKavioDeviceControl();
    }
}

void CSerialProtocol2StreamAnalyzer::RouteModelCommandA1()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 154)
        DecodeModeSwitchingThreshold();
    else if (model == 170)
        DecodeSpeakerVolumeControl();
    else
        DecodeDeltaAngle();
}

void CSerialProtocol2StreamAnalyzer::RouteModelCommandA2()
{
    if (m_bPowerButtonModuleExists.load())
        DecodeRemoteWakeUpControl();
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 154) {
        DecodeModeSwitchingToolSize();
    } else if (model == 170) {
        DecodeHeadsetVolumeControl();
    } else if (model == 169) {
        const protocol2::PayloadView payload = Payload();
        OnRequestedRawData(0xA2, const_cast<unsigned char*>(payload.Data()), payload.Size());
    }
}

void CSerialProtocol2StreamAnalyzer::RouteIrPenStatus()
{
    if (IsBellagonFamilyBasedOnModelNumber(GetProtocol2ModelNumber()))
        DecodeBellagonIrPenStatus();
    else
        DecodeIrPenStatus();
}

void CSerialProtocol2StreamAnalyzer::RouteLongRawData()
{
    if (m_nCalibrationState.load() != 0) {
        DecodeCalibratePoint();
        return;
    }
    if (!m_bTrackerMode.load()) {
        // A device still sending raw data is told to stop.
        SendDeviceControlRawDeviceDataReporting(false);
        return;
    }
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 142)
        DecodeRawData();
    else if (IsBellagonFamilyBasedOnModelNumber(model))
        DecodeRawDataFulcra();
}

void CSerialProtocol2StreamAnalyzer::RouteLongCommandA0()
{
    const unsigned char model = GetProtocol2ModelNumber();
    const protocol2::PayloadView payload = Payload();
    if ((model == 152 || model == 154) && (payload.At(0) == 0x0B || payload.At(0) == 0x61)) {
        DecodeCalibrationData();
        return;
    }
    if (model != 169)
        return;
    OnRequestedRawData(0xA0, const_cast<unsigned char*>(payload.Data()), payload.Size());
}

// --- acknowledgement wait list ---

void CSerialProtocol2StreamAnalyzer::AddCommandToCommandAckWaitList(unsigned char command, const unsigned char* payload,
                                                                    int length, int form)
{
    m_AckWaitList.emplace_back(command, payload, length, form);
}

bool CSerialProtocol2StreamAnalyzer::RemoveCommandFromCommandAckWaitList(unsigned char command)
{
    const size_t before = m_AckWaitList.size();
    m_AckWaitList.remove_if([command](const CTimer& entry) { return entry.GetCommandID() == command; });
    return m_AckWaitList.size() != before;
}

bool CSerialProtocol2StreamAnalyzer::CheckTimeoutsInCommandAckWaitList()
{
    for (auto entry = m_AckWaitList.begin(); entry != m_AckWaitList.end();) {
        switch (entry->CheckTimer()) {
        case CTimer::CHECK_RESEND_NOW:
            FrameChecksumAndSendData(entry->GetCommandID(), entry->GetData(), entry->GetLength(),
                                     entry->GetPacketFormat());
            ++entry;
            break;
        case CTimer::STATE_GIVEN_UP:
            entry->AckNotReceived();
            entry = m_AckWaitList.erase(entry);
            break;
        case CTimer::STATE_ACKNOWLEDGED:
            entry = m_AckWaitList.erase(entry);
            break;
        default:
            ++entry;
            break;
        }
    }
    return true;
}

// --- start-up schedule ---

void CSerialProtocol2StreamAnalyzer::AdvanceStartUpSchedule(unsigned char deviceType)
{
    if (deviceType != kCameraBoardDeviceType) {
        const bool confirmingPentray = m_nPentrayChangeCounter != 0;
        if ((!confirmingPentray && m_nStatusStep % 20 == 0) || (confirmingPentray && m_nStatusStep % 4 == 0))
            SendSystemQuery();
    }
    if (m_nStatusStep > kStatusStepWrap)
        m_nStatusStep = kLastStartUpStep;
    // One step per status report.
    if (++m_nStatusStep <= kLastStartUpStep)
        RunTimerActivities();
}

void CSerialProtocol2StreamAnalyzer::RunTimerActivities()
{
    const unsigned char deviceType = GetDeviceType();
    const unsigned char model = GetProtocol2ModelNumber();
    const bool testing = IsTesting();
    const bool zbr = IsZBRFamilyBasedOnModelNumber(model);
    const bool bellagon = IsBellagonFamilyBasedOnModelNumber(model);
    const bool resistive = model == 143 || model == 152 || model == 154;
    const unsigned short product = theApp_G.m_serviceSettings.GetBoardUSBProductID(GetBoardNumber());
    const bool buttonModule = product == 0x005A || product == 0x015A;
    unsigned char panel = 0;
    const bool hasPanel = GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(model, panel);
    switch (m_nStatusStep) {
    case 2:
        RestoreOrientHardwareSetting();
        break;
    case 3:
    case 4:
    case 6:
        if (!testing)
            SendDeviceInfoQuerySet(deviceType, 0, static_cast<unsigned char>(m_nStatusStep), false);
        break;
    case 5:
        SendDeviceInfoQuerySet(deviceType, 0, 5, false);
        break;
    case 7:
        SendSystemQuery();
        break;
    case 8:
        if (!zbr)
            SendPenToolStatus();
        break;
    case 9:
        if (!zbr)
            SendQueryAspectRatio();
        break;
    case 10:
    case 11:
    case 12:
        if (!testing && !zbr)
            SendDeviceInfoQuerySet(deviceType, 0, static_cast<unsigned char>(m_nStatusStep - 3), false);
        break;
    case 13:
    case 14:
        if (m_bPentrayExists.load() && !testing && !zbr)
            SendDeviceInfoQuerySet(0x10, 0, static_cast<unsigned char>(m_nStatusStep - 10), false);
        break;
    case 15:
        if (model == 143 || model == 154)
            SendDeviceControlEnableAutomaticInputDetection(true);
        else if (model == 170)
            SendQuerySpeakerVolumeControl();
        break;
    case 16:
        if (bellagon)
            SendDeviceControlPenUpDownMsg(true);
        else if (buttonModule)
            SendDeviceInfoQuerySet(0x5A, 1, 1, false);
        else if (model == 170)
            SendQueryHeadsetVolumeControl();
        break;
    case 17:
    case 18:
        if (bellagon)
            SendQueryArbxCameraSettings2(0x36, static_cast<unsigned char>(m_nStatusStep - 17));
        else if (buttonModule)
            SendDeviceInfoQuerySet(0x5A, 1, static_cast<unsigned char>(m_nStatusStep - 15), false);
        break;
    case 19:
        if (bellagon)
            SendQueryCoefficientAlignmentData();
        break;
    case 22:
        if (resistive)
            SendDeviceInfoQuerySet(5, 0, 3, false);
        break;
    case 23:
        if (resistive)
            SendDeviceControlFilters(theApp_G.m_serviceSettings.GetBoardHardwareFilter(GetBoardNumber()));
        break;
    case 24:
        if (model == 153)
            SendDeviceInfoQuerySet(deviceType, 0, 13, false);
        break;
    case 25:
        if (model == 154 || IsPellionFamilyBasedOnModelNumber(model)) {
            SendDeviceCapabilityQuery(deviceType, 0, 1);
            if (IsPellionFamilyASICIFPBasedOnModelNumber(model) && hasPanel)
                SendDeviceCapabilityQuery(panel, 0, 2);
        }
        break;
    case 26:
        if (hasPanel)
            SendPowerOverride(panel, 2);
        break;
    case 27:
        m_StartUpTestsThread.StartUnlessRunning();
        break;
    default:
        break;
    }
}

// --- start-up tests thread ---

CSerialProtocol2StreamAnalyzer::CStartUpTestsReportThread::~CStartUpTestsReportThread()
{
    Stop();
    Join();
}

void CSerialProtocol2StreamAnalyzer::CStartUpTestsReportThread::StartUnlessRunning()
{
    if (m_bRunning.exchange(true))
        return;
    Rearm();
    Start();
}

int CSerialProtocol2StreamAnalyzer::CStartUpTestsReportThread::Run()
{
    m_pAnalyzer->RunStartUpTests();
    m_bRunning.store(false);
    return 0;
}

void CSerialProtocol2StreamAnalyzer::RunStartUpTests()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 142) {
        KavioInfoTest(2, 0, 1);
        KavioInfoTest(2, 0, 2);
        KavioInfoTest(2, 0, 4);
        KavioInfoTest(2, 0, 3);
        KavioInfoTest(0xFF, 0, 2);
        KavioInfoTest(0x31, 0, 2);
        KavioInfoTest(0x31, 1, 2);
        for (unsigned char camera = 0; camera < kNumberOfCameras; ++camera) {
            CameraInfo(camera);
            for (unsigned char item : {1, 2, 5, 6, 9})
                SensorInfo(camera, item);
        }
    } else if (model == 143 || model == 152 || model == 154) {
        OrvaneTest(0);
        OrvaneTest(2);
        OrvaneTest(0xFF);
        OrvaneTest(1);
    }
}
