// The board's identity answers by device kind, and the device-state and capability reports it
// passes on to clients and registered applications.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestsSdkClient.h"
#include "CBuf2UCMessage.h"
#include "CMultiPointContactHandler.h"
#include "NetNamespace.h"
#include "Sp2TestSupport.h"

namespace boardevents {
namespace {

using boardtest::Settings;

// A board whose legacy analyser the test hands the controller's checksum answer.
class ChecksumAnswerBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void AnswerLegacyChecksum(unsigned short checksum)
    {
        DecodeDiagnosticMessage(0x00, static_cast<unsigned char>(checksum & 0xFF), static_cast<unsigned char>(checksum >> 8));
    }
};

class BoardIdentityDeviceStateTest : public BoardEventsFixture {
protected:
    enum Kind { kLegacy, kProtocol2, kSlate, kLectern };

    std::unique_ptr<CZENTABoard> OpenBoard(const wchar_t* path, Kind kind, unsigned short product = 1)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path, ZB_PORT_NONE, product));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, kind == kProtocol2);
        Settings().SetBoardIsWirelessSlate(board, kind == kSlate);
        Settings().SetBoardIsDraviumRK640(board, kind == kLectern);
        connection->Open();
        return std::make_unique<CZENTABoard>(board);
    }

    boardtest::FakeConnection* connection = nullptr;  // owned by the board record
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardIdentityDeviceStateTest);

TEST_F(BoardIdentityDeviceStateTest, ModelNumbersAndHardwareVersionsFollowTheDeviceKind)
{
    const struct {
        const wchar_t* path;
        Kind kind;
        unsigned short product;
        unsigned char model;
        const wchar_t* hardware;  // null: not compared
    } cases[] = {
        {L"/dev/zb-id-slate-129", kSlate, 129, 64, L"Skyquill"},
        {L"/dev/zb-id-slate-130", kSlate, 130, 70, L"ZENTA Slate"},
        {L"/dev/zb-id-lectern-195", kLectern, 195, 66, nullptr},
        {L"/dev/zb-id-lectern-9", kLectern, 9, 65, nullptr},
        {L"/dev/zb-id-frame-105", kLegacy, 105, 159, nullptr},
    };
    for (const auto& c : cases) {
        auto board = OpenBoard(c.path, c.kind, c.product);
        EXPECT_EQ(c.model, board->GetModelNumber()) << c.product;
        if (c.hardware)
            EXPECT_EQ(CAtlString(c.hardware), board->GetHardwareVersion()) << c.product;
        // A model set from outside does not change these answers.
        board->SetBoardModelNumber(7);
        EXPECT_EQ(c.model, board->GetModelNumber()) << c.product;
    }
}

TEST_F(BoardIdentityDeviceStateTest, ASetModelGoesToTheAnalyserOfTheBoardsKind)
{
    auto frame = OpenBoard(L"/dev/zb-id-set-frame", kLegacy, 105);
    frame->SetBoardModelNumber(7);
    EXPECT_EQ(7, frame->GetLegacyModelNumber());
    EXPECT_EQ(159, frame->GetModelNumber());
    auto legacy = OpenBoard(L"/dev/zb-id-set-legacy", kLegacy, 1);
    legacy->SetBoardModelNumber(133);
    EXPECT_EQ(133, legacy->GetModelNumber());
    auto protocol2 = OpenBoard(L"/dev/zb-id-set-sp2", kProtocol2, 1);
    protocol2->SetBoardModelNumber(152);
    EXPECT_EQ(152, protocol2->GetModelNumber());
    EXPECT_EQ(0, protocol2->GetLegacyModelNumber());
    auto slate = OpenBoard(L"/dev/zb-id-set-slate", kSlate, 130);
    slate->SetBoardModelNumber(152);
    EXPECT_EQ(0, slate->GetLegacyModelNumber());
    EXPECT_EQ(0, slate->GetProtocol2ModelNumber());
}

