// The soft serial switch on a second serial line (a pty the test reads): its frames and line
// settings, keep-alives, re-opening, the board's switch operations and the fall-back to the host
// computer, and the lifetime of a switch that another thread still uses.

#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "BoardModeTestSupport.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "OpenDescriptors.h"
#include "PtyPair.h"
#include "SerialSwitch.h"
#include "WindowMessages.h"

namespace boardtest {
namespace {

using SwitchBytes = std::vector<uint8_t>;
using ZENTABoardPrivate::SERIAL_SWITCH_GUEST_LAPTOP;
using ZENTABoardPrivate::SERIAL_SWITCH_HOST;
using ZENTABoardPrivate::SERIAL_SWITCH_RELOAD;

// The frame of a payload: the low byte of its sum, the payload, the high byte of its sum.
SwitchBytes SwitchFrame(uint8_t c, uint8_t d1, uint8_t d2, uint8_t d3)
{
    const unsigned sum = c + d1 + d2 + d3;
    return {static_cast<uint8_t>(sum & 0xFF), c, d1, d2, d3, static_cast<uint8_t>(sum >> 8)};
}

SwitchBytes Concat(const std::vector<SwitchBytes>& frames)
{
    SwitchBytes all;
    for (const SwitchBytes& f : frames)
        all.insert(all.end(), f.begin(), f.end());
    return all;
}

const SwitchBytes kKeepAlives = Concat({SwitchFrame(0x16, 2, 0, 140), SwitchFrame(0x16, 1, 3, 7)});

// How many descriptors of this process are open on the file.
int DescriptorsOpenOn(const std::string& path)
{
    int count = 0;
    for (const auto& [number, target] : zbtest::OpenDescriptors())
        count += target == path;
    return count;
}

class SerialSwitchTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        clock.Set(100000);
        m_board = AddBoard(L"/dev/switch-board");
    }

    std::shared_ptr<SerialSwitch> MakeSwitch(CZENTABoard& board, const std::string& path)
    {
        return std::make_shared<SerialSwitch>(&board, CAtlString(path.c_str()), SERIAL_SWITCH_GUEST_LAPTOP);
    }

    // The next `count` bytes on the line.
    SwitchBytes Next(size_t count) { return pty.Receive(count, 5000); }

    // Proves nothing else was written before: a key frame sent now is the next thing on the line.
    void ExpectLineQuiet(SerialSwitch& sw)
    {
        sw.SendKeyboardEvent(true, 0x7E);
        EXPECT_EQ(Next(6), SwitchFrame(0x93, 0, 0x7E, 0));
    }

    void StoreLaptopSwitch(const std::string& path)
    {
        Settings().SetLaptopSwitchSetting(static_cast<unsigned short>(m_board), CAtlString(path.c_str()));
        Settings().SaveLaptopSwitchSetting(static_cast<unsigned short>(m_board));
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    zbtest::PtyPair pty;
    int m_board = 0;
};

// --- frames ---

TEST_F(SerialSwitchTest, FramesCarryPositionsStateAndKeys)
{
    CZENTABoard board(m_board);
    auto sw = MakeSwitch(board, pty.DevicePath());

    termios line;
    ASSERT_TRUE(pty.DeviceAttributes(&line));
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(line.c_cflag & CSTOPB) << "two stop bits";  // (a pty keeps no parity)

    struct Case {
        const char* name;
        std::function<void()> act;
        SwitchBytes expected;
    };
    const Case cases[] = {
        {"position", [&] { sw->HandleXY(17, 0x123, 0x456); }, SwitchFrame(17, 0x23, 0x56, 0x41)},
        {"contact down", [&] { sw->OnContactDown(); }, SwitchFrame(0xA4, 0x80, 0, 0)},
        {"button 1 down", [&] { sw->OnButtonDown(1); }, SwitchFrame(0xA4, 0x90, 0, 0)},
        {"red pen", [&] { sw->OnToolChange(8); }, SwitchFrame(0xA4, 0x90, 0, 8)},
        {"a tool that is no virtual tool keeps the old one", [&] { sw->OnToolChange(3); }, SwitchFrame(0xA4, 0x90, 0, 8)},
        {"button 3 changes nothing", [&] { sw->OnButtonDown(3); }, SwitchFrame(0xA4, 0x90, 0, 8)},
        {"button 2 down", [&] { sw->OnButtonDown(2); }, SwitchFrame(0xA4, 0x98, 0, 8)},
        {"button 1 up", [&] { sw->OnButtonUp(1); }, SwitchFrame(0xA4, 0x88, 0, 8)},
        {"contact up", [&] { sw->OnContactUp(); }, SwitchFrame(0xA4, 0x08, 0, 8)},
        {"key press", [&] { sw->SendKeyboardEvent(true, 0x41); }, SwitchFrame(0x93, 0, 0x41, 0)},
        {"key release", [&] { sw->SendKeyboardEvent(false, 0x41); }, SwitchFrame(0x93, 1, 0x41, 0)},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Next(6), c.expected) << c.name;
    }
}

