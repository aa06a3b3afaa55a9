// The orientation steps a board reports (next point, camera enumeration state, target colour,
// failure) reach over the wire only the client registered as the orientation program, never the
// other clients; with no orientation program registered nobody hears them.

#include "C2IntMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"
#include "ZBSDKCatalogue.h"

namespace sdkdevicetest {
namespace {

using ZBSDKCatalogue::Id;

constexpr int kNextPoint = Id(99);
constexpr int kEnumerationState = Id(102);
constexpr int kTargetColour = Id(309);
constexpr int kCalibrationError = Id(312);
constexpr int kOrientWindow = 0x2500001;

class SdkOrientationEventsTest : public SdkDeviceTest {
protected:
    void SetUp() override
    {
        SdkDeviceTest::SetUp();
        ASSERT_TRUE(orient.Register(2));
        WaitForApplications(2);
        board = AddBoard(143, true);
    }
    void TearDown() override
    {
        EXPECT_TRUE(CloseAndWaitForApplicationGone(orient, 2));
        SdkDeviceTest::TearDown();
    }

    // The four steps, as the board's analyser reports them.
    void Steps()
    {
        TestBoard& object = Board(board);
        object.OnArbxOrientToGoToNextPoint();
        object.OnArbxOrientCameraEnumerationState(3);
        object.OnCalibrateTargetColorChange(5);
        object.OnArbxOrientFailed();
    }
    void OrientRequest(MessageIntf* message)
    {
        orient.Send(WireBytes(message));
        ASSERT_TRUE(orient.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
    }
    static std::vector<int> StepIds(const std::vector<int>& ids)
    {
        std::vector<int> steps;
        for (int id : ids)
            if (id == kNextPoint || id == kEnumerationState || id == kTargetColour || id == kCalibrationError)
                steps.push_back(id);
        return steps;
    }

    ServiceServerScope service{server};
    SdkWireClient orient{server.GetServerPort()};
    int board = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkOrientationEventsTest);

TEST_F(SdkOrientationEventsTest, StepsReachOnlyTheRegisteredOrientationProgram)
{
    Steps();
    EXPECT_TRUE(StepIds(IdsBeforeFlush(client)).empty());
    EXPECT_TRUE(StepIds(IdsBeforeFlush(orient)).empty());

    OrientRequest(new CVariableIntMessage(Object::REGISTER_ORIENT_ID, 1, kOrientWindow));
    Steps();
    const std::vector<std::string> expected = {
        WireBytes(new CIntMessage(kNextPoint, board)),
        WireBytes(new CIntMessage(kEnumerationState, 3)),
        WireBytes(new C2IntMessage(kTargetColour, board, 5)),
        WireBytes(new C2IntMessage(kCalibrationError, board, 1)),
    };
    std::vector<std::string> received;
    while (received.size() < expected.size()) {
        const std::optional<std::string> message = orient.Receive();
        if (!message)
            break;
        const std::optional<Event> event = ParseEvent(*message);
        if (event && !StepIds({event->id}).empty())
            received.push_back(*message);
    }
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(StepIds(IdsBeforeFlush(client)).empty()) << "the other client hears none of them";

    // Once the program is gone again, nobody hears them.
    OrientRequest(new CEmptyMessage(Object::DEREGISTER_ORIENT_ID));
    Steps();
    EXPECT_TRUE(StepIds(IdsBeforeFlush(orient)).empty());
    EXPECT_TRUE(StepIds(IdsBeforeFlush(client)).empty());
}

}  // namespace
}  // namespace sdkdevicetest
