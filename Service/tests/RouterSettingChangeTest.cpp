// Setting changes through the router: what is read again from the store, whether a board off
// line is left alone, and what a running board takes from the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CommandStripMgr.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"
#include "PointerRoadFixture.h"
#include "PointerTracker.h"
#include "SdkRegistryTestSupport.h"
#include "ServiceLog.h"
#include "SettingsStore.h"
#include "Sp2TestSupport.h"

namespace {

using boardtest::Router;
using boardtest::Settings;

// An application that records the boards whose hardware changed.
class HardwareApp : public sdktest::TestApp {
public:
    using TestApp::TestApp;
    void SendHardwareChange(unsigned short board) override { changes.push_back(board); }
    std::vector<unsigned short> changes;
};

class RouterSettingChangeTest : public pointertest::PointerRoadFixture {
protected:
    ~RouterSettingChangeTest() override
    {
        Router().SetBoardFactory(nullptr);
        if (m_app)
            theApp_G.m_oldWndSDK.UnregisterHeedraApp(m_app);
    }

    // A board on line for the router (its thread never starts); the router destroys it.
    CZENTABoard* ListBoard(const wchar_t* path, const std::function<void(CServiceSettings&, int)>& more = {})
    {
        CZENTABoard* board = MakeBoard(path, kDisplay, more).release();
        Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board);
        return board;
    }

    HardwareApp& App()
    {
        if (!m_app) {
            m_app = new HardwareApp(9);
            ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
            theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(m_app);
        }
        return *m_app;
    }

private:
    HardwareApp* m_app = nullptr;
};

// One stored setting: its id, whether it needs the board on line, and its value in memory and in
// the store.
struct StoredSetting {
    const char* name;
    int id;
    bool needsBoard;
    std::function<void(int board, int value)> set;
    std::function<void(int board)> save;
    std::function<int(int board)> get;
    int stored = 1;    // the value saved in the store
    int inMemory = 0;  // the value left in memory; both within the setting's range
};