TEST_F(SerialSwitchTest, KeysFromTheLegacyWindowGoToTheSwitchThatLastHadAContactDown)
{
    CZENTABoard board(m_board);
    EXPECT_FALSE(SerialSwitch::OnKeyboardEvent(true, 0x41)) << "no current switch: nothing to do";
    auto sw = MakeSwitch(board, pty.DevicePath());
    sw->OnContactDown();
    Next(6);

    EXPECT_FALSE(SerialSwitch::OnKeyboardEvent(true, 0x41)) << "the key goes on in any case";
    EXPECT_EQ(Next(6), SwitchFrame(0x93, 0, 0x41, 0));

    std::weak_ptr<SerialSwitch> gone = sw;
    sw.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(SerialSwitch::GetCurrentSerialSwitch(), nullptr);
    EXPECT_FALSE(SerialSwitch::OnKeyboardEvent(true, 0x42));
}

// --- the periodic check ---

TEST_F(SerialSwitchTest, AnOpenLineGetsStatusAndKeepAlivesAfter500msWithoutStatus)
{
    CZENTABoard board(m_board);
    auto sw = MakeSwitch(board, pty.DevicePath());

    sw->CheckSerialSwitch();
    EXPECT_EQ(Next(18), Concat({SwitchFrame(0xA4, 0, 0, 0), kKeepAlives}));

    clock.Advance(500);
    sw->CheckSerialSwitch();
    ExpectLineQuiet(*sw);

    clock.Advance(1);
    sw->CheckSerialSwitch();
    EXPECT_EQ(Next(18), Concat({SwitchFrame(0xA4, 0, 0, 0), kKeepAlives}));

    clock.Advance(300);
    sw->OnToolChange(2);  // a status message starts the 500 ms again
    EXPECT_EQ(Next(6), SwitchFrame(0xA4, 0, 0, 2));
    clock.Advance(400);
    sw->CheckSerialSwitch();
    ExpectLineQuiet(*sw);
}

TEST_F(SerialSwitchTest, AClosedLineIsTriedAgainAtMostEvery5000ms)
{
    const std::string link = zbtest::SandboxPath("switch-line");
    ::unlink(link.c_str());
    CZENTABoard board(m_board);
    clock.Set(0);
    auto sw = MakeSwitch(board, link);  // nothing there yet: not open

    clock.Set(5001);
    sw->CheckSerialSwitch();  // tried and failed: the next try is 5000 ms on
    ASSERT_EQ(::symlink(pty.DevicePath().c_str(), link.c_str()), 0);

    clock.Set(10001);
    sw->CheckSerialSwitch();
    sw->SendKeyboardEvent(true, 0x01);  // dropped: still closed

    clock.Set(10002);
    sw->CheckSerialSwitch();
    sw->SendKeyboardEvent(true, 0x02);
    EXPECT_EQ(Next(6), SwitchFrame(0x93, 0, 0x02, 0)) << "open from the try at 10002 on, not before";
    ::unlink(link.c_str());
}

// --- the board's switch ---

TEST_F(SerialSwitchTest, TwoSwitchMessagesReportOneToolChangeAndTheBoardFallsBackAfter5000ms)
{
    ControlWindow window;
    StoreLaptopSwitch(pty.DevicePath());
    LogCapture log(0xFF);
    CZENTABoard board(m_board);
    board.SetCurrentTool(4);

    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    ASSERT_NE(board.GetGuestLaptopSwitch(), nullptr);
    EXPECT_EQ(board.GetActiveSerialSwitch(), board.GetGuestLaptopSwitch());
    EXPECT_EQ(log.Count("POST TOOL CHANGE: 4, board"), 1u);

    // Positions and the contact now go to the guest laptop.
    EXPECT_TRUE(board.PreprocessXY(17, 0x123, 0x456));
    EXPECT_EQ(Next(6), SwitchFrame(17, 0x23, 0x56, 0x41));

    clock.Advance(5000);
    board.OnIdle();
    EXPECT_NE(board.GetGuestLaptopSwitch(), nullptr) << "5000 ms after the last message: still on";
    Next(18);  // its keep-alive
    clock.Advance(1);
    board.OnIdle();
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr);
    EXPECT_EQ(board.GetActiveSerialSwitch(), nullptr);
    EXPECT_FALSE(board.PreprocessXY(17, 0x123, 0x456)) << "back to the host computer";
}