TEST_F(BoardIdentityDeviceStateTest, DeviceStateReportsReachClients)
{
    boardtest::LogCapture log(ZBLOG_PROCESSED_DATA);
    auto board = OpenBoard(L"/dev/zb-id-state", kProtocol2);
    const int number = board->GetBoardNumber();
    auto ints = [](int offset, std::vector<int> v) {
        CVariableIntMessage message(ZBSDKCatalogue::Id(offset), static_cast<int>(v.size()), v[0], v[1], v[2]);
        return zbtest::MessageBytes(message);
    };
    ConnectionBytes calibration{1, 2, 3};
    CBuf2UCMessage calibrationEvent(ZBSDKCatalogue::Id(121), calibration.data(), 3);
    const struct {
        const char* name;
        std::function<void()> report;
        std::vector<std::string> events;
    } cases[] = {
        {"battery", [&] { board->OnUpdateBatteryStatus(number, 80); }, {TwoInts(158, number, 80)}},
        {"fulcra", [&] { board->OnUpdateFulcraStatus(number, 2); }, {TwoInts(221, number, 2)}},
        {"fulcra asked", [&] { board->OnGetFulcraStateUpdate(); }, {}},
        {"pen tray", [&] { board->OnPenTrayExists(true); }, {TwoInts(256, number, 1)}},
        {"bellagon battery", [&] { board->OnUpdateBellagonBatteryStatus(1); }, {ints(274, {number, 1, -1})}},
        {"mode switch", [&] { board->OnToolOperatingModeSupported(); }, {HardwareParameter(number, 24, 1.0)}},
        {"filters on", [&] { board->OnBoardEnableHardwareFilters(true); }, {HardwareParameter(number, 32, 1.0)}},
        {"filters off", [&] { board->OnBoardEnableHardwareFilters(false); }, {HardwareParameter(number, 32, 0.0)}},
        {"video map 0 1 2", [&] { board->OnUsbAndVideoMap(0, 1, 2); }, {IntHardwareParameter(number, 0, 0x050100)}},
        {"video map 8 9 10", [&] { board->OnUsbAndVideoMap(8, 9, 10); }, {IntHardwareParameter(number, 0, 0x030204)}},
        {"suspended", [&] { board->OnControlDeviceSuspended(1); }, {IntHardwareParameter(number, 2, 1)}},
        {"proximity", [&] { board->OnProximityControl(3); }, {IntHardwareParameter(number, 3, 3)}},
        {"camera calibration", [&] { board->OnArbxCalibration(calibration.data(), 3); },
         {zbtest::MessageBytes(calibrationEvent)}},
        // Not a slate or a lectern: no stylus tip.
        {"stylus tip asked", [&] { board->OnGetStylusTipStateUpdate(); }, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Events(c.report), c.events) << c.name;
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Mode switch supported"));
}

TEST_F(BoardIdentityDeviceStateTest, CapabilitiesGoToTheRegisteredApplications)
{
    auto board = OpenBoard(L"/dev/zb-id-capabilities", kProtocol2);
    const std::string number = std::to_string(board->GetBoardNumber());
    board->OnDeviceCapabilityDualTouch(true);
    board->OnDeviceCapability25PtCalibration(false);
    board->OnDeviceCapabilityAsicCameraImplementation(true);
    board->OnDeviceCapabilityProximityImplementation(true);
    EXPECT_EQ(app->Calls(), (std::vector<std::string>{"capability " + number + " 0 1", "capability " + number + " 1 0",
                                                      "capability " + number + " 2 1", "capability " + number + " 3 1"}));
}

// The firmware checksum a board gives is the one its own analyser took from the controller.
TEST_F(BoardIdentityDeviceStateTest, TheFirmwareChecksumComesFromTheAnalyserOfTheBoardsKind)
{
    connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(L"/dev/zb-id-checksum-legacy"));
    const int legacyNumber = boardtest::AddBoard(connection);
    Settings().SetBoardIsSerialProtocol2(legacyNumber, false);
    connection->Open();
    ChecksumAnswerBoard legacy(legacyNumber);
    legacy.AnswerLegacyChecksum(0x1234);
    EXPECT_EQ(0x1234u, legacy.GetFwCheckSum());

    auto board = OpenBoard(L"/dev/zb-id-checksum-sp2", kProtocol2);
    board->SetModelNumber(0x01);  // device type 1
    // The controller's application checksum, 0x5678.
    ConnectionBytes bytes{0};
    const ConnectionBytes frame = sp2test::Frame(0x80, {0x01, 0, 4, 0x56, 0x78});
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    CZBIOPacket packet;
    packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
    board->OnReadEvent(&packet);
    EXPECT_EQ(0x5678u, board->GetFwCheckSum());
    EXPECT_EQ(0u, board->GetQCCheckSum());
}

