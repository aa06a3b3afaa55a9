// The pointer road's share of the SDK registry: an application that captures a board's contacts
// takes them instead of the X pointer (the orientation program as raw points), and a non-projected
// board's contacts reach the applications in the board's full-scale range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "PointerRoadFixture.h"
#include "RecordingMouse.h"
#include "SdkRegistryTestSupport.h"
#include "ServiceLog.h"

namespace {

class PointerRegistryTest : public pointertest::PointerRoadFixture {
protected:
    ~PointerRegistryTest() override
    {
        for (int id : m_apps)
            Registry().UnregisterHeedraApp(id);
    }

    static ZBrdSDK& Registry() { return theApp_G.m_oldWndSDK; }

    // A registered application that records what it is sent.
    sdktest::TestApp* AddApp(int id)
    {
        auto* app = new sdktest::TestApp(id);
        ZBrdSDKLockAppData lock(Registry());
        Registry().HeedraAppList().AddHeedraApp(app);
        m_apps.push_back(id);
        return app;
    }

    // What the application records of contact 0 of `board` (its pointer id is the board number).
    static std::string NonProjected(CZENTABoard& board, int state, long x, long y)
    {
        return "nonproj " + std::to_string(board.GetBoardNumber()) + " " +
               std::to_string(state) + " " + std::to_string(x) + "," + std::to_string(y);
    }

private:
    std::vector<int> m_apps;
};

}  // namespace

TEST_F(PointerRegistryTest, AnApplicationCapturingTheBoardsFingersTakesTheContactInsteadOfTheMouse)
{
    const struct {
        const char* name;
        ZBSDK_CAPTURE_FLAG flags;
        bool orientation;
        bool captured;
        long x, y;  // what the application gets of raw (2048, 1024)
    } cases[] = {
        // An unoriented board's default correction.
        {"fingers captured", ZB_CF_CAPTURE_FINGER, false, true, 2048, 971},
        {"everything captured", ZB_CF_CAPTURE_ALL, false, true, 2048, 971},
        {"the orientation program gets raw points", ZB_CF_CAPTURE_ALL, true, true, 2048, 1024},
        {"pens only: the finger goes to the mouse", ZB_CF_CAPTURE_PEN, false, false, 0, 0},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/capture-" + std::to_wstring(n);
        auto board = MakeBoard(path.c_str(), kDisplay, [](CServiceSettings& s, int number) {
            s.SetBoardOrientPointCorrectionEnabled(number, true);
        });
        sdktest::TestApp* app = AddApp(100 + n++);
        Registry().SetCaptureContacts(app->GetID(), board->GetBoardNumber(), test.flags, 1);
        if (test.orientation)
            Registry().SetOrientApp(app);

        Tap(*board, 2048, 1024);
        const std::vector<std::string> calls = app->calls;
        if (!test.captured) {
            EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
            EXPECT_EQ(mouse.Take(), pointertest::Events({Down("L", Pixel(2048, 971)), "up L"}));
            continue;
        }
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.front(), NonProjected(*board, 1, test.x, test.y));
        EXPECT_EQ(calls.back(), NonProjected(*board, 3, test.x, test.y));
        EXPECT_TRUE(mouse.Take().empty());
        Registry().UnregisterHeedraApp(app->GetID());
    }
}

TEST_F(PointerRegistryTest, ANonProjectedBoardsContactsReachTheApplicationsInItsFullScaleRange)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    sdktest::TestApp* app = AddApp(7);
    auto scaled = MakeBoard(L"/dev/nonproj", kDisplay, [](CServiceSettings& s, int number) {
        s.SetBoardIsProjected(number, false);
        s.SetBoardFullScaleCalData(number, {100, 200, 2000, 1000});
    });
    Tap(*scaled, 1100, 700);
    ASSERT_GE(app->calls.size(), 2u);
    EXPECT_EQ(app->calls.front(), NonProjected(*scaled, 1, 2048, 2048));
    EXPECT_EQ(app->calls.back(), NonProjected(*scaled, 3, 2048, 2048));
    app->calls.clear();
    // Left of and above the range: 0.
    Tap(*scaled, 50, 100);
    ASSERT_FALSE(app->calls.empty());
    EXPECT_EQ(app->calls.front(), NonProjected(*scaled, 1, 0, 0));
    app->calls.clear();

    auto unscaled = MakeBoard(L"/dev/nonproj-no-range", kDisplay, [](CServiceSettings& s, int number) {
        s.SetBoardIsProjected(number, false);
        s.SetBoardFullScaleCalData(number, {0, 0, 0, 1000});
    });
    Tap(*unscaled, 1100, 700);
    Tap(*unscaled, 1200, 800);
    EXPECT_TRUE(app->calls.empty()) << ::testing::PrintToString(app->calls);
    EXPECT_EQ(log.Count("Full scale size is 0"), 1u);
    EXPECT_TRUE(mouse.Take().empty());
}
