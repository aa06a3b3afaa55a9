// The board's audio: speaker and headset levels sent to the controller, mute, the controller's
// reports to clients, the volume wheel, the board mute, the power button and the bubble limit.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "BoardTestsSdkClient.h"
#include "IVolumeControl.h"
#include "ManualClock.h"
#include "NetNamespace.h"
#include "NewTCPHeedraApp.h"
#include "QtTestApplication.h"
#include "ScreenSaver.h"
#include "ShellTestSupport.h"
#include "Sp2TestSupport.h"
#include "TestSandbox.h"

namespace boardevents {
namespace {

using boardtest::Settings;

// A mixer with levels 0..300.
class FakeVolumeControl : public IVolumeControl {
public:
    long GetVolume() override { return level; }
    bool SetVolume(long volume) override
    {
        level = volume;
        return true;
    }
    bool IsMuted() override { return false; }
    bool Mute() override { return true; }
    long GetMaxVolume() override { return 300; }
    long GetMinVolume() override { return 0; }
    long level = 0;
};

class BoardAudioTest : public BoardEventsFixture {
protected:
    void SetUp() override
    {
        BoardEventsFixture::SetUp();
        // The wire client asks for volume and mute events.
        ZBrdSDKLockAppData lock;
        for (ZBHeedraApp* registered = theApp_G.m_oldWndSDK.HeedraAppList().First(); registered;
             registered = registered->Next())
            if (auto* socketApp = dynamic_cast<NewTCPHeedraApp*>(registered))
                socketApp->SetSendVolumeMuteEvents(true);
    }

    std::unique_ptr<CZENTABoard> OpenBoard(const wchar_t* path, bool protocol2 = true, unsigned short product = 1)
    {
        connection = new boardtest::FakeConnection(boardtest::ConnectionInfo(path, ZB_PORT_NONE, product));
        const int board = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(board, protocol2);
        connection->Open();
        return std::make_unique<CZENTABoard>(board);
    }
    // Whether the last piece written holds what the reference analyser sent.
    bool LastWrittenAsReference()
    {
        const std::vector<ConnectionBytes> sent = reference.TakeSent();
        const std::vector<ConnectionBytes> written = connection->Written();
        if (sent.size() != 1 || written.empty())
            return false;
        const ConnectionBytes& last = written.back();
        return std::search(last.begin(), last.end(), sent[0].begin(), sent[0].end()) != last.end();
    }
    static std::string Volume(int board, int device, double level)
    {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                                 CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(device),
                                 CVariableData::DATA_TYPE_FLOAT, level);
        CVariableDataAsyncMessage message(ZBSDKCatalogue::Id(331), &list);
        return zbtest::MessageBytes(message);
    }
    static std::string Mute(int board, int device, bool muted)
    {
        CVariableIntMessage message(ZBSDKCatalogue::Id(332), 3, board, device, muted ? 1 : 0);
        return zbtest::MessageBytes(message);
    }

