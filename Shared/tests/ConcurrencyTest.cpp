// The board list and the log used from several threads at once: records are never used after they
// are destroyed and no queued line is lost (run under the address sanitizer).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "ServiceSettingsTestSupport.h"

namespace {

class ConcurrencyTest : public svctest::ServiceSettingsTest {
};

TEST_F(ConcurrencyTest, BoardListChangesWhileOtherThreadsReadAndWrite)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    CServiceSettings settings;
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&settings, &stop, t] {
            while (!stop) {
                for (int board = 1; board <= 4; ++board) {
                    settings.SetBoardStepSize(board, t + board);
                    settings.GetBoardPath(board);
                    settings.GetToolXML(board, 2);
                    settings.FindBoardNumberFromDevicePath(L"ttyS1");
                }
            }
        });
    }
    for (int round = 0; round < 30; ++round) {
        for (const wchar_t* path : {L"ttyS0", L"ttyS1", L"ttyS2"})
            settings.FoundZENTABoard(path, false, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                     ZB_FAMILY_PROTOCOL2);
        settings.RemoveClosedBoards(true);
        if (round % 3 == 0)
            settings.EmptyBoardList();
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_LE(settings.GetBoardCount(), 3);
}

TEST_F(ConcurrencyTest, LinesQueuedByManyThreadsAreAllWritten)
{
    CServiceSettings settings;
    const std::string path = OpenLog(settings);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 250; ++i)
                DebugServiceLog(L"f", 1, ZBLOG_SERVICE, L"thread %d line %d", t, i);
        });
    for (int i = 0; i < 50; ++i)
        WriteQueuedMsgToLogFile();
    for (std::thread& writer : writers)
        writer.join();
    const std::string text = LogText(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1000);
}

}  // namespace
