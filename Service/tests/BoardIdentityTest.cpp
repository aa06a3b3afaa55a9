// A board object on a fake connection, its calls made as the analysers make them on the data
// thread: controller identification and per-model settings, no-response recovery, the adapter
// cable's reports, connection set-up texts, the raw trace and the status rules of decoded data.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "IToolMapper.h"

namespace boardtest {
namespace {

class BoardIdentityTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_connection = new FakeConnection(ConnectionInfo(L"/dev/ttyZB-identity", ZB_PORT_SERIAL));
        m_number = AddBoard(m_connection);
        // A legacy controller unless a test says otherwise (new records default to protocol 2).
        Settings().SetBoardIsSerialProtocol2(m_number, false);
    }
    void TearDown() override
    {
        m_board.reset();
        BoardRecordsTest::TearDown();
    }

    // A new board object for the record, opened on its connection (status 6).
    CZENTABoard& Board()
    {
        m_board.reset();
        m_board = std::make_unique<CZENTABoard>(m_number);
        EXPECT_TRUE(m_board->Open());
        return *m_board;
    }
    BOARD_STATUS Status() { return Settings().GetBoardStatus(m_number); }
    void SetStatus(BOARD_STATUS status) { Settings().SetBoardStatus(m_number, status); }

    FakeConnection* m_connection = nullptr;
    int m_number = 0;
    std::unique_ptr<CZENTABoard> m_board;
};

enum class Mapper { kNone, kToolMode, kModeContact };

Mapper MapperOf(const CZENTABoard& board)
{
    IToolMapper* mapper = board.GetToolMapper().get();
    if (dynamic_cast<CToolModeToolMapper*>(mapper))
        return Mapper::kToolMode;
    if (dynamic_cast<CModeContactToolMapper*>(mapper))
        return Mapper::kModeContact;
    return Mapper::kNone;
}

TEST_F(BoardIdentityTest, ANewModelSetsItsSettingsHoverAndToolMapper)
{
    const struct {
        unsigned char model;
        int hoverBefore, hoverAfter;
        Mapper mapper;
        bool arbalor, dravium;
        bool multiPointer;  // the device is told the board's multi-pointer mode
    } cases[] = {
        {135, -1, 1, Mapper::kNone, false, true, false},  // the podium turns hover on when never set
        {135, 0, 0, Mapper::kNone, false, true, false},
        {139, -1, 0, Mapper::kNone, true, false, true},
        {139, 1, 1, Mapper::kNone, true, false, true},
        {144, -1, -1, Mapper::kNone, false, false, true},
        {155, -1, -1, Mapper::kNone, false, false, true},
        {154, -1, -1, Mapper::kModeContact, false, false, true},
        {143, -1, -1, Mapper::kModeContact, false, false, false},
        {153, -1, -1, Mapper::kToolMode, false, false, false},
        {168, -1, -1, Mapper::kToolMode, false, false, false},
        {167, -1, -1, Mapper::kToolMode, false, false, false},
        {152, -1, -1, Mapper::kNone, false, false, true},
        {0x82, -1, -1, Mapper::kNone, false, false, false},
    };
    LogCapture log(ZBLOG_SERVICE);
    const char* const told = "Set MultiPointerMode: ";
    for (const auto& c : cases) {
        Settings().SetBoardIsDoHover(m_number, c.hoverBefore);
        CZENTABoard& board = Board();
        const size_t toldBefore = log.Count(told);
        board.OnModelNumber(CAtlString(), 0, c.model, true);
        const std::string at = std::to_string(c.model);
        EXPECT_EQ(c.hoverAfter, Settings().GetBoardIsDoHover(m_number)) << at;
        EXPECT_EQ(c.mapper, MapperOf(board)) << at;
        EXPECT_EQ(c.arbalor, Settings().GetBoardIsArbalor(m_number)) << at;
        EXPECT_EQ(c.dravium, Settings().GetBoardIsDravium(m_number)) << at;
        EXPECT_EQ(c.multiPointer, log.Count(told) > toldBefore) << at;
    }
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): Hardware Model: QC6.\r\n"));
    EXPECT_EQ(2u, log.Count("/dev/ttyZB-identity (1): Hardware Model: ZENTA Podium.\r\n"));
    EXPECT_EQ(1u, log.Count("ZENTA Board interactive whiteboard with Kavio technology detected."))
        << "once, when the flag is set";
}

