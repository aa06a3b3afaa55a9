// Protocol-2 model numbers, device families and their tables, and the device capabilities.

#include "CDeviceList.h"
#include "CDeviceSearch.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "FamilyProcedures.h"
#include "GuardedText.h"
#include "IZBEnumerator.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kModelCapabilityCommand = 0x88;
constexpr unsigned char kSp2CameraBoardModel = 150;
constexpr unsigned char kDualTouchModel = 152;
// The tool a Pellion device and model 167 start with (black pen).
constexpr unsigned long kStartTool = 2;

// One row of the Pellion tables.
struct PellionRow {
    unsigned char model;
    unsigned char deviceType;
    unsigned char cameraType;
    unsigned char pentrayType;
    unsigned char panelType;  // 0: none
};
const PellionRow kPellionRows[] = {
    {153, 0x60, 0x37, 22, 0x57},
    {157, 0x63, 0x39, 24, 0x59},
    {165, 0x64, 0x3B, 24, 0x5C},
    {168, 0x6B, 0x3B, 24, 0},
};

template <class Match>
const PellionRow* FindPellionRow(Match match)
{
    for (const PellionRow& row : kPellionRows)
        if (match(row))
            return &row;
    return nullptr;
}

const PellionRow* RowOfModel(unsigned char model)
{
    return FindPellionRow([model](const PellionRow& row) { return row.model == model; });
}

const PellionRow* RowOfDeviceType(unsigned char deviceType)
{
    return FindPellionRow([deviceType](const PellionRow& row) { return row.deviceType == deviceType; });
}

// The first row of a camera type (0x3B: device type 0x64).
const PellionRow* RowOfCameraType(unsigned char cameraType)
{
    return FindPellionRow([cameraType](const PellionRow& row) { return row.cameraType == cameraType; });
}

bool OneOf(unsigned char value, std::initializer_list<unsigned char> values)
{
    for (unsigned char candidate : values)
        if (candidate == value)
            return true;
    return false;
}

bool Answer(const PellionRow* row, unsigned char PellionRow::*field, unsigned char& out)
{
    if (!row || row->*field == 0)
        return false;
    out = row->*field;
    return true;
}

// The built-in device table, for a service without a device enumerator.
const CDeviceList& BuiltInDeviceTable()
{
    static const CDeviceList table = [] {
        CDeviceList list;
        list.InitWithAllDevices();
        return list;
    }();
    return table;
}

}  // namespace

// --- model ---

bool CSerialProtocol2StreamAnalyzer::LookUpModel(unsigned char deviceType, unsigned char& model)
{
    // Every status report asks: the table is searched where it is, not copied.
    CDeviceSearch search;
    search.SetVID(kMakerVendorId);
    search.SetProductFamily(ZB_FAMILY_PROTOCOL2);
    search.SetDeviceTypeID(deviceType);
    CDevice device;
    IZBEnumerator* enumerator = theApp_G.m_hal.m_pEnumerator;
    if (!(enumerator ? enumerator->FindDevice(search, device) : BuiltInDeviceTable().FindFirst(search, device)))
        return false;
    model = static_cast<unsigned char>(device.GetModelTypeID());
    return true;
}

void CSerialProtocol2StreamAnalyzer::SetModelNumber(unsigned char deviceType)
{
    // Read once: a model a client gives meanwhile is not taken back by this report.
    const unsigned char current = GetProtocol2ModelNumber();
    unsigned char model = current;
    CAtlString text;
    if (LookUpModel(deviceType, model)) {
        m_nDeviceType.store(deviceType);
    } else if (deviceType == kCameraBoardDeviceType) {
        model = kSp2CameraBoardModel;
        m_nDeviceType.store(deviceType);
    } else {
        text.Format(L"0x%02x", GetDeviceType());
    }
    if (model == current) {
        OnModelNumber(text, 0, model, false);
        return;
    }
    m_nModelNumber.store(model);
    OnModelNumber(text, 0, model, true);
    m_nStatusStep = 1;
    if (IsPellionFamilyBasedOnModelNumber(model)) {
        m_nCurrentTool = kStartTool;
        m_nLastToolMask = kStartTool;
        OnPenTrayToolButtonFromPellion(kStartTool);
        UpdateLEDState();
        m_nTargetedLEDState = TargetedLed::Outstanding;
    }
    if (model == 167) {
        m_nCurrentTool = kStartTool;
        m_nLastToolMask = kStartTool;
    }
    m_bCapabilityDualTouch.store(model == kDualTouchModel);
    if (IsFPPodiumFamilyBasedOnModelNumber(model)) {
        SendSetLEDTargetedCmd(1, GetDeviceType(), 0, 0x3F);
        UpdateToolState(0, 0, false, 0, true, 0);
    }
}

