// Firmware of the display tool bar and of protocol-2 devices from the board: the family and file
// a check looks up in the drivers folder's firmware information file, the results and errors
// clients see, the image check, and a paused flash taken up again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestsSdkClient.h"
#include "HexRecord.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "SimulatedFlash.h"
#include "Sp2TestSupport.h"
#include "Sp2UpgradeTestSupport.h"

namespace boardevents {
namespace {

using boardtest::Settings;

constexpr int kQBarCheck = 127, kQBarError = 132;
constexpr int kDeviceCheck = 133, kDeviceStep = 136, kDeviceError = 137;

// An Intel hex record of `type` at `address` with its checksum.
std::string HexLine(unsigned char type, unsigned short address, const std::vector<unsigned char>& data)
{
    return HexRecord(address, data, type);
}

const std::string kGoodImage = HexLine(4, 0, {0, 0}) + HexLine(0, 0x0100, {1, 2, 3, 4, 5, 6, 7, 8}) + HexLine(1, 0, {});

// A board whose analysers the test drives as its device would.
class FlashBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    // The display tool bar answers presence and its firmware version.
    void ReportQBar(unsigned short version)
    {
        DecodeQBarMessage(0x00, 1, 0);
        DecodeQBarMessage(0x02, static_cast<unsigned char>(version), static_cast<unsigned char>(version >> 8));
    }
    // Runs once, right after the next device check is reported.
    std::function<void()> afterCheckReport;
    void OnDeviceCheckUpgrade(int deviceVersion, int fileVersion) override
    {
        CZENTABoard::OnDeviceCheckUpgrade(deviceVersion, fileVersion);
        if (std::function<void()> run = std::exchange(afterCheckReport, nullptr))
            run();
    }
};

class BoardDeviceFlashTest : public BoardEventsFixture {
protected:
    void SetUp() override
    {
        BoardEventsFixture::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        drivers = zbtest::SandboxPath(std::string("flash.") + info->name()) + "/drivers";
        firmware = drivers + "/bin/Firmware";  // the launcher's drivers folder is <setting>/bin
        launchertest::MakeFolders(firmware + "/Quintrel");
        launchertest::MakeFolders(firmware + "/ZB6");
        launchertest::MakeFolders(firmware + "/ZBD");
        WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory", launchertest::W(drivers),
                              CAtlString());
    }

    void WriteInfo(const std::string& text) { std::ofstream(firmware + "/FIRMWARE.ini") << text; }
    void WriteFile(const std::string& relative, const std::string& text)
    {
        std::ofstream(firmware + "/" + relative) << text;
    }

    // An open board of the kind given (protocol 2 or legacy) on a fake connection.
    std::unique_ptr<FlashBoard> OpenBoard(const wchar_t* path, bool protocol2)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, protocol2);
        connection->Open();
        return std::make_unique<FlashBoard>(board);
    }
    // The packet a protocol-2 device sends.
    static void Deliver(CZENTABoard& board, const std::vector<unsigned char>& frame)
    {
        std::vector<unsigned char> bytes{0};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        CZBIOPacket packet;
        packet.FillData(bytes.data(), static_cast<int>(bytes.size()), true, false);
        board.OnReadEvent(&packet);
    }

    // The flash events the action makes (a protocol-2 board also reports its status changes).
    template <class Action>
    std::vector<std::string> Flash(Action action)
    {
        return Only(Events(action), {kQBarCheck, 130, 131, kQBarError, kDeviceCheck, 135, kDeviceStep, kDeviceError});
    }

    // Plays the frames the board writes from packet `from` on to the flash and delivers its answers,
    // until the board writes no more.
    void PlayTo(zbtest::CSimulatedFlash& flash, CZENTABoard& board, size_t from)
    {
        for (std::vector<sp2upgrade::Bytes> written = connection->Written(); from < written.size();
             written = connection->Written()) {
            for (; from < written.size(); ++from) {
                const sp2upgrade::Bytes packet(written[from].begin() + 1, written[from].end());
                for (const sp2upgrade::SentFrame& frame : sp2upgrade::FramesOf({packet}, 0))
                    for (const zbtest::SimulatorReply& reply : flash.Answer(frame.command, frame.payload))
                        Deliver(board, sp2test::Frame(reply.command, reply.payload));
            }
        }
    }

    std::string drivers;
    std::string firmware;
    boardtest::FakeConnection* connection = nullptr;  // owned by the board record
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardDeviceFlashTest);

