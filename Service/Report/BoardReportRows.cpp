#include "BoardReportRows.h"

#include "CServiceSettings.h"
#include "CZENTABoard.h"

namespace {

const unsigned char kReportCameraBoardModel = 142;    // the RT920
const unsigned char kResistiveBoardModel = 143;  // the ZB350
const unsigned char kThreeSheetBoardModel = 154;
const unsigned char kThreeSheetDisplayModel = 152;  // the ZBD350
const unsigned char kFourPointModel = 159;
const unsigned char kFirstLegacyModel = 128;
const unsigned char kLastLegacyModel = 133;

// Orientation points of a board whose stored grid is empty.
const int kDefaultOrientationPoints = 9;
const int kFourPointOrientation = 4;

CReportEntry Heading(const wchar_t* text)
{
    return CReportEntry(CAtlString(text), CReportEntry::StatusHighlight);
}

CReportEntry Value(const wchar_t* label, const CAtlString& value)
{
    return CReportEntry(CAtlString(label), value, CReportEntry::StatusNormal);
}

// A value row that turns red when the value holds one of the failure words (case as given).
CReportEntry Result(const wchar_t* label, const CAtlString& value, const wchar_t* failure,
                    const wchar_t* otherFailure)
{
    const bool failed = value.Find(failure) >= 0 || value.Find(otherFailure) >= 0;
    return CReportEntry(CAtlString(label), value, failed ? CReportEntry::StatusFail : CReportEntry::StatusNormal);
}

CReportEntry CameraBoardResult(const wchar_t* label, const CAtlString& value)
{
    return Result(label, value, L"Fail", L"fail");
}

CAtlString OnOff(bool on)
{
    return CAtlString(on ? L"On" : L"Off");
}

CAtlString FrameModeText(unsigned char mode)
{
    switch (mode) {
    case CZENTABoardStreamAnalyzer::FRAME_MODE_55_AA_DATA: return L"55_AA_DATA";
    case CZENTABoardStreamAnalyzer::FRAME_MODE_55_DATA_AA: return L"55_DATA_AA";
    case CZENTABoardStreamAnalyzer::FRAME_MODE_CHECKSUM: return L"CSL_DATA_CSH (Checksum)";
    case CZENTABoardStreamAnalyzer::FRAME_MODE_AA_AA_DATA: return L"AA_AA_DATA";
    default: return L"UNKNOWN";
    }
}

int OrientationPointCount(CServiceSettings& settings, int board, unsigned char model)
{
    if (model == kReportCameraBoardModel || model == kFourPointModel)
        return kFourPointOrientation;
    int width = 0;
    int height = 0;
    settings.GetBoardOrientationPoints(board, &width, &height, nullptr, 0);
    const int points = width * height;
    return points == 0 ? kDefaultOrientationPoints : points;
}

// --- the camera board's tests ---

struct PassFailTest {
    HALCYRA_TESTS slot;
    int code;  // three command bytes, highest first
    const wchar_t* label;
};

// Runs the device test, then shows whatever its result text holds (an earlier one on time-out).
CReportEntry RunPassFailTest(CSerialProtocol2StreamAnalyzer& analyzer, const PassFailTest& test)
{
    analyzer.HalcyraPassFailTest(test.code, test.slot);
    return CameraBoardResult(test.label, analyzer.GetHalcyraTestString(test.slot));
}

void AddPassFailGroup(std::vector<CReportEntry>& rows, CSerialProtocol2StreamAnalyzer& analyzer,
                      const wchar_t* heading, std::initializer_list<PassFailTest> tests)
{
    rows.push_back(Heading(heading));
    for (const PassFailTest& test : tests)
        rows.push_back(RunPassFailTest(analyzer, test));
}

const wchar_t* const kCameraLabels[CAMERA_SETTINGS_COUNT] = {
    L"Serial Number:",         L"Checksum:",
    L"Integration Time:",      L"Horizontal Blanking:",
    L"Vertical Blanking:",     L"Start Row:",
    L"Start Column:",          L"Focal Length:",
    L"X Optical Center:",      L"Y Optical Center:",
    L"Undistortion Coefficient 3:", L"Undistortion Coefficient 5:",
    L"Undistortion Coefficient 7:", L"Distortion Coefficient 3:",
    L"Distortion Coefficient 5:",   L"Distortion Coefficient 7:",
};

// Calibration query argument: the delta angle.
const unsigned char kDeltaAngleQuery = 2;

std::vector<CReportEntry> BuildCameraBoardRows(CSerialProtocol2StreamAnalyzer& analyzer)
{
    std::vector<CReportEntry> rows;
    rows.push_back(Heading(L"DSP Information Test"));
    rows.push_back(CameraBoardResult(L"Hardware version:", analyzer.GetHalcyraTestString(HALCYRA_HARDWARE_VERSION)));
    rows.push_back(CameraBoardResult(L"Serial number:", analyzer.GetHalcyraTestString(HALCYRA_SERIAL_NUMBER)));
    for (int camera = 0; camera < CSerialProtocol2StreamAnalyzer::kNumberOfCameras; ++camera) {
        rows.push_back(Heading(camera == 0 ? L"Camera 0 Information" : L"Camera 1 Information"));
        for (int setting = 0; setting < CAMERA_SETTINGS_COUNT; ++setting) {
            rows.push_back(CameraBoardResult(kCameraLabels[setting],
                                             analyzer.GetCameraString(static_cast<CAMERA_SETTINGS>(setting), camera)));
        }
    }
    AddPassFailGroup(rows, analyzer, L"Lens Parameter Test",
                     {{HALCYRA_LENS_TOP_LEFT, 0x310000, L"Top Left:"},
                      {HALCYRA_LENS_TOP_RIGHT, 0x310100, L"Top Right:"}});
    AddPassFailGroup(rows, analyzer, L"Camera Parameter Test",
                     {{HALCYRA_CAMERA_TOP_LEFT, 0x310001, L"Top Left:"},
                      {HALCYRA_CAMERA_TOP_RIGHT, 0x310101, L"Top Right:"}});
    AddPassFailGroup(rows, analyzer, L"Image Aquisition Test",
                     {{HALCYRA_VSYNC, 0x20002, L"Vsync:"},
                      {HALCYRA_DMA_TOP_LEFT, 0x310003, L"DMA Top Left Camera:"},
                      {HALCYRA_DMA_TOP_RIGHT, 0x310103, L"DMA Top Right Camera:"}});

    rows.push_back(Heading(L"Calibration Information"));
    analyzer.CalibrationInfo(kDeltaAngleQuery);
    const struct {
        HALCYRA_TESTS slot;
        const wchar_t* label;
    } calibration[] = {{HALCYRA_ASPECT_RATIO, L"Aspect Ratio:"},
                       {HALCYRA_HEIGHT_RATIO, L"Height Ratio:"},
                       {HALCYRA_LEFT_DELTA_ANGLE, L"Left Delta Angle:"},
                       {HALCYRA_RIGHT_DELTA_ANGLE, L"Right Delta Angle:"}};
    for (const auto& value : calibration)
        rows.push_back(CameraBoardResult(value.label, analyzer.GetHalcyraTestString(value.slot)));
    return rows;
}

// --- the resistive boards' start-up tests ---

enum ResistiveModels : unsigned {
    kModel143 = 1u,
    kModel152 = 2u,
    kModel154 = 4u,
    kAllResistive = kModel143 | kModel152 | kModel154,
};

struct StartUpRow {
    const wchar_t* label;  // a heading with a text is a format of that text
    ORVANE_TESTS text;     // kNoText: a heading without one
    unsigned models;
    bool heading;
};

const ORVANE_TESTS kNoText = ORVANE_TESTS_COUNT;

const StartUpRow kStartUpRows[] = {
    {L"Board Size:", ORVANE_BOARD_SIZE, kAllResistive, false},
    {L"Voltage Ranges", kNoText, kAllResistive, true},
    {L"X-:", ORVANE_X_MINUS, kAllResistive, false},
    {L"Y-:", ORVANE_Y_MINUS, kModel143, false},
    {L"Y+:", ORVANE_Y_PLUS, kModel143, false},
    {L"YL-:", ORVANE_Y_MINUS, kModel152 | kModel154, false},
    {L"YL+:", ORVANE_Y_PLUS, kModel152 | kModel154, false},
    {L"YR-:", ORVANE_YR_MINUS, kModel152 | kModel154, false},
    {L"YR+:", ORVANE_YR_PLUS, kModel152 | kModel154, false},
    {L"X+:", ORVANE_X_PLUS, kAllResistive, false},
    {L"USB Power:", ORVANE_USB_POWER, kModel143 | kModel152, false},
    {L"PWR_IN:", ORVANE_PWR_IN, kModel143 | kModel152, false},
    {L"VDD:", ORVANE_VDD, kModel143 | kModel152, false},
    {L"Sheet Resistance Ranges ( aspect ratio is %s)", ORVANE_ASPECT_RATIO, kAllResistive, true},
    {L"X:", ORVANE_X_RESISTANCE, kAllResistive, false},
    {L"Y:", ORVANE_Y_RESISTANCE, kModel143, false},
    {L"YL:", ORVANE_Y_RESISTANCE, kModel152 | kModel154, false},
    {L"YR:", ORVANE_YR_RESISTANCE, kModel152 | kModel154, false},
};

unsigned ResistiveModelBit(unsigned char model)
{
    switch (model) {
    case kResistiveBoardModel: return kModel143;
    case kThreeSheetDisplayModel: return kModel152;
    default: return kModel154;
    }
}

std::vector<CReportEntry> BuildResistiveBoardRows(unsigned char model, const CAtlString& portName,
                                                  CSerialProtocol2StreamAnalyzer& analyzer)
{
    std::vector<CReportEntry> rows;
    if (portName.Find(L"Bluetooth") >= 0) {
        rows.push_back(Heading(L"Please use USB connection for diagnostic information"));
        return rows;
    }
    const unsigned bit = ResistiveModelBit(model);
    for (const StartUpRow& row : kStartUpRows) {
        if (!(row.models & bit))
            continue;
        if (row.heading && row.text != kNoText) {
            CAtlString heading;
            heading.Format(row.label, analyzer.GetOrvaneTestString(row.text).GetString());
            rows.push_back(CReportEntry(heading, CReportEntry::StatusHighlight));
        } else if (row.heading) {
            rows.push_back(Heading(row.label));
        } else {
            rows.push_back(Result(row.label, analyzer.GetOrvaneTestString(row.text), L"OUT OF RANGE", L"failed"));
        }
    }
    return rows;
}

}  // namespace