TEST_F(BoardIdentityTest, CalibrationPointCountsAreSetOnlyWhenNeverSet)
{
    const struct {
        unsigned char model;
        int stableBefore, changeBefore, stableAfter, changeAfter;
    } cases[] = {
        {144, -1, -1, 40, 2},  // Bellagon family
        {155, -1, -1, 40, 2},
        {144, 7, -1, 7, 2},
        {0x80, -1, -1, 5, 20},
        {0x80, 9, 3, 9, 3},
    };
    for (const auto& c : cases) {
        Settings().SetBoardStableCalibratePoints(m_number, c.stableBefore);
        Settings().SetBoardChangeForCalibratePoints(m_number, c.changeBefore);
        Board().OnModelNumber(CAtlString(), 0, c.model, true);
        EXPECT_EQ(c.stableAfter, Settings().GetBoardStableCalibratePoints(m_number)) << int(c.model);
        EXPECT_EQ(c.changeAfter, Settings().GetBoardChangeForCalibratePoints(m_number)) << int(c.model);
    }
}

TEST_F(BoardIdentityTest, ARepeatedModelOnlyLeavesNotRespondingAndClearsTheAdapterCount)
{
    LogCapture log(ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA);
    CZENTABoard& board = Board();
    for (BOARD_STATUS status : {BOARD_STATUS_NOT_RESPONDING, BOARD_STATUS_USB_UNPLUGGED}) {
        SetStatus(status);
        Settings().SetBoardIsDoHover(m_number, -1);
        board.OnModelNumber(CAtlString(), 0, 135, false);
        EXPECT_EQ(BOARD_STATUS_OPEN, Status());
        EXPECT_EQ(-1, Settings().GetBoardIsDoHover(m_number));
    }
    EXPECT_EQ(0u, log.Count("Hardware Model"));

    // The adapter's first two reports of a missing controller are let pass, every later one counts.
    const char* kMissing =
        "/dev/ttyZB-identity (1): The ZENTA USB Adapter is not connected to the interactive whiteboard.";
    board.OnUSBDongleQCMissing();
    board.OnUSBDongleQCMissing();
    EXPECT_EQ(BOARD_STATUS_OPEN, Status());
    board.OnUSBDongleQCMissing();
    EXPECT_EQ(BOARD_STATUS_USB_UNPLUGGED, Status());
    EXPECT_EQ(1u, log.Count(kMissing));
    board.OnModelNumber(CAtlString(), 0, 135, false);
    EXPECT_EQ(BOARD_STATUS_OPEN, Status());
    board.OnUSBDongleQCMissing();
    board.OnUSBDongleQCMissing();
    EXPECT_EQ(BOARD_STATUS_OPEN, Status()) << "the model number cleared the count";
}

TEST_F(BoardIdentityTest, ASilentSerialBoardCyclesItsBaudThriceThenResets)
{
    LogCapture log(ZBLOG_SERVICE | ZBLOG_DEBUG);
    CZENTABoard& board = Board();
    SetStatus(BOARD_STATUS_OPEN);
    // Time-out n: baud cycles so far, resets (line detections) so far.
    const struct {
        int cycles, resets;
    } steps[] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}};
    for (const auto& step : steps) {
        board.OnModelNumberTimeout();
        EXPECT_EQ(BOARD_STATUS_NOT_RESPONDING, Status());
        EXPECT_EQ(step.cycles, m_connection->Cycles());
        EXPECT_EQ(step.resets, m_connection->AutoDetects());
    }
    EXPECT_EQ(5u, log.Count("ERROR: Cannot write data to the controller.  The LEDs will not function correctly."))
        << "at every time-out while the board is not analysing data";
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): Setting baud rate to 19200:8N1\r\n"));
    EXPECT_EQ(1u, log.Count("Board still not responding.  Trying to reset...\r\n"));
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): Auto detecting comm state...\r\n"));
    EXPECT_FALSE(Settings().GetBoardIsDoAutoDetectCommStateNextOpen(m_number)) << "cleared after one attempt";
    EXPECT_FALSE(Settings().GetBoardIsDoPNPEnumerate(m_number)) << "put back";
    // The fourth cycle moved the line to 9600 again: the next start speaks the legacy protocol.
    EXPECT_FALSE(Settings().GetBoardIsSerialProtocol2(m_number));

    // Without data the cycles are skipped but counted: the two left of this round, then a reset.
    SetStatus(BOARD_STATUS_NO_DATA);
    for (int i = 0; i < 2; ++i)
        board.OnModelNumberTimeout();
    EXPECT_EQ(4, m_connection->Cycles());
    EXPECT_EQ(1, m_connection->AutoDetects());
    board.OnModelNumberTimeout();
    EXPECT_EQ(2, m_connection->AutoDetects());
    EXPECT_EQ(BOARD_STATUS_NO_DATA, Status());
}

