// A real board object on a serial line to the controller simulator: a single-pointer stroke
// reaches the board as one contact with every position, however the status reports interleave;
// a multi-contact controller's frames reach it as one list each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LegacyTestSupport.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kContactsWaitMs = 20000;

zbtest::Protocol2Profile ContactsProfile(int contactFormat)
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x01;
    profile.baud = 0;  // whatever rate the port opens at
    profile.contactFormat = contactFormat;
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    profile.attachedDevices = {{0x01, 1}};
    return profile;
}

// The board's contact lines logged since the last call, in order, without the port name.
std::vector<std::string> NewContactLines(legacytest::LogLines& log, size_t& seen)
{
    std::vector<std::string> lines;
    const std::vector<std::string>& all = log.Lines();
    for (; seen < all.size(); ++seen) {
        const std::string& line = all[seen];
        const size_t text = line.find(":  ");
        if (text == std::string::npos)
            continue;
        const std::string rest = line.substr(text + 3);
        if (rest.rfind("Contact ", 0) == 0 || rest.rfind("DATA IN (X,Y,CID)", 0) == 0 || rest.rfind("XY ", 0) == 0 ||
            rest.rfind("HOVER ", 0) == 0)
            lines.push_back(rest);
    }
    return lines;
}

class Sp2ContactsBoardTest : public boardtest::BoardRecordsTest {
protected:
    void Start(int contactFormat)
    {
        m_simulator.reset(new CControllerSimulator(ContactsProfile(contactFormat), std::getenv("TMPDIR")));
        m_board = boardtest::AddSerialProtocol2Board(m_simulator->LinkPath());
        // The stroke's end is followed by the hover report of the lifted pen.
        boardtest::Settings().SetBoardIsDoHover(m_board, 1);
        boardtest::Router().BringBoardOnline(m_board);
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return boardtest::Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, kContactsWaitMs));
    }

    size_t StatusReportsSent() const
    {
        return m_simulator->Log().Count([](const LoggedFrame& f) { return f.IsTo(0x00); });
    }

    // Waits until the host has had `more` further status reports.
    void LetHeartbeatsPass(size_t more)
    {
        const size_t target = StatusReportsSent() + more;
        ASSERT_TRUE(m_simulator->Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0x00); }, target,
                                                    kContactsWaitMs));
    }

    // Collects the contact lines until one satisfies `done`.
    template <typename Done>
    bool CollectUntil(Done done)
    {
        return zbtest::Eventually(
            [&] {
                for (const std::string& line : NewContactLines(m_log, m_seen)) {
                    m_lines.push_back(line);
                    if (done(line))
                        return true;
                }
                return false;
            },
            kContactsWaitMs);
    }

    legacytest::LogLines m_log{ZBLOG_CONTACTS | ZBLOG_PROCESSED_DATA};
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_board = -1;
    size_t m_seen = 0;
    std::vector<std::string> m_lines;
};

TEST_F(Sp2ContactsBoardTest, StrokeIsOneContactWithEveryPositionWhateverTheHeartbeats)
{
    Start(0);
    m_simulator->Down(0, 100, 200);
    LetHeartbeatsPass(2);
    std::vector<std::string> expected = {"Contact Down.", "DATA IN (X,Y,CID) - (100, 200, 0)."};
    for (int step = 1; step <= 5; ++step) {
        m_simulator->Move(0, 100 + 10 * step, 200 + step);
        expected.push_back("DATA IN (X,Y,CID) - (" + std::to_string(100 + 10 * step) + ", " +
                           std::to_string(200 + step) + ", 0).");
        LetHeartbeatsPass(step % 2 + 1);
    }
    m_simulator->Up(0);
    ASSERT_TRUE(CollectUntil([](const std::string& line) { return line.rfind("HOVER ", 0) == 0; }))
        << ::testing::PrintToString(m_lines);
    LetHeartbeatsPass(2);
    for (const std::string& line : NewContactLines(m_log, m_seen))
        m_lines.push_back(line);

    ASSERT_GE(m_lines.size(), expected.size() + 2) << ::testing::PrintToString(m_lines);
    EXPECT_EQ(expected, std::vector<std::string>(m_lines.begin(), m_lines.begin() + expected.size()));
    EXPECT_EQ(0u, m_lines[expected.size()].rfind("Contact Up. Duration ", 0)) << m_lines[expected.size()];
    EXPECT_NE(std::string::npos, m_lines[expected.size()].find("Processed:6 points")) << m_lines[expected.size()];
    EXPECT_EQ("HOVER DATA IN (X,Y) - (150, 205).", m_lines[expected.size() + 1]);
    EXPECT_EQ(expected.size() + 2, m_lines.size()) << "nothing after the stroke: " << ::testing::PrintToString(m_lines);
}

TEST_F(Sp2ContactsBoardTest, TwoContactControllerGivesOneListPerFrame)
{
    Start(3);
    m_simulator->Down(0, 100, 200);
    m_simulator->Down(1, 300, 400);
    LetHeartbeatsPass(1);
    m_simulator->Move(0, 110, 210);
    m_simulator->Move(1, 310, 410);
    m_simulator->Up(0);
    m_simulator->Up(1);
    const std::vector<std::string> expected = {
        "XY LIST IN - 1 contact(s): 1 (100, 200)",
        "XY LIST IN - 2 contact(s): 1 (100, 200) 2 (300, 400)",
        "XY LIST IN - 2 contact(s): 1 (110, 210) 2 (300, 400)",
        "XY LIST IN - 2 contact(s): 1 (110, 210) 2 (310, 410)",
        "XY LIST IN - 1 contact(s): 2 (310, 410)",  // contact 0 lifts: its last frame leaves it out
        "XY LIST IN - 0 contact(s):",
    };
    ASSERT_TRUE(CollectUntil([](const std::string& line) { return line == "XY LIST IN - 0 contact(s):"; }))
        << ::testing::PrintToString(m_lines);
    // The status reports' contact bits speak of single pointers; only the lists count here.
    std::vector<std::string> lists;
    for (const std::string& line : m_lines)
        if (line.rfind("XY LIST IN", 0) == 0)
            lists.push_back(line);
    EXPECT_EQ(expected, lists);
    EXPECT_EQ(expected.size(),
              m_simulator->Log().Count([](const LoggedFrame& f) { return f.IsTo(0x04); }));
}

}  // namespace