CAtlString BoardSectionTitle(int board, bool usb, const CAtlString& portName)
{
    CAtlString title;
    if (usb)
        title.Format(L"Connected\t%s Information", portName.GetString());
    else
        title.Format(L"Connected ZENTA Board(%d) on \t%s Information:", board, portName.GetString());
    return title;
}

std::vector<CReportEntry> BuildGeneralRows(CServiceSettings& settings, int board, unsigned char model,
                                           CZENTABoard& boardObject)
{
    std::vector<CReportEntry> rows;
    rows.push_back(Value(L"Hardware Model:", boardObject.GetModelString(model)));
    const struct {
        const wchar_t* label;
        FIRMWARE_VERSIONS text;
    } firmware[] = {
        {L"Bootloader Firmware Version:", FIRMWARE_BOOTLOADER_VERSION},
        {L"Bootloader Firmware Checksum:", FIRMWARE_BOOTLOADER_CHECKSUM},
        {L"Application Firmware Version:", FIRMWARE_APPLICATION_VERSION},
        {L"Application Firmware Checksum:", FIRMWARE_APPLICATION_CHECKSUM},
        {L"Manufacturing Firmware Version:", FIRMWARE_MANUFACTURING_VERSION},
        {L"Manufacturing Firmware Checksum:", FIRMWARE_MANUFACTURING_CHECKSUM},
    };
    for (const auto& row : firmware)
        rows.push_back(Value(row.label, boardObject.GetFirmwareString(row.text)));

    if (settings.GetBoardIsUSB(board)) {
        CAtlString adapter;
        adapter.Format(L"%x(0x%x)", static_cast<unsigned>(settings.GetBoardUSBDongleVer(board)),
                       static_cast<unsigned>(settings.GetBoardUSBProductID(board)));
        rows.push_back(Value(L"ZENTA USB Adapter Version Number:", adapter));
    }
    if (model >= kFirstLegacyModel && model <= kLastLegacyModel) {
        CAtlString hardware;
        hardware.Format(L"%s", boardObject.GetHardwareVersion().GetString());
        rows.push_back(Value(L"Hardware Version:", hardware));
        rows.push_back(Value(L"Frame Mode is:", FrameModeText(boardObject.GetCurrentFrameMode())));
    }
    rows.push_back(Value(L"Projected Mode:", settings.GetBoardIsProjected(board) ? L"Projected" : L"Non-Projected"));
    rows.push_back(Value(L"Mouse Assist:", OnOff(settings.GetBoardIsMouseAssistOn(board))));
    rows.push_back(Value(L"Double Click Assist:", OnOff(settings.GetBoardIsDoubleClickAssistOn(board))));
    rows.push_back(Value(L"Hover:", OnOff(settings.GetBoardIsDoHover(board) != 0)));
    CAtlString orientation;
    orientation.Format(L"User Oriented (%d point)", OrientationPointCount(settings, board, model));
    rows.push_back(Value(L"Orientation:", orientation));
    return rows;
}

bool BuildModelTestRows(unsigned char model, const CAtlString& portName, CSerialProtocol2StreamAnalyzer& analyzer,
                        std::vector<CReportEntry>& rows, CAtlString& title)
{
    switch (model) {
    case kReportCameraBoardModel:
        title = L"RT920 Specific Tests";
        rows = BuildCameraBoardRows(analyzer);
        return true;
    case kResistiveBoardModel:
    case kThreeSheetBoardModel:
        title = L"ZB350 Specific Tests";
        rows = BuildResistiveBoardRows(model, portName, analyzer);
        return true;
    case kThreeSheetDisplayModel:
        title = L"ZBD350 Specific Tests";
        rows = BuildResistiveBoardRows(model, portName, analyzer);
        return true;
    default:
        return false;
    }
}
