// The board service stopped for a while: the stop through the launcher, the wait after a stop
// that was issued and none after stops that all failed, and the start on every way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CBoardServiceStop.h"
#include "LauncherTestSupport.h"

namespace board_service_stop_test {

class BoardServiceStopTest : public launchertest::LauncherTest {
protected:
    // The service stub's arguments, in the order its copies ran.
    std::vector<std::string> ServiceArguments(size_t count)
    {
        std::vector<std::string> records;
        EXPECT_TRUE(zbtest::Eventually([&] { return (records = Records()).size() >= count && StubsSettled(); }, 10000));
        records = RecordsInStartOrder();
        std::vector<std::string> arguments;
        for (const std::string& record : records) {
            const launchertest::Call call = ReadCall(record);
            arguments.push_back(call.size() > 1 ? call[1] : std::string());
        }
        return arguments;
    }
};

TEST_F(BoardServiceStopTest, StopIssuedWaitsOnceAndTheServiceStartsAtTheEnd)
{
    Stub("drivers/bin/ZENTABoardService");
    int waits = 0;
    {
        CBoardServiceStop stop([&] { ++waits; });
        EXPECT_TRUE(stop.stopped());
        EXPECT_EQ(1, waits);
        EXPECT_EQ(std::vector<std::string>{"-stop"}, ServiceArguments(1));
    }
    EXPECT_EQ((std::vector<std::string>{"-stop", "-start"}), ServiceArguments(2));
}

TEST_F(BoardServiceStopTest, StopsThatAllFailDoNotWaitAndAnExceptionStillStarts)
{
    // No service program: no stop can be issued.
    int waits = 0;
    {
        CBoardServiceStop stop([&] { ++waits; });
        EXPECT_FALSE(stop.stopped());
    }
    EXPECT_EQ(0, waits);

    Stub("drivers/bin/ZENTABoardService");
    try {
        CBoardServiceStop stop(nullptr);
        throw std::runtime_error("the tool failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ((std::vector<std::string>{"-stop", "-start"}), ServiceArguments(2));
}

}  // namespace board_service_stop_test