TEST_F(BoardIdentityTest, ALineProbeThatFindsNoRateChangesNeitherTheLineNorTheStoredProtocol)
{
    LogCapture log(ZBLOG_SERVICE | ZBLOG_DEBUG);
    Settings().SetBoardIsSerialProtocol2(m_number, true);
    Settings().SaveBoardIsSerialProtocol2(m_number);
    CZENTABoard& board = Board();
    m_connection->SetPortBaudRate(19200, 8, 0, 0);
    board.DoPnPEnumeration();
    EXPECT_EQ(1, m_connection->AutoDetects());
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): Baud rate not detected at 9600:8N1"));
    int baud = 0;
    unsigned char byteSize = 0, parity = 0, stopBits = 0;
    m_connection->GetPortBaudRate(&baud, &byteSize, &parity, &stopBits);
    EXPECT_EQ(19200, baud) << "the line's rate before the probe";
    Settings().LoadBoardIsSerialProtocol2(m_number);
    EXPECT_TRUE(Settings().GetBoardIsSerialProtocol2(m_number));
}

TEST_F(BoardIdentityTest, WithoutLineDetectionABoardIsResetOncePerConnection)
{
    LogCapture log(ZBLOG_SERVICE | ZBLOG_DEBUG);
    Settings().SetBoardIsAutoDetectCommState(m_number, false);
    CZENTABoard& board = Board();
    for (int i = 0; i < 5; ++i)
        board.OnModelNumberTimeout();
    const char* kReset = "Board not responding. IsAutoDetectCommState = FALSE. Trying to reset...";
    EXPECT_EQ(1u, log.Count(kReset));
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1):  Using baud rate from previous connection...")) << "the reset";
    EXPECT_EQ(0, m_connection->Cycles());
    board.Close();
    ASSERT_TRUE(board.Open());
    board.OnModelNumberTimeout();
    EXPECT_EQ(2u, log.Count(kReset)) << "a new connection";

    // A flash in progress (paused status checker) stops every reaction.
    SetStatus(BOARD_STATUS_OPEN);
    board.PauseStatusChecker();
    board.Close();
    ASSERT_TRUE(board.Open());
    SetStatus(BOARD_STATUS_OPEN);
    board.OnModelNumberTimeout();
    EXPECT_EQ(BOARD_STATUS_OPEN, Status());
    EXPECT_EQ(2u, log.Count(kReset));
}

TEST_F(BoardIdentityTest, ConnectionSetUpLogsTheAdapterVersion)
{
    const struct {
        unsigned short version;
        bool protocol2;
        const char* text;  // null: nothing logged
    } cases[] = {
        {0x0213, false, "ZENTA USB Adapter Version Number - 2.1.3 (0x0001).\r\n"},
        {0x0005, false, "ZENTA USB Adapter Version Number - 5.0.0 (0x0001).\r\n"},
        {0x00A5, false, "ZENTA USB Adapter Version Number - 0.10.5 (0x0001).\r\n"},
        {0x0213, true, nullptr},
        {0, false, nullptr},
    };
    Settings().SetBoardIsDoAutoDetectCommStateNextOpen(m_number, false);
    for (const auto& c : cases) {
        LogCapture log(ZBLOG_SERVICE);
        Settings().SetBoardUSBDongleVer(m_number, c.version);
        Settings().SetBoardIsSerialProtocol2(m_number, c.protocol2);
        Board().InitializeConnection();
        if (c.text)
            EXPECT_EQ(1u, log.Count(std::string("/dev/ttyZB-identity (1): ") + c.text)) << log.Text();
        else
            EXPECT_EQ(0u, log.Count("Adapter Version")) << c.version;
    }
}