TEST_F(BoardIdentityDeviceStateTest, TheGestureAspectRatioIsTheBoardsSetting)
{
    auto board = OpenBoard(L"/dev/zb-id-aspect", kProtocol2);
    CBellagonGesture& gesture = board->GetMultiPointContactHandler().GetBellagonGesture();
    for (float ratio : {1.75f, 0.5f}) {
        Settings().SetBoardBellagonAspectRatio(board->GetBoardNumber(), ratio);
        board->SetGestureAspectRatioFromSettings();
        EXPECT_DOUBLE_EQ(ratio, gesture.GetAspectRatio());
    }
}

TEST_F(BoardIdentityDeviceStateTest, SlatesAnswerTheirStylusTipAndTakeItsPressure)
{
    auto slate = OpenBoard(L"/dev/zb-id-tip", kSlate, 130);
    const int number = slate->GetBoardNumber();
    slate->OnStylusTipConfigChange(4);
    EXPECT_EQ(4, Settings().GetBoardTipPressure(number));
    EXPECT_EQ(Events([&] { slate->OnGetStylusTipStateUpdate(); }), (std::vector<std::string>{TwoInts(162, number, 4)}));
    auto legacy = OpenBoard(L"/dev/zb-id-tip-legacy", kLegacy);
    Settings().SetBoardTipPressure(legacy->GetBoardNumber(), 2);
    legacy->OnStylusTipConfigChange(9);
    EXPECT_EQ(2, Settings().GetBoardTipPressure(legacy->GetBoardNumber()));
}

TEST_F(BoardIdentityDeviceStateTest, PenFingerModeIsKeptAndSentOnlyByProtocol2Boards)
{
    auto board = OpenBoard(L"/dev/zb-id-pen-finger", kProtocol2);
    const int number = board->GetBoardNumber();
    sp2test::RecordingAnalyzer reference;
    reference.SendSetFingerPenMode(2);
    const ConnectionBytes sent = reference.TakeSent().at(0);
    const size_t from = connection->Written().size();
    board->OnPenFingerMode(2);
    Settings().LoadBoardPenFingerMode(number);
    EXPECT_EQ(2, Settings().GetBoardPenFingerMode(number));
    ASSERT_EQ(from + 1, connection->Written().size());
    const ConnectionBytes written = connection->Written().back();
    EXPECT_NE(std::search(written.begin(), written.end(), sent.begin(), sent.end()), written.end());

    auto legacy = OpenBoard(L"/dev/zb-id-pen-finger-legacy", kLegacy);
    const size_t legacyFrom = connection->Written().size();
    legacy->OnPenFingerMode(2);
    EXPECT_EQ(legacyFrom, connection->Written().size());
    EXPECT_NE(2, Settings().GetBoardPenFingerMode(legacy->GetBoardNumber()));
}

TEST_F(BoardIdentityDeviceStateTest, AFinishedCameraCalibrationDropsTheStoredOrientation)
{
    boardtest::LogCapture log(ZBLOG_DEBUG);
    auto board = OpenBoard(L"/dev/zb-id-calibrated", kProtocol2);
    const int number = board->GetBoardNumber();
    std::vector<tagCORRECTINFO> grid(4, tagCORRECTINFO{100, 100, 1000, 1000});
    Settings().SetBoardOrientationPoints(number, 2, 2, grid.data(), 0);
    board->OnBoardOrientPointCorrectionEnabled(true);
    EXPECT_TRUE(Settings().GetBoardOrientPointCorrectionEnabled(number));
    board->OnBellagonCalibrationDone();
    int width = 0, height = 0;
    EXPECT_FALSE(Settings().GetBoardOrientationPoints(number, &width, &height, nullptr, 0));
    EXPECT_FALSE(Settings().GetBoardOrientPointCorrectionEnabled(number));
    EXPECT_EQ(1u, log.Count("Deleting previous Veraze configuration"));
    EXPECT_EQ(1u, log.Count(Port(*board) + ": OnBoardOrientPointCorrectionEnabled - 0"));
}

}  // namespace
}  // namespace boardevents
