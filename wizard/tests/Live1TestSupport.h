#pragma once
// What the camera-board page tests share: the real service with one simulated controller as
// board 1, read as the model the test gives, and the wizard entered at a page with a board
// selected.

#include "CBoardHelper.h"
#include "ControllerSimulator.h"
#include "LinkmedicTestSupport.h"

namespace live1test {

class Live1BoardTest : public linkmedictest::LinkmedicServiceTest {
protected:
    // Board 1 on a controller of `profile`, taking `model`.
    void StartBoard(const zbtest::Protocol2Profile& profile, unsigned char model)
    {
        linkmedictest::SimulatedBoard board;
        board.profile = profile;
        board.model = model;
        ASSERT_NO_FATAL_FAILURE(StartService({board}));
    }
    // The wizard shown at page `id`, `board` the selected board.
    void EnterWithBoard(int id, int board = 1)
    {
        EnterPage(id, [board](CBoardHelper& helper) { helper.m_selectedBoardNumber = board; });
    }
    zbtest::CControllerSimulator& Controller() { return *m_simulators.front(); }
};

}  // namespace live1test