TEST_F(BoardIdentityTest, IdentificationReportsAreLoggedFromTheMessageTable)
{
    LogCapture log(ZBLOG_SERVICE);
    CZENTABoard& board = Board();
    board.OnControllerSWVersion(0x0717);
    board.OnControllerSWExtraVersion(0x0203);
    wchar_t hardware[] = L"B1";
    board.OnControllerHWVersion(hardware);
    board.OnChecksum(0xBEEF);
    board.OnFrameMode(3);
    board.OnFrameMode(9);
    board.OnBoardSize(2);
    board.OnBoardSize(-1);
    board.OnBoardSize(7);
    for (const char* line : {
             "/dev/ttyZB-identity (1): Firmware version: 7.23.\r\n",
             "/dev/ttyZB-identity (1): Product firmware version: 2.3.\r\n",
             "/dev/ttyZB-identity (1): Hardware version - B1.\r\n",
             "/dev/ttyZB-identity (1): Checksum - 0xbeef.\r\n",
             "/dev/ttyZB-identity (1): Frame mode is CSL_DATA_CSH (Checksum).\r\n",
             "/dev/ttyZB-identity (1): Frame mode is UNKNOWN.\r\n",
             "/dev/ttyZB-identity (1):  Interactive whiteboard size is 60: DIP switches 1 and 3\r\n",
             "/dev/ttyZB-identity (1):  The interactive whiteboard's size is undefined or there is no pen tray",
             "/dev/ttyZB-identity (1):  The interactive whiteboard's size is not defined.\r\n",
         })
        EXPECT_EQ(1u, log.Count(line)) << line << log.Text();
    EXPECT_EQ(0x0717, Settings().GetLumetaVersion(m_number));
}

TEST_F(BoardIdentityTest, TheSpikeFilterIsForcedForOldFirmwareOfFourModels)
{
    const struct {
        unsigned char model;
        unsigned short firmware;
        bool setting, on;
    } cases[] = {
        {0x80, 0x0716, false, true}, {0x85, 0x0716, false, true}, {0x80, 0x0717, false, false},
        {0x80, 0x0717, true, true},  {0x83, 0x0100, false, false},
    };
    for (const auto& c : cases) {
        Settings().SetLumetaVersion(m_number, c.firmware);
        Settings().SetBoardEnableSpikeFilter(m_number, c.setting);
        CZENTABoard& board = Board();
        board.SetLegacyModelNumber(c.model);
        board.UpdateSpikeFilter();
        EXPECT_EQ(c.on, board.IsSpikeFilterOn()) << int(c.model) << " " << c.firmware;
    }
}

TEST_F(BoardIdentityTest, TheAdapterOfAnotherBoardHandsOverItsDisplay)
{
    const int other = AddBoard(L"/dev/ttyZB-other");
    const tagRECT theirs = {10, 20, 30, 40};
    const tagRECT ours = {1, 2, 3, 4};
    Settings().SetBoardDisplayRectangle(other, theirs, 0);
    Settings().SetBoardOrientPrecision(other, 7);
    const struct {
        int id;
        BOARD_STATUS otherStatus;
        bool copied;
    } cases[] = {
        {m_number, BOARD_STATUS_CLOSED, false},
        {other, BOARD_STATUS_CLOSED, true},  // the last board number counts
        {other, BOARD_STATUS_OPEN, false},
        {0, BOARD_STATUS_CLOSED, false},
        {other + 1, BOARD_STATUS_CLOSED, false},
    };
    for (const auto& c : cases) {
        Settings().SetBoardDisplayRectangle(m_number, ours, 0);
        Settings().SetBoardOrientPrecision(m_number, 1);
        Settings().SetBoardStatus(other, c.otherStatus);
        Board().OnUSBDongleDeviceId(static_cast<unsigned char>(c.id));
        const tagRECT now = Settings().GetBoardDisplayRectangle(m_number, 0);
        EXPECT_EQ(c.copied ? 10 : 1, now.left) << c.id;
        EXPECT_EQ(c.copied ? 7 : 1, Settings().GetBoardOrientPrecision(m_number)) << c.id;
    }
}