// --- families ---

bool CSerialProtocol2StreamAnalyzer::ShouldModelNumberUseTargetedCommand(unsigned char command, unsigned char model)
{
    switch (command) {
    case 0x05:
    case 0xD5:
        return IsFPPodiumFamilyBasedOnModelNumber(model) || IsPellionFamilyBasedOnModelNumber(model);
    case 0x06:
    case 0xD6:
    case 0x07:
    case 0xD7:
        return IsFPPodiumFamilyBasedOnModelNumber(model);
    default:
        return false;
    }
}

bool CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnModelNumber(unsigned char model)
{
    return OneOf(model, {144, 155});
}

bool CSerialProtocol2StreamAnalyzer::IsBellagonFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return OneOf(deviceType, {0x03, 0x62});
}

bool CSerialProtocol2StreamAnalyzer::GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model,
                                                                                        unsigned char& deviceType)
{
    if (model == 144)
        deviceType = 0x03;
    else if (model == 155)
        deviceType = 0x62;
    else
        return false;
    return true;
}

bool CSerialProtocol2StreamAnalyzer::IsFPPodiumFamilyBasedOnModelNumber(unsigned char model)
{
    return OneOf(model, {160, 161, 163, 164});
}

bool CSerialProtocol2StreamAnalyzer::IsFPPodiumFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return OneOf(deviceType, {0x6E, 0x70, 0x72, 0x74});
}

bool CSerialProtocol2StreamAnalyzer::IsFPPodiumPhase1FamilyBasedOnModelNumber(unsigned char model)
{
    return OneOf(model, {160, 161});
}