    boardtest::FakeConnection* connection = nullptr;  // owned by the board record
    sp2test::RecordingAnalyzer reference;
};

RUN_CASES_INSIDE_NET_NAMESPACE(BoardAudioTest);

TEST_F(BoardAudioTest, LevelsGoToTheControllerAndStoredVolumesChangeOnlyWhenItConfirms)
{
    auto board = OpenBoard(L"/dev/zb-audio-levels");
    const struct {
        int device;
        float fraction;
        std::function<void()> expected;
    } cases[] = {
        {0, 0.5f, [&] { reference.SendSetSpeakerVolumeControl(31); }},
        {2, 1.0f, [&] { reference.SendSetHeadsetVolumeControl(31, 63, 31, 31); }},
        {4, 0.25f, [&] { reference.SendSetHeadsetVolumeControl(31, 31, 31, 15); }},
        {1, 1.7f, [&] { reference.SendSetHeadsetVolumeControl(63, 31, 31, 31); }},  // kept within 0..63
    };
    for (const auto& c : cases) {
        board->SendSetVolumeControl(c.device, c.fraction);
        c.expected();
        EXPECT_TRUE(LastWrittenAsReference()) << c.device << " " << c.fraction;
        EXPECT_EQ(31, board->GetVolume(c.device));
    }
}

TEST_F(BoardAudioTest, AMutedHeadsetStaysMutedOnZeroAndIsUnmutedByALevel)
{
    auto board = OpenBoard(L"/dev/zb-audio-mute");
    const int number = board->GetBoardNumber();
    board->SendSetMuteVolumeControl(2, true);
    reference.SendSetHeadsetVolumeControl(31, 0, 31, 31);
    EXPECT_TRUE(LastWrittenAsReference());
    EXPECT_TRUE(board->GetMute(2));

    EXPECT_TRUE(Events([&] { board->OnVolumeControl(_ZBSDK_VOLUME_DEVICE(2), 0); }).empty());
    EXPECT_TRUE(board->GetMute(2));
    EXPECT_EQ(Events([&] { board->OnVolumeControl(_ZBSDK_VOLUME_DEVICE(2), 40); }),
              (std::vector<std::string>{Mute(number, 2, false), Volume(number, 2, 40.0f / 63)}));
    EXPECT_FALSE(board->GetMute(2));
    EXPECT_EQ(40, board->GetVolume(2));

    // Unmuting takes the stored level back.
    board->SendSetMuteVolumeControl(2, true);
    board->SendSetMuteVolumeControl(2, false);
    reference.SendSetHeadsetVolumeControl(31, 40, 31, 31);
    EXPECT_TRUE(LastWrittenAsReference());
}

TEST_F(BoardAudioTest, TheWheelMovesTheMasterVolumeByAThirtiethWithinItsRange)
{
    boardtest::LogCapture log(ZBLOG_PROCESSED_DATA);
    auto board = OpenBoard(L"/dev/zb-audio-wheel");
    auto* control = new FakeVolumeControl();
    board->SetMasterVolumeControl(boost::shared_ptr<IVolumeControl>(control));
    const struct {
        long level;
        short delta;
        long after;
    } cases[] = {
        {297, 1, 300},  // 0.99 + 1/30: the top
        {3, -1, 0},     // 0.01 - 1/30: the bottom
        {150, 3, 180},  // 0.5 + 3/30
        {150, 0, 150},  // no turn: nothing
    };
    for (const auto& c : cases) {
        control->level = c.level;
        board->OnVolumeChange(c.delta);
        EXPECT_EQ(c.after, control->level) << c.level << " " << c.delta;
    }
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Volume change 1"));
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Volume change -1"));
    EXPECT_EQ(0u, log.Count("Volume change 0"));
}

TEST_F(BoardAudioTest, TheBoardMuteSetsATouchFramesReportModeAndTellsClients)
{
    auto frame = OpenBoard(L"/dev/zb-audio-frame", false, 105);  // model 159
    auto* frameConnection = connection;
    auto twin = OpenBoard(L"/dev/zb-audio-frame-twin", false, 105);
    const int number = frame->GetBoardNumber();
    Settings().SetBoardCalvenneOutputReportMode(number, 6);
    for (bool muted : {true, false}) {
        Settings().SetBoardMute(number, muted);
        CVariableIntMessage event(ZBSDKCatalogue::Id(251), 2, number, muted ? 1 : 0);
        EXPECT_EQ(Events([&] { frame->OnBoardMute(); }), (std::vector<std::string>{zbtest::MessageBytes(event)}));
        twin->SetFPReportMode(muted ? 0 : 6);
        EXPECT_EQ(frameConnection->Written().back(), connection->Written().back()) << muted;
    }
    // Another model only tells the clients.
    auto other = OpenBoard(L"/dev/zb-audio-other", true);
    const size_t written = connection->Written().size();
    EXPECT_EQ(Events([&] { other->OnBoardMute(); }).size(), 1u);
    EXPECT_EQ(written, connection->Written().size());
}

// A muted board's position bubble; a wireless slate's stylus shows its own notice with it (the
// right-click bubble of kind 3), one a second at most as the position bubble.
TEST_F(BoardAudioTest, AMutedSlatesStylusShowsItsNoticeWithThePositionBubble)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    const struct {
        const char* name;
        bool slate;
    } cases[] = {{"slate", true}, {"another board", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = std::wstring(L"/dev/zb-audio-muted-") + (c.slate ? L"slate" : L"other");
        tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(path.c_str(), ZB_PORT_NONE, c.slate ? 129 : 1);
        if (c.slate)
            info.m_eProductFamily = ZB_FAMILY_SLATE;
        connection = new boardtest::FakeConnection(info);
        const int number = boardtest::AddBoard(connection);
        Settings().SetBoardIsSerialProtocol2(number, false);
        Settings().SetBoardIsWirelessSlate(number, c.slate);
        Settings().SetBoardTipPressure(number, 10);
        Settings().SetBoardMute(number, true);
        connection->Open();
        CZENTABoard board(number);
        // A pen sample with its tip down: the slate asks the board whether it takes the position.
        const ConnectionBytes penReport = {3, 0x81, 0x00, 0x10, 0x00, 0x10, 200, 0, 0};
        auto touch = [&] {
            if (!c.slate) {
                EXPECT_TRUE(board.PreprocessXY(17, 0x1000, 0x1000));
                return;
            }
            CZBIOPacket packet;
            packet.FillData(const_cast<unsigned char*>(penReport.data()), static_cast<int>(penReport.size()), true,
                            false);
            board.OnReadEvent(&packet);
        };
        CVariableIntMessage stylusMuted(ZBSDKCatalogue::Id(178), 2, number, 3);
        const std::vector<std::string> notice = {zbtest::MessageBytes(stylusMuted)};
        const std::vector<std::string> none;
        EXPECT_EQ(Only(Events(touch), {264}).size(), 1u) << "the position bubble";
        EXPECT_EQ(Only(Events(touch), {178, 264}), none) << "within a second";
        clock.Advance(1000);
        EXPECT_EQ(Only(Events(touch), {178}), c.slate ? notice : none);
    }
}

TEST_F(BoardAudioTest, ThePowerButtonIsButtonTwentyOneToTheApplications)
{
    boardtest::LogCapture log(ZBLOG_PROCESSED_DATA);
    auto board = OpenBoard(L"/dev/zb-audio-power");
    const int number = board->GetBoardNumber();
    Settings().SetBoardIsProjected(number, true);
    board->OnPowerButton();  // action 0: nothing more
    EXPECT_EQ(app->Calls(), (std::vector<std::string>{"button " + std::to_string(number) + " 1 0 21"}));
    EXPECT_EQ(1u, log.Count(Port(*board) + ":  Power button pressed (0)."));
}

// The desktop's screen-saver command as a stub first on the path while the object lives: it
// records its arguments, one line per run, and succeeds.
class ScreenSaverCommandStub {
public:
    ScreenSaverCommandStub()
        : m_bin(zbtest::SandboxPath("power-button-bin")), m_calls(zbtest::SandboxPath("power-button-calls"))
    {
        std::filesystem::create_directories(m_bin);
        const std::string command = m_bin + "/xscreensaver-command";
        std::ofstream(command) << "#!/bin/sh\necho \"$*\" >> '" << m_calls << "'\n";
        ::chmod(command.c_str(), 0755);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        setenv("PATH", (m_bin + ":/usr/bin:/bin").c_str(), 1);
        // Not running, as far as the process knows, and nothing recorded yet.
        if (IsScreenSaverRunning())
            CloseScreenSaver();
        std::filesystem::remove(m_calls);
    }
    ~ScreenSaverCommandStub() { setenv("PATH", m_savedPath.c_str(), 1); }
    ScreenSaverCommandStub(const ScreenSaverCommandStub&) = delete;
    ScreenSaverCommandStub& operator=(const ScreenSaverCommandStub&) = delete;