TEST_F(BoardIdentityTest, TheAdapterIsGivenTheBoardsOwnNumberUnlessItHasItAlready)
{
    CZENTABoard& board = Board();
    board.SendSetUSBDongleId(static_cast<unsigned char>(m_number));
    const std::vector<unsigned char> ownNumber = m_connection->Written().back();
    const size_t before = m_connection->Written().size();
    board.OnUSBDongleDeviceId(static_cast<unsigned char>(m_number));
    EXPECT_EQ(before, m_connection->Written().size());
    board.OnUSBDongleDeviceId(0);
    ASSERT_EQ(before + 1, m_connection->Written().size());
    EXPECT_EQ(ownNumber, m_connection->Written().back());
}

TEST_F(BoardIdentityTest, ASilentLegacyBoardBehindTheUsbAdapterTakesTheAdapterOutOfSerialMode)
{
    Settings().SetBoardIsHID(m_number, 1);
    Settings().SetBoardIsAutoDetectCommState(m_number, true);
    const struct {
        bool protocol2;
        bool sent;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        CZENTABoard& board = Board();
        board.SendSetUSBSerialMode(false);
        const std::vector<unsigned char> serialOff = m_connection->Written().back();
        Settings().SetBoardIsSerialProtocol2(m_number, c.protocol2);
        const size_t before = m_connection->Written().size();
        board.OnModelNumberTimeout();
        ASSERT_EQ(before + (c.sent ? 1 : 0), m_connection->Written().size()) << c.protocol2;
        if (c.sent)
            EXPECT_EQ(serialOff, m_connection->Written().back());
        EXPECT_EQ(0, m_connection->Cycles()) << "an adapter's line is not cycled";
        Settings().SetBoardIsSerialProtocol2(m_number, false);
    }
}

TEST_F(BoardIdentityTest, OnlyTheLegacyCameraBoardFiltersTheHeadOfItsContacts)
{
    for (const unsigned char model : {139, 143}) {
        CZENTABoard& board = Board();
        board.SetLegacyModelNumber(model);
        board.OnModelNumber(CAtlString(), 0, model, true);
        for (unsigned short i = 0; i < 3; ++i)
            EXPECT_EQ(model == 139, board.GetContactHandler(i)->IsHeadFilterOn()) << int(model) << " " << i;
    }
}

TEST_F(BoardIdentityTest, RawPacketsAreTracedWithTheirCommandName)
{
    LogCapture log(ZBLOG_RAW_DATA);
    CZENTABoard& board = Board();
    board.PreprocessPacket(0x11, 0x22, 0x0A, 0x05);
    board.OnRawPacket(nullptr, 0, false, false);
    unsigned char byte = 0xFF;
    board.OnRawPacket(&byte, 1, true, true);  // verbose only: not without flag 0x2
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): RAW DATA IN  < [0x11,0x22,0x0a,0x05] ZB_XY_MSG\r\n"))
        << log.Text();
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): RAW DATA OUT\t\t> [] \r\n")) << log.Text();
    EXPECT_EQ(0u, log.Count("0xff"));

    Settings().SetTraceFlags(ZBLOG_RAW_DATA | ZBLOG_VERBOSE);
    board.OnRawPacket(&byte, 1, true, true);
    EXPECT_EQ(1u, log.Count("RAW DATA IN  < [0xff] \r\n"));
    EXPECT_STREQ(L"ZB_XY_4_MSG", CZENTABoard::GetDebugMessageDescription(212).GetString());
    EXPECT_STREQ(L"ZB_QC1_STATUS_MSG", CZENTABoard::GetDebugMessageDescription(19).GetString());
    EXPECT_TRUE(CZENTABoard::GetDebugMessageDescription(21).IsEmpty());
}

