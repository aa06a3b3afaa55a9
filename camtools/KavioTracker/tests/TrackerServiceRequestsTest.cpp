// What the tracker window asks of the service, seen by a stand-in for the service's SDK server:
// tracker mode on with the first resize, calibration requests until the fifth answer, tracker
// mode off and the window detached when the window goes.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CTrackerFrame.h"
#include "CTrackerQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace trackerservicerequeststest {

constexpr int kWaitMs = 20000;

size_t CountOf(const std::vector<std::string>& lines, int id)
{
    const std::string prefix = std::to_string(id);
    size_t count = 0;
    for (const std::string& line : lines)
        if (line == prefix || line.rfind(prefix + " ", 0) == 0)
            ++count;
    return count;
}

// Starts the stand-in with board 1 of that model, its full-scale area 4096 by 4096.
void ServeOneBoard(RecordingSdkServer& server, uint8_t model)
{
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = 1;
    board.modelNumber = model;
    board.fullScaleCalData[2] = 4096;
    board.fullScaleCalData[3] = 4096;
    server.SetBoardList({board});
    server.Start();
}

TEST(TrackerServiceRequests, TrackerModeAndCalibrationRequestsFollowTheWindow)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    ServeOneBoard(server, 139);
    QtTestApplication application("offscreen", "kaviotracker_tests");
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    auto window = std::make_unique<CTrackerQt>(1, &sdk, &advanced);
    window->Frame()->m_calibratePeriodMs = 100;
    window->resize(400, 300);
    window->show();
    auto count = [&](int id) { return CountOf(server.Requests(), id); };
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count(ZBSDKMsg::KAVIO_START_TRACKER_MODE) == 1; }, kWaitMs));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count(ZBSDKMsg::KAVIO_GET_CALIBRATION_DATA) >= 2; }, kWaitMs));

    for (int answer = 1; answer <= 5; ++answer) {
        EXPECT_TRUE(window->Frame()->CalibrationRunning()) << answer;
        window->Frame()->OnKavioAspectRatioAndDeltaAngles(1.25, 1.0, 0, 0, 0);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !window->Frame()->CalibrationRunning(); }, kWaitMs));
    const size_t asked = count(ZBSDKMsg::KAVIO_GET_CALIBRATION_DATA);
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return count(ZBSDKMsg::KAVIO_GET_CALIBRATION_DATA) > asked; }, 600))
        << "no request after the fifth answer";
    EXPECT_EQ(count(ZBSDKMsg::KAVIO_STOP_TRACKER_MODE), 0u);

    window.reset();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count(ZBSDKMsg::KAVIO_STOP_TRACKER_MODE) == 1; }, kWaitMs));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count(ZBSDKMsg::DEREGISTER_WINDOW) == 1; }, kWaitMs));
}

TEST(TrackerServiceRequests, BellagonAsksForCameraLocationReportsWhileItsWindowIsOpen)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    ServeOneBoard(server, 144);
    QtTestApplication application("offscreen", "kaviotracker_tests");
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    auto window = std::make_unique<CTrackerQt>(1, &sdk, &advanced);
    window->resize(400, 300);
    window->show();
    // One request when the window opens (reports on), one more when it goes (reports off).
    auto count = [&] { return CountOf(server.Requests(), ZBSDKMsg::REQUEST_RAW_DATA); };
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count() == 1; }, kWaitMs));
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return count() > 1; }, 300));
    window.reset();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return count() == 2; }, kWaitMs));
}

TEST(TrackerServiceRequests, WindowChoosesTheFamilyFrameAndSitsOnTheBoardsDisplay)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    const int models[] = {139, 142, 144, 155, 153, 157, 165, 168};
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    for (int i = 0; i < int(std::size(models)); ++i) {
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = i + 1;
        board.modelNumber = static_cast<uint8_t>(models[i]);
        board.displayRect[0] = 20 + i;  // top
        board.displayRect[1] = 40 + i;  // left
        board.displayRect[2] = 500;
        board.displayRect[3] = 600;
        boards.push_back(board);
    }
    server.SetBoardList(boards);
    server.Start();
    QtTestApplication application("offscreen", "kaviotracker_tests");
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    const struct {
        const char* family;
        int cameras;
    } expected[] = {{"CTrackerFrameKavio", 4},   {"CTrackerFrameHalcyra", 2}, {"CTrackerFrameBellagon", 2},
                    {"CTrackerFrameBellagon", 2}, {"CTrackerFramePellion", 4}, {"CTrackerFramePellion", 4},
                    {"CTrackerFramePellion", 4}, {"CTrackerFramePellion", 4}};
    for (int i = 0; i < int(std::size(models)); ++i) {
        SCOPED_TRACE(models[i]);
        CTrackerQt window(i + 1, &sdk, &advanced);
        EXPECT_STREQ(window.Frame()->metaObject()->className(), expected[i].family);
        EXPECT_EQ(window.Frame()->Cameras(), expected[i].cameras);
        EXPECT_EQ(window.centralWidget(), window.Frame());
        EXPECT_EQ(window.pos(), QPoint(40 + i, 20 + i)) << "x from the left, y from the top";
        EXPECT_EQ(window.windowTitle(), QString("Tracker - ZENTA Diagnostics"));
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(window.windowIcon().isNull());
    }
}

}  // namespace trackerservicerequeststest
