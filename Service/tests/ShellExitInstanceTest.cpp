// The shut-down sequence's care of the board list: more than 126 boards at the end of a run
// clean the stored list and drop the closed boards before the list is saved.
#include <gtest/gtest.h>

#include <string>

#include "CBoardSettingsStorage.h"
#include "CGlobals.h"
#include "ReportTestSupport.h"
#include "ServiceLog.h"
#include "ServiceShell.h"

namespace {

const wchar_t kCleaningLine[] = L"Maximum board count reached while shutting down.  Cleaning board list.";

// Whether the log queue holds the line; empties the queue.
bool DrainLogFor(const wchar_t* line)
{
    bool found = false;
    unsigned int remaining = 0;
    while (tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining)) {
        found = found || message->strMessage == line;
        delete message;
    }
    return found;
}

class ShellExitInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        CBoardSettingsStorage::SetStorage(&m_storage);
        theApp_G.m_serviceSettings.EmptyBoardList();
        ConstructServiceLog();
    }
    void TearDown() override
    {
        DeconstructServiceLog();
        theApp_G.m_serviceSettings.EmptyBoardList();
        CBoardSettingsStorage::SetStorage(nullptr);
    }

    void AddClosedBoards(int count)
    {
        CServiceSettings& settings = theApp_G.m_serviceSettings;
        for (int board = 1; board <= count; ++board) {
            const CAtlString path(("/dev/ttyS" + std::to_string(board)).c_str());
            settings.FoundZENTABoard(path, false, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                     ZB_FAMILY_LEGACY);
        }
        ASSERT_EQ(settings.GetBoardCount(), count);
    }

    reporttest::MemorySettings m_storage;
};

TEST_F(ShellExitInstance, MoreThan126BoardsLeaveOnlyTheFirstClosedBoardStored)
{
    struct Case {
        int boards;
        bool cleaned;
        int stored;
    } cases[] = {{126, false, 126}, {127, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boards);
        ASSERT_NO_FATAL_FAILURE(AddClosedBoards(c.boards));
        DrainLogFor(L"");

        ExitInstance();

        CServiceSettings& settings = theApp_G.m_serviceSettings;
        EXPECT_EQ(settings.GetBoardCount(), 0) << "the list in memory is emptied";
        EXPECT_EQ(DrainLogFor(kCleaningLine), c.cleaned);
        settings.LoadBoardList();
        EXPECT_EQ(settings.GetBoardCount(), c.stored);
        settings.EmptyBoardList();
        settings.CleanBoardListFromRegistry();
    }
}

}  // namespace
