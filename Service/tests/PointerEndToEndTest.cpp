// A touch from a board's data thread to the X pointer of the test's own Xvfb: the board's position
// callbacks as the analysers call them on a thread of their own, the contact handler, the shared
// mouse handler and the XTest injector performing on this (the main) thread; an X observer of the
// test reads the pointer and the button events.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "XlibMacrosOn.h"
#include "XMouseTestSupport.h"

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace {

constexpr int kPointerEndWaitMs = 20000;

class PointerEndToEndTest : public zbtest::XMouseTest {
protected:
    void SetUp() override
    {
        zbtest::XMouseTest::SetUp();
        m_board = boardtest::AddBoard(L"/dev/e2e-board");
        CServiceSettings& s = boardtest::Settings();
        s.SetBoardIsProjected(m_board, true);
        s.SetBoardDisplayRectangle(m_board, {0, 0, m_width, m_height}, 0);
        s.SetBoardDoubleClickZoneSize(m_board, 20);
        s.SetBoardIsDoubleClickAssistOn(m_board, false);
        s.SetBoardIsMouseAssistOn(m_board, false);
        m_object = std::make_unique<CZENTABoard>(m_board);
    }
    void TearDown() override
    {
        m_object.reset();
        boardtest::ResetBoards();
        TearDownMouse();
    }

    // The pixel of a position: the display's share of the 0..4095 range.
    std::pair<int, int> Pixel(long x, long y) const
    {
        return {static_cast<int>((x * m_width) >> 12), static_cast<int>((y * m_height) >> 12)};
    }

    // Contacts as an analyser reports them, on a thread of their own: each a list of positions.
    void Touch(const std::vector<std::vector<std::pair<long, long>>>& contacts)
    {
        std::thread data([this, contacts] {
            for (const auto& contact : contacts) {
                m_object->OnContactDown();
                for (const auto& p : contact)
                    m_object->OnXYMessage(0, p.first, p.second, 0);
                m_object->OnContactUp();
            }
        });
        data.join();
    }

    std::pair<int, int> Pointer() { return m_observer->Pointer(); }

    zbtest::ButtonEvents PumpButtons(size_t count) { return XMouseTest::PumpButtons(count, kPointerEndWaitMs); }

    int m_board = -1;
    std::unique_ptr<CZENTABoard> m_object;
};

TEST_F(PointerEndToEndTest, ATapPutsThePointerAtItsPixelAndClicksTheLeftButton)
{
    Touch({{{1000, 3000}, {1000, 3000}, {1000, 3000}}});
    EXPECT_EQ(PumpButtons(2), zbtest::kLeftClick);
    EXPECT_EQ(Pointer(), Pixel(1000, 3000));

    // A drag ends where the finger left.
    Touch({{{3000, 500}, {3100, 500}, {3200, 500}, {3300, 500}, {3500, 500}}});
    EXPECT_EQ(PumpButtons(2), zbtest::kLeftClick);
    EXPECT_EQ(Pointer(), Pixel(3500, 500));
}

TEST_F(PointerEndToEndTest, ADoubleClickWithAssistOffLandsOnTheFirstPoint)
{
    Touch({{{2000, 2000}, {2000, 2000}}, {{2010, 2010}, {2010, 2010}}});
    zbtest::ButtonEvents expected = zbtest::kLeftClick;
    expected.insert(expected.end(), zbtest::kLeftClick.begin(), zbtest::kLeftClick.end());
    EXPECT_EQ(PumpButtons(4), expected);
    EXPECT_EQ(Pointer(), Pixel(2000, 2000));
}

}  // namespace

#include "XlibMacrosOff.h"