// While the switch is active, the board's own callbacks give it what the analysers report.
TEST_F(SerialSwitchTest, TheBoardHandsItsPositionsContactsButtonsAndToolsToTheActiveSwitch)
{
    ControlWindow window;
    StoreLaptopSwitch(pty.DevicePath());
    CZENTABoard board(m_board);
    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    ASSERT_NE(board.GetActiveSerialSwitch(), nullptr);

    struct Case {
        const char* name;
        std::function<void()> act;
        SwitchBytes expected;
    };
    const Case cases[] = {
        {"position", [&] { EXPECT_TRUE(board.PreprocessXY(17, 0x123, 0x456)); }, SwitchFrame(17, 0x23, 0x56, 0x41)},
        {"contact down", [&] { board.OnContactDown(); }, SwitchFrame(0xA4, 0x80, 0, 0)},
        {"button 1 down", [&] { board.OnButtonDown(1); }, SwitchFrame(0xA4, 0x90, 0, 0)},
        {"red pen", [&] { board.OnNewTool(8, 0, false, 0, false, TM_UNKNOWN, false); }, SwitchFrame(0xA4, 0x90, 0, 8)},
        {"button 2 down", [&] { board.OnButtonDown(2); }, SwitchFrame(0xA4, 0x98, 0, 8)},
        {"button 1 up", [&] { board.OnButtonUp(1); }, SwitchFrame(0xA4, 0x88, 0, 8)},
        {"eraser", [&] { board.OnNewTool(1, 0, false, 0, false, TM_UNKNOWN, false); }, SwitchFrame(0xA4, 0x88, 0, 1)},
        {"contact up", [&] { board.OnContactUp(); }, SwitchFrame(0xA4, 0x08, 0, 1)},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Next(6), c.expected) << c.name;
    }
    ExpectLineQuiet(*board.GetActiveSerialSwitch());
}

TEST_F(SerialSwitchTest, SwitchMessagesByCase)
{
    ControlWindow window;
    StoreLaptopSwitch(pty.DevicePath());
    LogCapture log(0xFF);
    CZENTABoard board(m_board);

    board.SetSoftSwitch(SERIAL_SWITCH_HOST, true);
    EXPECT_NE(board.GetGuestLaptopSwitch(), nullptr) << "an on message makes the switch";
    EXPECT_EQ(board.GetActiveSerialSwitch(), nullptr);
    EXPECT_EQ(log.Count("POST TOOL CHANGE"), 0u) << "host to host is no change";

    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    board.SetSoftSwitch(SERIAL_SWITCH_HOST, true);
    EXPECT_EQ(board.GetActiveSerialSwitch(), nullptr);
    EXPECT_EQ(log.Count("POST TOOL CHANGE"), 2u);

    const auto before = board.GetGuestLaptopSwitch();
    board.SetSoftSwitch(SERIAL_SWITCH_RELOAD, true);
    EXPECT_NE(board.GetGuestLaptopSwitch(), before) << "reloaded";
    EXPECT_NE(board.GetGuestLaptopSwitch(), nullptr);
    EXPECT_EQ(log.Count("POST TOOL CHANGE"), 2u);

    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, false);
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr) << "an off message removes it";

    StoreLaptopSwitch("");
    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr) << "no laptop switch configured";
}

TEST_F(SerialSwitchTest, WithoutTheControlWindowThereIsNoSwitchAndAnExistingOneGoes)
{
    StoreLaptopSwitch(pty.DevicePath());
    CZENTABoard board(m_board);
    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr);

    {
        ControlWindow window;
        board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
        ASSERT_NE(board.GetGuestLaptopSwitch(), nullptr);
    }
    board.OnIdle();
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr);
    EXPECT_EQ(board.GetActiveSerialSwitch(), nullptr);
}

TEST_F(SerialSwitchTest, ARemovedSwitchLivesOnWhileAnotherThreadUsesItAndThenFreesItsLine)
{
    ControlWindow window;
    StoreLaptopSwitch(pty.DevicePath());
    const int pairsOwn = DescriptorsOpenOn(pty.DevicePath());
    CZENTABoard board(m_board);
    board.SetSoftSwitch(SERIAL_SWITCH_GUEST_LAPTOP, true);
    std::shared_ptr<SerialSwitch> inUse = board.GetActiveSerialSwitch();
    ASSERT_NE(inUse, nullptr);
    EXPECT_GT(DescriptorsOpenOn(pty.DevicePath()), pairsOwn) << "the switch opened its line";

    board.RemoveGuestLaptopSwitch();
    EXPECT_EQ(board.GetGuestLaptopSwitch(), nullptr);
    EXPECT_EQ(board.GetActiveSerialSwitch(), nullptr);
    inUse->SendKeyboardEvent(true, 0x20);
    EXPECT_EQ(Next(6), SwitchFrame(0x93, 0, 0x20, 0)) << "still usable by its holder";

    std::weak_ptr<SerialSwitch> gone = inUse;
    inUse.reset();
    EXPECT_TRUE(gone.expired()) << "freed with its last user";
    EXPECT_EQ(DescriptorsOpenOn(pty.DevicePath()), pairsOwn) << "and its line closed";
}

}  // namespace
}  // namespace boardtest