TEST_F(BoardDeviceFlashTest, TheToolBarsFamilyFollowsItsVersionAndANewerFileIsOffered)
{
    WriteInfo("[QBAR_MASTER2]\nVER=3.5\nFWFILENAME=bar2.hex\n[QBAR_MASTER3]\nVER=3.1\nFWFILENAME=bar3.hex\n");
    WriteFile("Quintrel/bar2.hex", kGoodImage);
    WriteFile("Quintrel/bar3.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-family", false);
    const struct {
        unsigned short bar;
        int result;
    } cases[] = {
        {0x2FE, 0x2FE << 16 | 0x305},  // QBAR_MASTER2 (0x2FF would read as "no tool bar")
        {0x300, 0x300 << 16 | 0x301},  // QBAR_MASTER3
        {0x301, 0},                    // the same version: nothing newer
    };
    for (const auto& c : cases) {
        Flash([&] { board->ReportQBar(c.bar); });
        EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }), (std::vector<std::string>{Int(kQBarCheck, c.result)}))
            << std::hex << c.bar;
    }
}

TEST_F(BoardDeviceFlashTest, ToolBarChecksReportTheirErrors)
{
    WriteInfo("[QBAR_MASTER2]\nVER=2.6\nFWFILENAME=bar2.hex\n");
    auto board = OpenBoard(L"/dev/zb-flash-bar-errors", false);
    Flash([&] { board->ReportQBar(0x0205); });
    // The file named is missing.
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }), (std::vector<std::string>{Int(kQBarError, 3)}));
    WriteFile("Quintrel/bar2.hex", kGoodImage);
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }),
              (std::vector<std::string>{Int(kQBarCheck, 0x0205 << 16 | 0x0206)}));
    WriteInfo("[QBAR_MASTER2]\nVER=2.5\nFWFILENAME=bar2.hex\n");
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }), (std::vector<std::string>{Int(kQBarCheck, 0)}));
    std::remove((firmware + "/FIRMWARE.ini").c_str());
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }), (std::vector<std::string>{Int(kQBarError, 2)}));
    connection->Close();
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }), (std::vector<std::string>{Int(kQBarError, 0)}));
}

TEST_F(BoardDeviceFlashTest, ABoardWithoutAToolBarSaysSoButStillChecksAndDoesNotFlash)
{
    WriteInfo("[QBAR_MASTER3]\nVER=3.1\nFWFILENAME=bar3.hex\n");
    WriteFile("Quintrel/bar3.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-no-bar", false);
    EXPECT_EQ(Flash([&] { board->CheckQBarUpgrade(); }),
              (std::vector<std::string>{Int(kQBarError, 1), Int(kQBarCheck, 0x300 << 16 | 0x301)}));
    EXPECT_EQ(Flash([&] { board->OnBeginQBarFlashWizard(); }), (std::vector<std::string>{Int(kQBarError, 1)}));
}

TEST_F(BoardDeviceFlashTest, ImagesPassTheCheckOnlyWhenEveryLineIsAWholeRecordWithItsChecksum)
{
    std::string badSum = HexLine(0, 0x0100, {1, 2, 3, 4});
    badSum[badSum.size() - 2] ^= 1;
    std::string shortLine = HexLine(0, 0x0100, {1, 2, 3, 4});
    shortLine.erase(shortLine.size() - 5, 4);
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } cases[] = {
        {"good", kGoodImage, true},
        {"wrong checksum", HexLine(4, 0, {0, 0}) + badSum + HexLine(1, 0, {}), false},
        {"stray comment", HexLine(4, 0, {0, 0}) + "; built today\n" + HexLine(0, 0x0100, {1}) + HexLine(1, 0, {}),
         false},
        {"line shorter than its count", HexLine(4, 0, {0, 0}) + shortLine + HexLine(1, 0, {}), false},
        {"not hex", HexLine(4, 0, {0, 0}) + ":04010000XXYYZZWW00\n" + HexLine(1, 0, {}), false},
    };
    for (const auto& c : cases) {
        WriteFile("ZB6/image.hex", c.text);
        EXPECT_EQ(CZENTABoard::CheckFile(CAtlString((firmware + "/ZB6/image.hex").c_str())), c.valid)
            << c.name;
    }
    EXPECT_FALSE(CZENTABoard::CheckFile(CAtlString((firmware + "/ZB6/missing.hex").c_str())));
}

