// What the report's board tables show: captions, the general rows from the settings and the
// board object, the camera board's device tests and the resistive boards' start-up tests.

#include <gtest/gtest.h>

#include <functional>

#include "CZENTABoard.h"
#include "ReportTestSupport.h"

namespace reporttest {
namespace {

using ReportTables = ReportBoardsTest;

struct Row {
    std::string label;
    std::string value;
    std::string colour;
    bool operator==(const Row& other) const
    {
        return label == other.label && value == other.value && colour == other.colour;
    }
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.label << " | " << row.value << " | " << row.colour << "}";
}

std::vector<Row> Rows(const ReadSection& section)
{
    std::vector<Row> rows;
    for (const ReadRow& row : section.rows)
        rows.push_back({row.cells.empty() ? "" : row.cells[0], row.cells.size() > 1 ? row.cells[1] : "", row.colour});
    return rows;
}

// Stripes as the writer gives them to level-0 rows.
const char* Stripe(size_t index)
{
    return index % 2 ? kGrey : kWhite;
}

TEST_F(ReportTables, UsbCaptionsNameThePortAndSerialCaptionsTheBoardToo)
{
    BoardSpec usb;
    usb.usb = true;
    usb.portName = L"ZENTA USB";
    BoardSpec serial;
    serial.portName = L"COM3";
    AddBoard(usb);
    AddBoard(serial);
    EXPECT_EQ(Captions(ParseSections(RunReport())),
              (std::vector<std::string>{"Connected\tZENTA USB Information",
                                        "Connected ZENTA Board(2) on \tCOM3 Information:"}));
}

TEST_F(ReportTables, GeneralRowsOfALegacyUsbBoardInOrder)
{
    BoardSpec spec;
    spec.usb = true;
    spec.model = 130;
    spec.dongleVersion = 0x0123;
    spec.productId = 0x0041;
    spec.projected = false;
    spec.mouseAssist = true;
    spec.hover = 0;
    spec.gridWidth = 4;
    spec.gridHeight = 3;
    CZENTABoard* board = AddBoard(spec);
    board->SetCurrentFrameMode(3);
    board->SetLegacyHardwareVersion(L"Rev 2.1");
    const char* firmware[] = {"app 1.2", "app sum", "boot 0.9", "boot sum", "mfg 3", "mfg sum"};
    for (int i = 0; i < FIRMWARE_VERSIONS_COUNT; ++i)
        board->SetFirmwareInfo(static_cast<FIRMWARE_VERSIONS>(i), CAtlString(firmware[i]));

    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Hardware Model:", Utf8(board->GetModelString(130))},
        {"Bootloader Firmware Version:", "boot 0.9"},
        {"Bootloader Firmware Checksum:", "boot sum"},
        {"Application Firmware Version:", "app 1.2"},
        {"Application Firmware Checksum:", "app sum"},
        {"Manufacturing Firmware Version:", "mfg 3"},
        {"Manufacturing Firmware Checksum:", "mfg sum"},
        {"ZENTA USB Adapter Version Number:", "123(0x41)"},
        {"Hardware Version:", "Rev 2.1"},
        {"Frame Mode is:", "CSL_DATA_CSH (Checksum)"},
        {"Projected Mode:", "Non-Projected"},
        {"Mouse Assist:", "On"},
        {"Double Click Assist:", "Off"},
        {"Hover:", "Off"},
        {"Orientation:", "User Oriented (12 point)"},
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < expected.size(); ++i)
        rows.push_back({expected[i].first, expected[i].second, Stripe(i)});
    EXPECT_EQ(Rows(sections[0]), rows);
}

struct GeneralCase {
    const char* name;
    std::function<void(BoardSpec&)> spec;
    std::function<void(CZENTABoard&)> board;
    const char* label;
    const char* value;  // null: no such row
};

class ReportGeneralRows : public ReportBoardsTest, public ::testing::WithParamInterface<GeneralCase> {};

TEST_P(ReportGeneralRows, ShowTheValueOfTheBoard)
{
    const GeneralCase& c = GetParam();
    BoardSpec spec;
    spec.model = 130;
    c.spec(spec);
    CZENTABoard* board = AddBoard(spec);
    if (c.board)
        c.board(*board);
    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_GE(sections.size(), 1u);
    const ReadRow* row = FindRow(sections[0], c.label);
    if (!c.value) {
        EXPECT_EQ(row, nullptr);
        return;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->cells.size(), 2u);
    EXPECT_EQ(row->cells[1], c.value);
}

auto Model(unsigned char model)
{
    return [model](BoardSpec& s) { s.model = model; };
}
auto FrameMode(unsigned char mode)
{
    return [mode](CZENTABoard& b) { b.SetCurrentFrameMode(mode); };
}
auto GridOf(int width, int height)
{
    return [width, height](BoardSpec& s) {
        s.gridWidth = width;
        s.gridHeight = height;
    };
}
auto Hover(int hover)
{
    return [hover](BoardSpec& s) { s.hover = hover; };
}
auto Protocol2Model(unsigned char model, int width, int height)
{
    return [=](BoardSpec& s) {
        s.protocol2 = true;
        s.model = model;
        s.gridWidth = width;
        s.gridHeight = height;
    };
}
void Nothing(BoardSpec&) {}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReportGeneralRows,
    ::testing::Values(
        GeneralCase{"FrameMode1", Nothing, FrameMode(1), "Frame Mode is:", "55_AA_DATA"},
        GeneralCase{"FrameMode2", Nothing, FrameMode(2), "Frame Mode is:", "55_DATA_AA"},
        GeneralCase{"FrameMode4", Nothing, FrameMode(4), "Frame Mode is:", "AA_AA_DATA"},
        GeneralCase{"FrameMode0", Nothing, FrameMode(0), "Frame Mode is:", "UNKNOWN"},
        GeneralCase{"FrameMode5", Nothing, FrameMode(5), "Frame Mode is:", "UNKNOWN"},
        GeneralCase{"FirstLegacyModel", Model(128), nullptr, "Hardware Version:", "&nbsp;"},
        GeneralCase{"LastLegacyModel", Model(133), FrameMode(2), "Frame Mode is:", "55_DATA_AA"},
        GeneralCase{"Model134HasNoHardwareVersion", Model(134), nullptr, "Hardware Version:", nullptr},
        GeneralCase{"Model134HasNoFrameMode", Model(134), nullptr, "Frame Mode is:", nullptr},
        GeneralCase{"Model127HasNoFrameMode", Model(127), nullptr, "Frame Mode is:", nullptr},
        GeneralCase{"SerialBoardHasNoAdapter", Nothing, nullptr, "ZENTA USB Adapter Version Number:", nullptr},
        GeneralCase{"EmptyGridCountsNine", GridOf(0, 0), nullptr, "Orientation:", "User Oriented (9 point)"},
        GeneralCase{"GridOfTwoByTwo", GridOf(2, 2), nullptr, "Orientation:", "User Oriented (4 point)"},
        GeneralCase{"Model159CountsFour", Protocol2Model(159, 5, 5), nullptr, "Orientation:",
                    "User Oriented (4 point)"},
        GeneralCase{"HoverDefaultIsOn", Hover(-1), nullptr, "Hover:", "On"},
        GeneralCase{"HoverZeroIsOff", Hover(0), nullptr, "Hover:", "Off"},
        GeneralCase{"HoverOtherIsOn", Hover(7), nullptr, "Hover:", "On"},
        GeneralCase{"Projected", [](BoardSpec& s) { s.projected = true; }, nullptr, "Projected Mode:", "Projected"},
        GeneralCase{"DoubleClickAssist", [](BoardSpec& s) { s.doubleClickAssist = true; }, nullptr,
                    "Double Click Assist:", "On"},
        GeneralCase{"DeviceTextsAreEscaped", Nothing,
                    [](CZENTABoard& b) { b.SetFirmwareInfo(FIRMWARE_BOOTLOADER_VERSION, L"<b>1.0</b> & 'x'"); },
                    "Bootloader Firmware Version:", "&lt;b&gt;1.0&lt;/b&gt; &amp; &#39;x&#39;"}),
    [](const ::testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

// --- the camera board ---

using CameraBoardTables = ReportBoardsTest;

TEST_F(CameraBoardTables, RunsTheDeviceTestsAndShowsEveryResultInOrder)
{
    CZENTABoard* board = AddCameraBoard();
    board->SetKavioInfo(HALCYRA_HARDWARE_VERSION, L"DSP 1.0");
    board->SetKavioInfo(HALCYRA_SERIAL_NUMBER, L"SN-42");
    board->SetCameraInfo(0, CAMERA_SERIAL_NUMBER, L"CAM-A");
    board->SetCameraInfo(1, CAMERA_FOCAL_LENGTH, L"self test failed");
    DeviceOf(1)->FailTest(0x310003);

    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(FindRow(sections[0], "Orientation:")->cells[1], "User Oriented (4 point)");
    EXPECT_EQ(sections[1].caption, "RT920 Specific Tests");
    EXPECT_EQ(DeviceOf(1)->TestCodes(),
              (std::vector<int>{0x310000, 0x310100, 0x310001, 0x310101, 0x20002, 0x310003, 0x310103}));

    std::vector<std::string> labels = {"DSP Information Test", "Hardware version:", "Serial number:"};
    const std::vector<std::string> camera = {
        "Serial Number:", "Checksum:", "Integration Time:", "Horizontal Blanking:", "Vertical Blanking:",
        "Start Row:", "Start Column:", "Focal Length:", "X Optical Center:", "Y Optical Center:",
        "Undistortion Coefficient 3:", "Undistortion Coefficient 5:", "Undistortion Coefficient 7:",
        "Distortion Coefficient 3:", "Distortion Coefficient 5:", "Distortion Coefficient 7:"};
    for (const char* heading : {"Camera 0 Information", "Camera 1 Information"}) {
        labels.push_back(heading);
        labels.insert(labels.end(), camera.begin(), camera.end());
    }
    const std::vector<std::string> tests = {
        "Lens Parameter Test", "Top Left:", "Top Right:", "Camera Parameter Test", "Top Left:", "Top Right:",
        "Image Aquisition Test", "Vsync:", "DMA Top Left Camera:", "DMA Top Right Camera:",
        "Calibration Information", "Aspect Ratio:", "Height Ratio:", "Left Delta Angle:", "Right Delta Angle:"};
    labels.insert(labels.end(), tests.begin(), tests.end());
    EXPECT_EQ(Labels(sections[1]), labels);

    const ReadSection& tests142 = sections[1];
    const auto rowAt = [&](const std::string& label, size_t from = 0) { return FindRow(tests142, label, from); };
    for (const char* heading : {"DSP Information Test", "Camera 0 Information", "Lens Parameter Test",
                                "Calibration Information"}) {
        ASSERT_NE(rowAt(heading), nullptr) << heading;
        EXPECT_EQ(rowAt(heading)->cells.size(), 1u) << heading;
        EXPECT_EQ(rowAt(heading)->colour, kGreen) << heading;
    }
    EXPECT_EQ(rowAt("Hardware version:")->cells[1], "DSP 1.0");
    EXPECT_EQ(rowAt("Serial number:")->cells[1], "SN-42");
    EXPECT_EQ(rowAt("Serial Number:")->cells[1], "CAM-A");
    // The second camera's focal length holds "fail": a red row.
    const ReadRow* focal = rowAt("Focal Length:", 20);
    EXPECT_EQ(focal->cells[1], "self test failed");
    EXPECT_EQ(focal->colour, kRed);

    const ReadRow* dmaLeft = rowAt("DMA Top Left Camera:");
    EXPECT_EQ(dmaLeft->cells[1], "Fail");
    EXPECT_EQ(dmaLeft->colour, kRed);
    const size_t cameraTests = 3 + 2 * 17 + 3 + 1;  // the camera parameter group's first row
    const ReadRow* cameraTopRight = rowAt("Top Right:", cameraTests);
    EXPECT_EQ(cameraTopRight->cells[1], "Pass");
    EXPECT_NE(cameraTopRight->colour, kRed);
    EXPECT_EQ(rowAt("DMA Top Right Camera:")->cells[1], "Pass");

    EXPECT_EQ(rowAt("Aspect Ratio:")->cells[1], "1.333333");
    EXPECT_EQ(rowAt("Left Delta Angle:")->cells[1], "-0.500000");
    EXPECT_NE(rowAt("Left Delta Angle:")->colour, kRed);
    EXPECT_EQ(rowAt("Right Delta Angle:")->colour, kRed);
}

TEST_F(CameraBoardTables, ATestWithoutAnswerShowsTheTextItHadBefore)
{
    CZENTABoard* board = AddCameraBoard();
    board->SetKavioInfo(HALCYRA_DMA_TOP_RIGHT, L"Pass");
    DeviceOf(1)->Silence(0x310103);
    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(FindRow(sections[1], "DMA Top Right Camera:")->cells[1], "Pass");
    EXPECT_EQ(FindRow(sections[1], "Vsync:")->cells[1], "Pass");
}

// --- the resistive boards ---

struct ResistiveCase {
    const char* name;
    unsigned char model;
    const wchar_t* portName;
    const char* title;
    std::vector<std::string> labels;
};

class ResistiveBoardTables : public ReportBoardsTest, public ::testing::WithParamInterface<ResistiveCase> {};

TEST_P(ResistiveBoardTables, ShowTheRowsOfTheModel)
{
    const ResistiveCase& c = GetParam();
    BoardSpec spec;
    spec.protocol2 = true;
    spec.model = c.model;
    spec.portName = c.portName;
    CZENTABoard* board = AddBoard(spec);
    board->SetOrvaneTestString(ORVANE_ASPECT_RATIO, L"4:3");
    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1].caption, c.title);
    EXPECT_EQ(Labels(sections[1]), c.labels);
}