TEST_F(BoardIdentityTest, ConnectionsThatTraceThemselvesAreNotTracedByTheBoard)
{
    LogCapture log(ZBLOG_RAW_DATA);
    for (int type : {ZB_PORT_HID, ZB_PORT_USB}) {
        ReplaceConnection(m_number, new FakeConnection(ConnectionInfo(L"001:030:0", type)));
        CZENTABoard board(m_number);
        board.PreprocessPacket(0x11, 0, 0, 0);
        EXPECT_EQ(m_number, Settings().GetBoardIZBConnectionPtr(m_number)->GetBoardNumber())
            << "the connection learns its board";
    }
    EXPECT_EQ(0u, log.Count("RAW DATA"));
    m_connection = nullptr;
}

TEST_F(BoardIdentityTest, DecodedDataOpensTheBoardUnlessItsStatusIsKept)
{
    // Report id 0, then an XY report in the checksum frame mode.
    const std::vector<unsigned char> frame = {0, 0x32, 0x11, 0x10, 0x10, 0x01, 0x00};
    const std::vector<unsigned char> junk = {0, 0x00, 0x01, 0x02, 0x03, 0x04, 0x06};
    const struct {
        BOARD_STATUS before;
        bool valid;
        BOARD_STATUS after;
    } cases[] = {
        {BOARD_STATUS_ANALYSING_DATA, true, BOARD_STATUS_OPEN},
        {BOARD_STATUS_NO_DATA, true, BOARD_STATUS_OPEN},
        {BOARD_STATUS_NOT_RESPONDING, true, BOARD_STATUS_NOT_RESPONDING},
        {BOARD_STATUS_DISABLED, true, BOARD_STATUS_DISABLED},
        {BOARD_STATUS_USB_UNPLUGGED, true, BOARD_STATUS_USB_UNPLUGGED},
        {BOARD_STATUS_CALIBRATION_NEEDED, true, BOARD_STATUS_CALIBRATION_NEEDED},
        {BOARD_STATUS_LIMITED_FUNCTIONALITY, true, BOARD_STATUS_LIMITED_FUNCTIONALITY},
        {BOARD_STATUS_OPEN, false, BOARD_STATUS_ANALYSING_DATA},
        {BOARD_STATUS_NOT_RESPONDING, false, BOARD_STATUS_ANALYSING_DATA},
    };
    CZENTABoard& board = Board();
    for (const auto& c : cases) {
        SetStatus(c.before);
        const std::vector<unsigned char>& bytes = c.valid ? frame : junk;
        CZBIOPacket packet;
        packet.FillData(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), true, false);
        board.OnReadEvent(&packet);
        EXPECT_EQ(c.after, Status()) << c.before << " " << c.valid;
    }
    // Blocked input is dropped unseen.
    SetStatus(BOARD_STATUS_ANALYSING_DATA);
    board.SetBlockProcessingInputData(true);
    CZBIOPacket packet;
    packet.FillData(const_cast<unsigned char*>(frame.data()), static_cast<int>(frame.size()), true, false);
    board.OnReadEvent(&packet);
    EXPECT_EQ(BOARD_STATUS_ANALYSING_DATA, Status());
}

TEST_F(BoardIdentityTest, AFlatPanelMakesTheBoardProjectedForGood)
{
    LogCapture log(ZBLOG_SERVICE);
    Settings().SetBoardIsPlasma(m_number, false);
    Settings().SetBoardIsProjected(m_number, false);
    CZENTABoard& board = Board();
    board.ChangePlasmaStatus(true);
    EXPECT_TRUE(Settings().GetBoardIsPlasma(m_number));
    EXPECT_TRUE(Settings().GetBoardIsProjected(m_number));
    EXPECT_EQ(1u, log.Count("/dev/ttyZB-identity (1): ZENTA Board for Flat-Panel Displays detected.\r\n"));
    board.ChangePlasmaStatus(false);
    EXPECT_FALSE(Settings().GetBoardIsPlasma(m_number));
    EXPECT_TRUE(Settings().GetBoardIsProjected(m_number));
}

}  // namespace
}  // namespace boardtest
