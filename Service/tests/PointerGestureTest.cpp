// Mouse gestures of the single-pointer road on a projected board: a second finger right next to
// the first gives a middle click (and lifting the first a left click), one a little later to its
// right a right click, a finger held still for over two seconds a right click; with gestures off
// a second finger changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CContactHandler.h"
#include "CZENTABoard.h"
#include "MouseGesture.h"
#include "PointerRoadFixture.h"
#include "RecordingMouse.h"

using pointertest::CountOf;
using pointertest::Events;

namespace {

class PointerGestureTest : public pointertest::PointerRoadFixture {
protected:
    PointerGestureTest()
    {
        MouseGesture::ClearGestureFlags();
        MouseGesture::EnableTouchHold(true);
    }

    std::unique_ptr<CZENTABoard> GestureBoard(const wchar_t* path, bool gestures)
    {
        return MakeBoard(path, kDisplay, [gestures](CServiceSettings& s, int board) {
            s.SetBoardGestureRecognition(board, gestures);
        });
    }

    // Where `event` first appears in `events` (their size when it does not).
    static size_t IndexOf(const Events& events, const std::string& event)
    {
        return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
};

}  // namespace

TEST_F(PointerGestureTest, ASecondFingerNextToTheFirstClicksTheMiddleButtonAndLiftingTheFirstTheLeft)
{
    enum class Gesture { none, middle, right };
    const struct {
        const char* name;
        bool gestures;
        int afterMs;        // the second finger after the first one's down
        long dx, dy;        // and this far from it (raw units; about half a pixel each)
        Gesture gesture;
    } cases[] = {
        {"right next to it at once", true, 50, 100, 60, Gesture::middle},
        {"later, to its right", true, 150, 100, 60, Gesture::right},
        {"later, to its left", true, 150, -100, 60, Gesture::none},
        {"to its right after 1.5 s", true, 1500, 100, 60, Gesture::none},
        {"too far below", true, 50, 0, 250, Gesture::none},
        {"gestures off", false, 50, 100, 60, Gesture::none},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        MouseGesture::ClearGestureFlags();
        const std::wstring path = L"/dev/gesture-middle-" + std::to_wstring(n++);
        auto board = GestureBoard(path.c_str(), test.gestures);
        board->OnContactDown();
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, 2000, 2000, 0);
        clock.Advance(test.afterMs);
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(2, 2000 + test.dx, 2000 + test.dy, 0);
        board->OnContactUp();
        const Events events = mouse.Take();
        const std::string all = ::testing::PrintToString(events);
        EXPECT_EQ(CountOf(events, "down"), 1u) << all;
        EXPECT_EQ(CountOf(events, "click M"), test.gesture == Gesture::middle ? 1u : 0u) << all;
        EXPECT_EQ(CountOf(events, "click R"), test.gesture == Gesture::right ? 1u : 0u) << all;
        EXPECT_FALSE(MouseGesture::InMiddleClickGesture());
        EXPECT_FALSE(MouseGesture::InRightClickGesture());
        EXPECT_EQ(CContactHandler::GetMouseDownCount(), 0) << "the first finger still held the mouse";
        if (test.gesture == Gesture::middle) {
            EXPECT_GT(IndexOf(events, "click L"), IndexOf(events, "click M")) << all;
            EXPECT_LT(IndexOf(events, "click L"), events.size()) << all;
        } else {
            // Without a middle click, lifting the first finger, still in its dead zone, clicks nothing more.
            EXPECT_EQ(CountOf(events, "click L"), 0u) << all;
        }
        clock.Advance(1000);
    }
}

TEST_F(PointerGestureTest, AFingerHeldStillForOverTwoSecondsClicksTheRightButtonOnce)
{
    const struct {
        const char* name;
        bool touchHold;
        int holdMs;
        long drift;  // raw units the finger moves meanwhile (8: under 4 pixels; 40: about 19)
        bool right;
    } cases[] = {
        {"held 2100 ms", true, 2100, 8, true},
        {"held 2000 ms", true, 2000, 8, false},
        {"moved beyond the dead zone", true, 2100, 40, false},
        {"touch and hold off", false, 2100, 8, false},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        MouseGesture::ClearGestureFlags();
        MouseGesture::EnableTouchHold(test.touchHold);
        const std::wstring path = L"/dev/gesture-hold-" + std::to_wstring(n++);
        auto board = GestureBoard(path.c_str(), true);
        board->OnContactDown();
        for (int i = 0; i < 3; ++i)
            board->OnXYMessage(0, 2000, 2000, 0);
        board->OnXYMessage(0, 2000 + test.drift, 2000, 0);
        clock.Advance(test.holdMs);
        for (int i = 0; i < 2; ++i)
            board->OnXYMessage(0, 2000 + 2 * test.drift, 2000, 0);
        board->OnContactUp();
        const Events events = mouse.Take();
        EXPECT_EQ(CountOf(events, "click R"), test.right ? 1u : 0u) << ::testing::PrintToString(events);
        // The lift after a right click in the dead zone clicks nothing more.
        EXPECT_EQ(CountOf(events, "click L"), 0u) << ::testing::PrintToString(events);
        clock.Advance(1000);
    }
}