TEST_F(BoardDeviceFlashTest, DeviceChecksReportTheirErrorsInOrder)
{
    auto board = OpenBoard(L"/dev/zb-flash-device-errors", true);
    board->SetModelNumber(0x01);  // model 143, family ZB6
    ASSERT_EQ(143, board->GetModelNumber());
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceError, 2)}));
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceError, 3)}));
    WriteFile("ZB6/zb6.hex", HexLine(4, 0, {0, 0}) + "junk\n" + HexLine(1, 0, {}));
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceError, 4)}));
    // A model of the ZB6 family that is not flashed this way.
    board->SetBoardModelNumber(150);
    WriteFile("ZB6/zb6.hex", kGoodImage);
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceError, 6)}));
    connection->Close();
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceError, 1)}));
}

TEST_F(BoardDeviceFlashTest, AnUnknownDeviceVersionIsAskedForAndItsAnswerCompared)
{
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    WriteFile("ZB6/zb6.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-device-version", true);
    board->SetModelNumber(0x01);
    const size_t written = connection->Written().size();
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceStep, 5)}));
    ASSERT_EQ(written + 1, connection->Written().size());  // the device information query
    // The device answers version 5.2.17: the analyser takes the check up again.
    EXPECT_THAT(Flash([&] { Deliver(*board, sp2test::Frame(0x80, {0x01, 0, 3, 5, 2, 17, 0})); }),
                ::testing::Contains(TwoInts(kDeviceCheck, 0x05020011, 0x05021101)));
}

TEST_F(BoardDeviceFlashTest, AFlashAskedForWhileOneIsPausedResumesItWithoutAnyCheck)
{
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    WriteFile("ZB6/zb6.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-resume", true);
    board->SetModelNumber(0x01);
    const std::vector<std::string> started = Flash([&] { board->OnBeginDeviceFlashWizard(0x01, 0, 0); });
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), Int(kDeviceStep, 1));
    ASSERT_NE(0, board->GetFlashStatus());
    // Even without the information file, the paused step is repeated (its error first).
    std::remove((firmware + "/FIRMWARE.ini").c_str());
    const size_t written = connection->Written().size();
    const std::vector<std::string> resumed = Flash([&] { board->OnBeginDeviceFlashWizard(0x01, 0, 0); });
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(resumed.front(), Int(kDeviceError, 9));
    EXPECT_THAT(resumed, ::testing::Not(::testing::Contains(Int(kDeviceStep, 1))));
    EXPECT_EQ(written + 1, connection->Written().size());
}

TEST_F(BoardDeviceFlashTest, AnUpgradeCheckDuringAFlashReportsItsStepAndLeavesItRunning)
{
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    WriteFile("ZB6/zb6.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-check-running", true);
    board->SetModelNumber(0x01);
    ASSERT_FALSE(Flash([&] { board->OnBeginDeviceFlashWizard(0x01, 0, 0); }).empty());
    const int state = board->GetFlashStatus();
    ASSERT_NE(0, state);
    const size_t written = connection->Written().size();
    EXPECT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceStep, state)}));
    EXPECT_EQ(state, board->GetFlashStatus());
    EXPECT_EQ(written, connection->Written().size());
}

