#pragma once
// The fixture of the pointer-road tests: the last-mouse-event record in the sandbox, a manual
// clock, the service's mouse handler on a recording injector, and projected boards on a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "LastMouseEventInfo.h"
#include "ManualClock.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"

namespace pointertest {

class PointerRoadFixture : public boardtest::BoardRecordsTest {
public:
    static constexpr tagRECT kDisplay = {0, 0, 1920, 1080};

    static void SetUpTestSuite()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string dir = std::string(tmp ? tmp : "/tmp") + "/road-record";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(std::filesystem::is_directory(dir));
        LastMouseEventInfoSharedMem::Init(dir + "#LastMouseEventInfo");
    }
    // The record is removed here: a case's process ends without static destructors.
    static void TearDownTestSuite()
    {
        LastMouseEventInfoSharedMem::Release();
    }

protected:
    PointerRoadFixture()
    {
        clock.Set(100000);
        boardtest::Settings().SetMouseMoveDelay(0);
        theApp_G.m_mouseHandler.reset(new CMouseHandler());
        theApp_G.m_mouseHandler->SetIMouse(&mouse);
    }
    ~PointerRoadFixture() override
    {
        theApp_G.m_mouseHandler.reset();
        boardtest::Settings().SetMouseMoveDelay(m_bMoveDelay ? 1 : 0);
    }

    // A projected board on the display, with the settings given applied (then `more`).
    std::unique_ptr<CZENTABoard> MakeBoard(const wchar_t* path, tagRECT display = kDisplay,
                                           const std::function<void(CServiceSettings&, int)>& more = {})
    {
        return MakeBoard(boardtest::AddBoard(path), display, more);
    }
    // The same on the connection, which its record then holds.
    std::unique_ptr<CZENTABoard> MakeBoard(IZBConnection* connection)
    {
        return MakeBoard(boardtest::AddBoard(connection), kDisplay, {});
    }
    std::unique_ptr<CZENTABoard> MakeBoard(int board, tagRECT display,
                                           const std::function<void(CServiceSettings&, int)>& more)
    {
        CServiceSettings& s = boardtest::Settings();
        s.SetBoardIsProjected(board, true);
        s.SetBoardDisplayRectangle(board, display, 0);
        s.SetBoardDoubleClickZoneSize(board, 20);
        s.SetBoardIsDoubleClickAssistOn(board, false);
        s.SetBoardIsMouseAssistOn(board, false);
        if (more)
            more(s, board);
        return std::make_unique<CZENTABoard>(board);
    }

    // One contact: down, the raw positions (each given three times, as a still finger), up.
    void Tap(CZENTABoard& board, long x, long y, int pauseMs = 1000)
    {
        board.OnContactDown();
        for (int i = 0; i < 3; ++i)
            board.OnXYMessage(0, x, y, 0);
        board.OnContactUp();
        clock.Advance(pauseMs);
    }

    // One contact along `points` (each given twice), then its up; no time passes.
    static void Stroke(CZENTABoard& board, const std::vector<std::pair<long, long>>& points)
    {
        board.OnContactDown();
        for (const auto& p : points)
            for (int i = 0; i < 2; ++i)
                board.OnXYMessage(0, p.first, p.second, 0);
        board.OnContactUp();
    }

    static tagPOINT Pixel(long x, long y, tagRECT display = kDisplay)
    {
        return {static_cast<LONG>(((x * (display.right - display.left)) >> 12) + display.left),
                static_cast<LONG>(((y * (display.bottom - display.top)) >> 12) + display.top)};
    }
    static std::string Down(const char* button, tagPOINT p)
    {
        return std::string("down ") + button + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    const bool m_bMoveDelay = boardtest::Settings().GetMouseMoveDelay();
    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse mouse;
};

}  // namespace pointertest