bool CSerialProtocol2StreamAnalyzer::IsFPPodiumPhase1FamilyBasedOnDeviceType(unsigned char deviceType)
{
    return OneOf(deviceType, {0x6E, 0x70});
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(unsigned char model)
{
    return RowOfModel(model) != nullptr;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnDeviceType(unsigned char deviceType)
{
    return RowOfDeviceType(deviceType) != nullptr;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnCameraType(unsigned char cameraType)
{
    return RowOfCameraType(cameraType) != nullptr;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnPentrayType(unsigned char pentrayType)
{
    return FindPellionRow([pentrayType](const PellionRow& row) { return row.pentrayType == pentrayType; }) !=
           nullptr;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnDeviceAndCameraType(unsigned char deviceType,
                                                                              unsigned char cameraType)
{
    return FindPellionRow([=](const PellionRow& row) {
               return row.deviceType == deviceType && row.cameraType == cameraType;
           }) != nullptr;
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyASICIFPBasedOnModelNumber(unsigned char model)
{
    return OneOf(model, {165, 168});
}

bool CSerialProtocol2StreamAnalyzer::IsPellionFamilyASICIFPCameraBasedOnDeviceType(unsigned char cameraType)
{
    return cameraType == 0x3B;
}

bool CSerialProtocol2StreamAnalyzer::IsZBRFamilyBasedOnModelNumber(unsigned char model)
{
    return model == 171;
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyCameraTypeBasedOnDeviceModelNumber(unsigned char model,
                                                                                       unsigned char& out)
{
    return Answer(RowOfModel(model), &PellionRow::cameraType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyCameraTypeBasedOnDeviceType(unsigned char deviceType,
                                                                                unsigned char& out)
{
    return Answer(RowOfDeviceType(deviceType), &PellionRow::cameraType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyPentrayTypeBasedOnDeviceModelNumber(unsigned char model,
                                                                                        unsigned char& out)
{
    return Answer(RowOfModel(model), &PellionRow::pentrayType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyPentrayTypeBasedOnDeviceType(unsigned char deviceType,
                                                                                 unsigned char& out)
{
    return Answer(RowOfDeviceType(deviceType), &PellionRow::pentrayType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model,
                                                                                       unsigned char& out)
{
    return Answer(RowOfModel(model), &PellionRow::deviceType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyDeviceTypeBasedOnCameraType(unsigned char cameraType,
                                                                                unsigned char& out)
{
    return Answer(RowOfCameraType(cameraType), &PellionRow::deviceType, out);
}

bool CSerialProtocol2StreamAnalyzer::GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(unsigned char model,
                                                                                         unsigned char& out)
{
    return Answer(RowOfModel(model), &PellionRow::panelType, out);
}

// --- capabilities ---

void CSerialProtocol2StreamAnalyzer::SendDeviceCapabilityQuery(unsigned char deviceType, unsigned char deviceId,
                                                               unsigned char page)
{
    const unsigned char payload[] = {deviceType, deviceId, page};
    FrameChecksumAndSendData(kModelCapabilityCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeDeviceCapability()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeDeviceCapability"))
        return;
    const unsigned char page = payload.At(2);
    if (page == 2) {
        const bool proximity = (payload.At(3) & 0x04) != 0;
        m_bCapabilityProximityImplementation.store(proximity);
        OnDeviceCapabilityProximityImplementation(proximity);
        return;
    }
    if (page != 1)
        return;
    m_bCapabilityReplyReceived.store(true);
    const unsigned char first = payload.At(3);
    const unsigned char second = payload.At(4);
    const bool toolMode = (first & 0x01) != 0;
    m_bCapabilityToolOperatingMode.store(toolMode);
    if (toolMode && m_bToolOperatingModeQueryPending.exchange(false))
        OnToolOperatingModeSupported();
    const bool dualTouch = (first & 0x02) != 0;
    const bool asicCamera = (first & 0x80) != 0;
    m_bCapabilityDualTouch.store(dualTouch);
    m_bCapabilityAsicCameraImplementation.store(asicCamera);
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 153)
        SP2_LOG_MESSAGE(ZBLOG_SERVICE, 10u, GetFriendlyPortName().GetString(), GetModelString(model).GetString());
    bool twentyFivePoint = false;
    if (second & 0x02) {
        twentyFivePoint = GetBoardSizeInInches() != 0;
        if (!twentyFivePoint)
            SP2_LOG(ZBLOG_SERVICE,
                    L"%s:  Device capabilities - 25 pt calibration check failed, don't know the board size, "
                    L"reverting to false",
                    GetFriendlyPortName().GetString());
    }
    m_bCapability25PtCalibration.store(twentyFivePoint);
    const bool fourTouch = (second & 0x04) != 0;
    m_bCapabilityFourTouch.store(fourTouch);
    if (fourTouch) {
        Update4TouchMode();
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device capabilities - 4 touch %d", GetFriendlyPortName().GetString(), 1);
    }
    OnDeviceCapabilityDualTouch(dualTouch);
    OnDeviceCapability25PtCalibration(twentyFivePoint);
    OnDeviceCapabilityAsicCameraImplementation(asicCamera);
    SP2_LOG(ZBLOG_PROCESSED_DATA,
            L"%s:  Device capabilities - dual touch %d, pimlet %d, non-proj %d, Kavio Multi-Touch %d, Passive Retro "
            L"Pen %d, dual sheet calibraton %d, 25 pt calibration %d, Pellion ASIC camera implementation %d",
            GetFriendlyPortName().GetString(), dualTouch ? 1 : 0, toolMode ? 1 : 0, (first >> 2) & 1,
            (first >> 3) & 1, (first >> 4) & 1, (first >> 5) & 1, twentyFivePoint ? 1 : 0, asicCamera ? 1 : 0);
}

void CSerialProtocol2StreamAnalyzer::Update4TouchMode()
{
    if (m_bCapabilityFourTouch.load())
        SendSet4Touch(theApp_G.m_serviceSettings.GetBoardEnable4TouchMode(GetBoardNumber()));
}

int CSerialProtocol2StreamAnalyzer::GetBoardSizeInInches()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 157)
        return 70;
    if (model != 153)
        return 0;
    const CAtlString serial = ReadGuarded(m_csReportTexts, m_strBoardSerialNumber);
    static const struct {
        const wchar_t* name;
        int inches;
    } kSizes[] = {
        {L"ZBX560", 77}, {L"ZBX565", 87}, {L"ZBE560", 77}, {L"ZBE565", 87}, {L"ZBA560", 77},
        {L"ZBA565", 87}, {L"ZBB560", 77}, {L"ZBB565", 87}, {L"ZMX560", 77}, {L"ZMX565", 87},
    };
    for (const auto& size : kSizes)
        if (serial.Find(size.name) >= 0)
            return size.inches;
    return 0;
}