// The device's version answer is being checked when a client's flash starts (on another thread in
// the service): the check is reported, and the flash goes on with the device's next answer.
TEST_F(BoardDeviceFlashTest, AVersionAnswerCheckedAsAFlashStartsLeavesTheFlashToWriteTheImage)
{
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    WriteFile("ZB6/zb6.hex", kGoodImage);
    auto board = OpenBoard(L"/dev/zb-flash-check-as-flash-starts", true);
    board->SetModelNumber(0x01);
    ASSERT_EQ(Flash([&] { board->CheckDeviceUpgrade(0x01, 0, 3); }), (std::vector<std::string>{Int(kDeviceStep, 5)}));
    board->afterCheckReport = [&] { board->OnBeginDeviceFlashWizard(0x01, 0, 0); };
    zbtest::CSimulatedFlash flash({});
    const size_t before = connection->Written().size();
    const std::vector<std::string> events = Flash([&] {
        Deliver(*board, sp2test::Frame(0x80, {0x01, 0, 3, 5, 2, 17, 0}));
        PlayTo(flash, *board, before);
    });
    EXPECT_THAT(events, ::testing::Contains(TwoInts(kDeviceCheck, 0x05020011, 0x05021101)));
    EXPECT_THAT(events, ::testing::Contains(Int(kDeviceStep, 6)));
    EXPECT_TRUE(Only(events, {kDeviceError}).empty());
    HexImage image;
    ASSERT_EQ(HexImage::Result::kOk, image.Load(firmware + "/ZB6/zb6.hex"));
    EXPECT_EQ(sp2upgrade::ImageBytes(image), flash.Memory());
    EXPECT_EQ(0, board->GetFlashStatus());
}

// A flash started with a checked file sends the image that was checked: the file is not read again
// (under the board-object lock), and a file changed after the check does not reach the device.
TEST_F(BoardDeviceFlashTest, AFlashStartedFromACheckSendsTheCheckedImage)
{
    WriteInfo("[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n");
    WriteFile("ZB6/zb6.hex", kGoodImage);
    auto reference = OpenBoard(L"/dev/zb-flash-reference", true);
    reference->SetModelNumber(0x01);
    const std::vector<std::string> fromTheFile = Flash([&] { reference->OnBeginDeviceFlashWizard(0x01, 0, 0); });
    ASSERT_FALSE(fromTheFile.empty());
    EXPECT_EQ(fromTheFile.front(), Int(kDeviceStep, 1));

    auto board = OpenBoard(L"/dev/zb-flash-checked", true);
    board->SetModelNumber(0x01);
    const CZENTABoard::FirmwareFileCheck checked = CZENTABoard::CheckFirmwareFile(board->GetModelNumber());
    ASSERT_TRUE(checked.image);
    WriteFile("ZB6/zb6.hex", "junk\n");
    EXPECT_EQ(Flash([&] { board->OnBeginDeviceFlashWizard(0x01, 0, 0, checked); }), fromTheFile);
    EXPECT_NE(0, board->GetFlashStatus());

    // Without the check's image the file is read when the flash starts, and refused.
    auto other = OpenBoard(L"/dev/zb-flash-unchecked", true);
    other->SetModelNumber(0x01);
    EXPECT_THAT(Flash([&] { other->OnBeginDeviceFlashWizard(0x01, 0, 0); }),
                ::testing::Contains(Int(kDeviceError, 4)));
}

TEST_F(BoardDeviceFlashTest, ProgressIsLoggedEvenWithoutTheServer)
{
    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA);
    auto board = OpenBoard(L"/dev/zb-flash-log", true);
    theApp_G.m_pZBSDKServer = nullptr;
    board->OnDeviceFlashPercentage(40);
    board->OnQBarFlashStep(3);
    board->OnDeviceCheckUpgrade(0x0501, 0x0502);
    board->OnEndFlashWizard();
    theApp_G.m_pZBSDKServer = &server;
    EXPECT_EQ(1u, log.Count(Port(*board) + ": Device firmware flash percentage 40"));
    EXPECT_EQ(1u, log.Count(Port(*board) + ": Tunewell firmware flash step 3"));
    EXPECT_EQ(1u, log.Count("(firmware current version 501, file version 502)"));
    EXPECT_EQ(1u, log.Count(Port(*board) + ": Kavio flashing wizard stopped."));
    EXPECT_TRUE(Flash([] {}).empty());
}

}  // namespace
}  // namespace boardevents