#define INT_SETTING(Stem)                                                   \
    [](int b, int v) { Settings().Set##Stem(b, v); }, [](int b) { Settings().Save##Stem(b); }, \
        [](int b) { return static_cast<int>(Settings().Get##Stem(b)); }
#define BOOL_SETTING(Stem)                                                  \
    [](int b, int v) { Settings().Set##Stem(b, v != 0); }, [](int b) { Settings().Save##Stem(b); }, \
        [](int b) { return Settings().Get##Stem(b) ? 1 : 0; }

const StoredSetting kStoredSettings[] = {
    {"QC7 points per second", 3, true, INT_SETTING(BoardQC7PointsPerSecond), 5, 3},
    {"swap horizontal", 13, true, BOOL_SETTING(BoardIsSwapHorizontal)},
    {"play strip click", 24, true, BOOL_SETTING(BoardIsPlayStripClick)},
    {"double-click zone", 27, false, INT_SETTING(BoardDoubleClickZoneSize)},
    {"RTS reset", 29, false, BOOL_SETTING(BoardIsDoRTSReset)},
    {"checksum", 33, false, BOOL_SETTING(BoardIsDoChecksum)},
    {"display delay time", 42, true, INT_SETTING(BoardDisplayDelayTime)},
    {"stable calibrate points", 57, true, INT_SETTING(BoardStableCalibratePoints)},
    {"dead zone", 36, true, INT_SETTING(BoardDeadZone)},
    {"point 1 timeout", 36, true, INT_SETTING(BoardPoint1Timeout)},
    {"point 2 timeout", 36, true, INT_SETTING(BoardPoint2Timeout)},
    {"colinear threshold", 36, true, INT_SETTING(BoardColinearThreshold)},
    {"head rejection", 36, true, INT_SETTING(BoardHeadRejection), 4, 2},
};

#undef INT_SETTING
#undef BOOL_SETTING

// Stores `stored` and leaves `inMemory` in memory.
void StoreAndChange(const StoredSetting& setting, int board, int stored, int inMemory)
{
    setting.set(board, stored);
    setting.save(board);
    setting.set(board, inMemory);
}

TEST_F(RouterSettingChangeTest, ABoardOffLineReloadsOnlyTheSettingsThatNeedNoBoard)
{
    const int board = boardtest::AddBoard(L"/dev/setting-off-line");
    for (const StoredSetting& setting : kStoredSettings) {
        SCOPED_TRACE(setting.name);
        StoreAndChange(setting, board, setting.stored, setting.inMemory);
        Router().HandleSettingChange(board, setting.id, true);
        EXPECT_EQ(setting.get(board), setting.needsBoard ? setting.inMemory : setting.stored);
        // Without the reload flag the value in memory stays in every case.
        setting.set(board, setting.inMemory);
        Router().HandleSettingChange(board, setting.id, false);
        EXPECT_EQ(setting.get(board), setting.inMemory);
    }
}

TEST_F(RouterSettingChangeTest, ABoardOnLineReloadsEverySettingItIsTold)
{
    const int board = ListBoard(L"/dev/setting-on-line")->GetBoardNumber();
    for (const StoredSetting& setting : kStoredSettings) {
        SCOPED_TRACE(setting.name);
        StoreAndChange(setting, board, setting.stored, setting.inMemory);
        Router().HandleSettingChange(board, setting.id, true);
        EXPECT_EQ(setting.get(board), setting.stored);
        // A client's write is in memory before it is saved: the notice without the reload flag
        // keeps it, whatever the board then takes.
        setting.set(board, setting.inMemory);
        Router().HandleSettingChange(board, setting.id, false);
        EXPECT_EQ(setting.get(board), setting.inMemory);
    }
}

TEST_F(RouterSettingChangeTest, ARunningBoardTakesWhatAPositionReadsIntoItsSnapshot)
{
    CZENTABoard* board = ListBoard(L"/dev/setting-snapshot");
    const int number = board->GetBoardNumber();
    CServiceSettings& s = Settings();
    const struct {
        const char* name;
        int id;
        std::function<void()> change;
        std::function<bool(const CZENTABoard::PointerSettingsSnapshot&)> taken;
    } cases[] = {
        {"swap horizontal", 13, [&] { s.SetBoardIsSwapHorizontal(number, true); },
         [](const auto& snap) { return snap.swapHorizontal; }},
        {"swap vertical", 14, [&] { s.SetBoardIsSwapVertical(number, true); },
         [](const auto& snap) { return snap.swapVertical; }},
        {"swap axis", 15, [&] { s.SetBoardIsSwapAxis(number, true); }, [](const auto& snap) { return snap.swapAxis; }},
        {"double-click zone", 27, [&] { s.SetBoardDoubleClickZoneSize(number, 55); },
         [](const auto& snap) { return snap.doubleClickZone == 55; }},
        {"double-click assist", 40, [&] { s.SetBoardIsDoubleClickAssistOn(number, true); },
         [](const auto& snap) { return snap.doubleClickAssist; }},
        {"display rectangle", 51, [&] { s.SetBoardDisplayRectangle(number, tagRECT{10, 20, 810, 620}, 0); },
         [](const auto& snap) { return snap.displayRect.left == 10 && snap.displayRect.bottom == 620; }},
        {"mute", 56, [&] { s.SetBoardMute(number, true); }, [](const auto& snap) { return snap.muted; }},
        {"tiled mode", 45, [&] { s.SetBoardIsTiledModeOn(number, true); }, [](const auto& snap) { return snap.tiled; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.change();
        EXPECT_FALSE(test.taken(*board->PointerSettings())) << "only a change notice brings it in";
        Router().HandleSettingChange(number, test.id, false);
        EXPECT_TRUE(test.taken(*board->PointerSettings()));
    }
}

TEST_F(RouterSettingChangeTest, TiledModeWithoutTiledDisplaysIsLogged)
{
    CZENTABoard* board = ListBoard(L"/dev/setting-tiled");
    const int number = board->GetBoardNumber();
    ConstructServiceLog();
    // What a count that is not a number in the settings file loads as.
    Settings().SetBoardTiledModeDisplaysCount(number, 0);
    Settings().SetBoardIsTiledModeOn(number, true);
    Router().HandleSettingChange(number, 45, false);
    std::vector<std::string> lines;
    while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(nullptr)) {
        lines.emplace_back(CAtlStringToAscii(message->strMessage));
        delete message;
    }
    DeconstructServiceLog();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("tiled mode is on without tiled displays (count 0)") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(RouterSettingChangeTest, TheProjectedFlagTellsTheApplicationsAndTheSnapshot)
{
    CZENTABoard* board = ListBoard(L"/dev/setting-projected");
    const int number = board->GetBoardNumber();
    App();
    Settings().SetBoardIsProjected(number, false);
    Settings().SaveBoardIsProjected(number);
    Settings().SetBoardIsProjected(number, true);
    Router().HandleSettingChange(number, 12, true);
    EXPECT_FALSE(Settings().GetBoardIsProjected(number));
    EXPECT_FALSE(board->PointerSettings()->projected);
    EXPECT_EQ(App().changes, std::vector<unsigned short>{static_cast<unsigned short>(number)});

    // Off line nothing is told.
    const int offLine = boardtest::AddBoard(L"/dev/setting-projected-off");
    Router().HandleSettingChange(offLine, 12, false);
    EXPECT_EQ(App().changes.size(), 1u);
}

TEST_F(RouterSettingChangeTest, DragAssistEnableReappliesTheDelayTime)
{
    CZENTABoard* board = ListBoard(L"/dev/setting-drag-assist");
    const int number = board->GetBoardNumber();
    Settings().SetDragAssistEnable(number, true);
    Settings().SetDragAssistDelayTime(number, 250);
    Router().HandleSettingChange(number, 46, false);
    Stroke(*board, {{1000, 1000}, {1100, 1000}});
    EXPECT_EQ(board->DragAssistWaitMs(5000), 250ul);
}

TEST_F(RouterSettingChangeTest, TheDetectionAtNextOpenIsMarkedEvenOffLine)
{
    const int board = boardtest::AddBoard(L"/dev/setting-detect");
    Settings().SetBoardIsDoAutoDetectCommStateNextOpen(board, false);
    Router().HandleSettingChange(board, 32, false);
    EXPECT_TRUE(Settings().GetBoardIsDoAutoDetectCommStateNextOpen(board));
}

TEST_F(RouterSettingChangeTest, TheStatusOfABoardBeyondTheListCreatesItsRecordAndBringsItOnLine)
{
    const int board = Settings().GetBoardCount() + 1;
    CAtlString key;
    key.Format(L"Software\\ZENTA Technologies\\ZENTA Board Drivers/Board%d", board);
    WritePreferenceString(0, key, L"DevicePath", CAtlString(L"/dev/setting-new-board"), L"");
    int made = 0;
    Router().SetBoardFactory([&made](int number) {
        ++made;
        return new CZENTABoard(number);
    });
    Router().HandleSettingChange(board, 16, false);
    ASSERT_EQ(Settings().GetBoardCount(), board);
    EXPECT_TRUE(boardtest::Online(board));
    EXPECT_EQ(made, 1);
}

// A protocol-2 controller is told a new projected flag and asked its alignment capability for a
// new orient precision; a legacy controller is sent neither.
TEST_F(RouterSettingChangeTest, AProtocol2ControllerIsToldItsProjectedModeAndAskedItsAlignment)
{
    sp2test::RecordingAnalyzer reference;
    reference.TakeSent();
    reference.SendDeviceControlProjectedMode(true);
    const std::vector<unsigned char> projectedOn = reference.TakeSent().at(0);
    reference.SendAlignmentCapabilityQuery();
    const std::vector<unsigned char> capabilityQuery = reference.TakeSent().at(0);
    const struct {
        const char* name;
        bool protocol2;
        int id;
        const std::vector<unsigned char>& frame;
        bool sent;
    } cases[] = {
        {"projected, protocol 2", true, 12, projectedOn, true},
        {"orient precision, protocol 2", true, 28, capabilityQuery, true},
        {"projected, legacy", false, 12, projectedOn, false},
        {"orient precision, legacy", false, 28, capabilityQuery, false},
    };
    int index = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/setting-protocol-" + std::to_wstring(index++);
        auto* line = new boardtest::FakeConnection(boardtest::ConnectionInfo(path.c_str()));
        const int number = boardtest::AddBoard(line);
        Settings().SetBoardIsSerialProtocol2(number, test.protocol2);
        Settings().SetBoardIsProjected(number, true);
        line->Open();
        Settings().SetBoardCZENTABoardPtr(number, new CZENTABoard(number));
        const size_t from = line->Written().size();
        Router().HandleSettingChange(number, test.id, false);
        const auto written = line->Written();
        const bool sent = std::any_of(written.begin() + static_cast<std::ptrdiff_t>(from), written.end(),
                                      [&](const std::vector<unsigned char>& packet) {
                                          return std::search(packet.begin(), packet.end(), test.frame.begin(),
                                                             test.frame.end()) != packet.end();
                                      });
        EXPECT_EQ(sent, test.sent);
    }
}

}  // namespace

TEST_F(RouterSettingChangeTest, ARunningBoardTakesItsModesStripsAndTrackerFromTheChange)
{
    const tagRECT kEmpty = {0, 0, 0, 0};
    const tagRECT kStrip = {0, 700, 1024, 768};
    using Setter = void (CServiceSettings::*)(int, tagRECT);
    const struct {
        const char* name;
        int id;
        // Runs before the change; the check after it.
        std::function<void(int board)> change;
        std::function<bool(CZENTABoard&)> taken;
    } cases[] = {
        {"multi-pointer mode", 37,
         [](int b) {
             const auto board = static_cast<unsigned short>(b);
             Settings().SetMultiPointerModeSetting(board, true);
             Settings().SaveMultiPointerModeSetting(board);
             Settings().SetMultiPointerModeSetting(board, false);
         },
         [](CZENTABoard& object) {
             return Settings().GetMultiPointerModeSetting(static_cast<unsigned short>(object.GetBoardNumber()));
         }},
        {"overlapped board mode", 38,
         [](int b) {
             const auto board = static_cast<unsigned short>(b);
             Settings().SetBoardIsProjected(b, true);
             Settings().SetOverlappedBoardMode(board, true);
             Settings().SaveOverlappedBoardMode(board);
         },
         [](CZENTABoard& object) { return object.GetPointerTracker() != nullptr; }},
        {"orientation rebuilds the tracker", 11,
         [](int b) {
             Settings().SetBoardIsProjected(b, true);
             const tagCORRECTINFO grid[4] = {
                 {0, 0, 0, 0}, {1024, 0, 4000, 0}, {0, 768, 0, 4000}, {1024, 768, 4000, 4000}};
             Settings().SetBoardOrientationPoints(b, 2, 2, grid, 0);
             Settings().SetBoardDisplayIsOriented(b, 0, true);
         },
         [](CZENTABoard& object) { return object.GetPointerTracker() != nullptr; }},
    };
    int index = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/setting-mode-" + std::to_wstring(index++);
        // Made with overlapped mode on but not projected: no tracker yet.
        CZENTABoard* board = ListBoard(path.c_str(), [&](CServiceSettings& s, int b) {
            s.SetBoardIsProjected(b, false);
            s.SetOverlappedBoardMode(static_cast<unsigned short>(b), test.id == 11);
        });
        const int number = board->GetBoardNumber();
        ASSERT_FALSE(test.taken(*board));
        test.change(number);
        Router().HandleSettingChange(number, test.id, false);
        EXPECT_TRUE(test.taken(*board));
    }

    // Each strip is laid out again over its rectangle, and an empty one removes it.
    const struct {
        int id;
        unsigned short kind;
        Setter set;
    } strips[] = {
        {19, CommandStripMgr::kPenTrayStrip, &CServiceSettings::SetBoardPenTrayStripRectangle},
        {20, CommandStripMgr::kDisplayStrip, &CServiceSettings::SetBoardDisplayStripRectangle},
        {21, CommandStripMgr::kCustomStrip, &CServiceSettings::SetBoardCustomStripRectangle},
    };
    CZENTABoard* board = ListBoard(L"/dev/setting-strips");
    const int number = board->GetBoardNumber();
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.id);
        (Settings().*strip.set)(number, kEmpty);
        Router().HandleSettingChange(number, strip.id, false);
        EXPECT_EQ(board->GetCommandStripMgr().GetStrip(strip.kind), nullptr);
        (Settings().*strip.set)(number, kStrip);
        Router().HandleSettingChange(number, strip.id, false);
        EXPECT_NE(board->GetCommandStripMgr().GetStrip(strip.kind), nullptr);
    }
}