const std::vector<std::string> kVoltageStart = {"Board Size:", "Voltage Ranges", "X-:"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const char kSheetHeading[] = "Sheet Resistance Ranges ( aspect ratio is 4:3)";

INSTANTIATE_TEST_SUITE_P(
    Models, ResistiveBoardTables,
    ::testing::Values(
        ResistiveCase{"Model143OverBluetooth", 143, L"Bluetooth Serial", "ZB350 Specific Tests",
                      {"Please use USB connection for diagnostic information"}},
        ResistiveCase{"Model143", 143, L"ZENTA USB", "ZB350 Specific Tests",
                      Joined({kVoltageStart,
                              {"Y-:", "Y+:", "X+:", "USB Power:", "PWR_IN:", "VDD:", kSheetHeading, "X:", "Y:"}})},
        ResistiveCase{"Model154", 154, L"ZENTA USB", "ZB350 Specific Tests",
                      Joined({kVoltageStart,
                              {"YL-:", "YL+:", "YR-:", "YR+:", "X+:", kSheetHeading, "X:", "YL:", "YR:"}})},
        ResistiveCase{"Model152", 152, L"ZENTA USB", "ZBD350 Specific Tests",
                      Joined({kVoltageStart, {"YL-:", "YL+:", "YR-:", "YR+:", "X+:", "USB Power:", "PWR_IN:", "VDD:",
                                              kSheetHeading, "X:", "YL:", "YR:"}})},
        ResistiveCase{"Model152OverBluetooth", 152, L"My Bluetooth link", "ZBD350 Specific Tests",
                      {"Please use USB connection for diagnostic information"}},
        // The port-name test is case-sensitive.
        ResistiveCase{"LowerCaseBluetoothIsNotBluetooth", 143, L"bluetooth", "ZB350 Specific Tests",
                      Joined({kVoltageStart,
                              {"Y-:", "Y+:", "X+:", "USB Power:", "PWR_IN:", "VDD:", kSheetHeading, "X:", "Y:"}})}),
    [](const ::testing::TestParamInfo<ResistiveCase>& info) { return std::string(info.param.name); });

// A board whose start-up tests and firmware queries never answered.
TEST_F(ReportTables, UnansweredTestsShowAsRedFailuresAndUnreportedFirmwareAsNotAvailable)
{
    BoardSpec spec;
    spec.protocol2 = true;
    spec.model = 143;
    AddBoard(spec);
    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 2u);
    for (const char* label : {"X-:", "Y+:", "USB Power:", "VDD:", "X:"}) {
        const ReadRow* row = FindRow(sections[1], label);
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(row->cells[1], "Test failed") << label;
        EXPECT_EQ(row->colour, kRed) << label;
    }
    for (const char* label : {"Bootloader Firmware Version:", "Application Firmware Checksum:"}) {
        const ReadRow* row = FindRow(sections[0], label);
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(row->cells[1], "Not Available") << label;
    }
}