    std::string Calls() const
    {
        std::ifstream in(m_calls);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_bin;
    std::string m_calls;
    std::string m_savedPath;
};

// Power-button action 2 starts the screen saver when it does not run and closes it when it does,
// on the application's thread; actions 0 and 1 leave it alone.
TEST_F(BoardAudioTest, ThePowerButtonTogglesTheScreenSaverOnlyForItsAction)
{
    QtTestApplication application;
    ScreenSaverCommandStub saver;
    auto board = OpenBoard(L"/dev/zb-audio-power-saver");
    const struct {
        int action;
        std::string calls;  // every command run so far
        bool running;
    } presses[] = {
        {1, "", false},
        {2, "-activate\n", true},
        {0, "-activate\n", true},
        {2, "-activate\n-deactivate\n", false},
        {1, "-activate\n-deactivate\n", false},
    };
    for (const auto& press : presses) {
        shelltest::WriteServiceInt("Machine", "PowerButtonAction", press.action);
        Settings().LoadPowerButtonAction();
        ASSERT_EQ(press.action, Settings().GetPowerButtonAction());
        const std::string before = saver.Calls();
        board->OnPowerButton();
        EXPECT_EQ(saver.Calls(), before) << "not on the pressing thread";
        QCoreApplication::processEvents();
        EXPECT_EQ(saver.Calls(), press.calls) << press.action;
        EXPECT_EQ(IsScreenSaverRunning(), press.running) << press.action;
    }
    EXPECT_EQ(app->Calls().size(), std::size(presses)) << "each press is button 21 to the applications";
}

TEST_F(BoardAudioTest, BubblesOfATypeAreSentOncePerQuietInterval)
{
    auto board = OpenBoard(L"/dev/zb-audio-bubbles");
    const int number = board->GetBoardNumber();
    uint32_t now = 1000;
    board->SetTickSource([&] { return now; });
    auto bubble = [&](int type, int a, int b) {
        CVariableIntMessage event(ZBSDKCatalogue::Id(264), 4, number, type, a, b);
        return zbtest::MessageBytes(event);
    };
    const struct {
        uint32_t at;
        int type;
        bool sent;
    } steps[] = {
        {1000, 5, true},
        {1000 + 1799999, 5, false},
        {1000 + 1800000, 5, false},  // not more than 30 minutes later
        {1000 + 1800001, 5, true},
        {5000, 13, true},
        {5000 + 300000, 13, false},
        {5000 + 300001, 13, true},  // type 13 is quiet for 5 minutes only
        {5000 + 300002, 7, true},   // each type on its own
    };
    for (const auto& step : steps) {
        now = step.at;
        std::vector<std::string> expected;
        if (step.sent)
            expected.push_back(bubble(step.type, 3, 4));
        bool sent = false;
        EXPECT_EQ(Events([&] { sent = board->HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE(step.type), 3, 4); }),
                  expected)
            << step.at << " " << step.type;
        EXPECT_EQ(step.sent, sent) << step.at << " " << step.type;
    }
    // Without the server nothing is sent or remembered.
    theApp_G.m_pZBSDKServer = nullptr;
    EXPECT_FALSE(board->HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE(9), 0, 0));
    theApp_G.m_pZBSDKServer = &server;
    EXPECT_TRUE(board->HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE(9), 0, 0));
}

}  // namespace
}  // namespace boardevents