TEST_F(ReportTables, ResistiveRowsTurnRedOnlyForOutOfRangeOrFailed)
{
    BoardSpec spec;
    spec.protocol2 = true;
    spec.model = 143;
    CZENTABoard* board = AddBoard(spec);
    const struct {
        ORVANE_TESTS text;
        const wchar_t* value;
        const char* label;
        const char* shown;
        bool red;
    } cases[] = {
        {ORVANE_X_MINUS, L"1.2V OUT OF RANGE", "X-:", "1.2V OUT OF RANGE", true},
        {ORVANE_Y_MINUS, L"test failed", "Y-:", "test failed", true},
        {ORVANE_Y_PLUS, L"Failed", "Y+:", "Failed", false},
        {ORVANE_X_PLUS, L"out of range", "X+:", "out of range", false},
        {ORVANE_USB_POWER, L"5.0V", "USB Power:", "5.0V", false},
        {ORVANE_BOARD_SIZE, L"77\"", "Board Size:", "77&quot;", false},
    };
    for (const auto& c : cases)
        board->SetOrvaneTestString(c.text, c.value);
    const std::vector<ReadSection> sections = ParseSections(RunReport());
    ASSERT_EQ(sections.size(), 2u);
    for (const auto& c : cases) {
        const ReadRow* row = FindRow(sections[1], c.label);
        ASSERT_NE(row, nullptr) << c.label;
        EXPECT_EQ(row->colour == kRed, c.red) << c.label;
        EXPECT_EQ(row->cells[1], c.shown) << c.label;
    }
    EXPECT_EQ(FindRow(sections[1], "Voltage Ranges")->colour, kGreen);
}

}  // namespace
}  // namespace reporttest
