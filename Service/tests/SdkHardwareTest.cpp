// Hardware-parameter requests over the wire: which query each parameter sends on which model,
// the video-port codes both ways, the stored hardware filter, and the models that get nothing.
#include <cmath>
#include <memory>

#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

class SdkHardwareTest : public SdkDeviceTest {
protected:
    std::vector<Bytes> Get(int board, int parameter)
    {
        Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, board, parameter));
        return TakeSp2(board);
    }
    // What a board of `model` writes when the test calls `operation` on it directly.
    std::vector<Bytes> Reference(unsigned char model, const std::function<void(CZENTABoard&)>& operation)
    {
        const int board = AddBoard(model, true);
        operation(Board(board));
        return TakeSp2(board);
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkHardwareTest);

TEST_F(SdkHardwareTest, EachParameterSendsItsQueryOnItsModelsOnly)
{
    const int electrode = AddBoard(143, true);
    const int multiTouch = AddBoard(144, true);
    const int penDisplay = AddBoard(142, true);
    const std::vector<Bytes> threshold =
        Reference(143, [](CZENTABoard& b) { b.SendQueryModeSwitchThreshold(false); });
    const std::vector<Bytes> penTest = Reference(142, [](CZENTABoard& b) { b.PrepareAndSendHalcyraTestCommand(0x310100); });
    ASSERT_EQ(threshold.size(), 1u);
    ASSERT_EQ(penTest.size(), 1u);
    EXPECT_EQ(Get(electrode, 3), (std::vector<Bytes>{{0x30, 0}})) << "electrode voltages: one query for all";
    EXPECT_EQ(Get(electrode, 0), (std::vector<Bytes>{{0x30, 2}}));
    EXPECT_EQ(Get(electrode, 35), (std::vector<Bytes>{{0x30, 1}}));
    EXPECT_EQ(Get(electrode, 18), threshold);
    EXPECT_EQ(Get(multiTouch, 25), threshold) << "answered as 18 and 19";
    EXPECT_EQ(Get(penDisplay, 12), penTest) << "the wireless-pen test is sent without waiting";
    EXPECT_TRUE(Get(penDisplay, 3).empty());
    EXPECT_TRUE(Get(multiTouch, 3).empty());
    EXPECT_TRUE(Get(electrode, 25).empty());
    EXPECT_TRUE(Get(electrode, 11).empty());
    // A board number beyond the records.
    Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, penDisplay + 1, 3));
}

// The tool operating mode's capability query goes out with the request; the mode query follows a
// second later off the request thread and outside the board-object lock (here held by a test
// thread as soon as the request lets go of it), while another client is answered.
TEST_F(SdkHardwareTest, TheToolModeQueryFollowsItsCapabilityQueryWhileOthersAreServed)
{
    const std::vector<Bytes> capability = Reference(144, [](CZENTABoard& b) { b.BeginQueryToolOperatingMode(); });
    const std::vector<Bytes> mode = Reference(144, [](CZENTABoard& b) { b.EndQueryToolOperatingMode(); });
    ASSERT_EQ(capability.size(), 1u);
    ASSERT_EQ(mode.size(), 1u);
    const int board = AddBoard(144, true);
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    BoardLockHolder holder;
    Connection(board).m_onWrite = [&] { holder.Take(); };
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        holder.Release();
        Connection(board).m_onWrite = nullptr;
    });

    Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, board, 31));
    ASSERT_TRUE(holder.WaitHeld()) << "the request let go of the board lock";
    EXPECT_TRUE(other.Ask(Object::GET_VERSION_REQUEST_ID, 7)) << "another client is answered meanwhile";
    EXPECT_EQ(TakeSp2(board), capability) << "the request does not wait for the mode query";
    holder.Release();
    std::vector<Bytes> later;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            for (Bytes& frame : TakeSp2(board))
                later.push_back(std::move(frame));
            return !later.empty();
        },
        20000));
    EXPECT_EQ(later, mode);

    // A model that does not answer the parameter gets neither query.
    const int electrode = AddBoard(143, true);
    Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, electrode, 31));
    Request(new CVariableIntMessage(Object::GET_HARDWARE_PARAMETER_ID, 2, board, 24));
    EXPECT_TRUE(TakeSp2(electrode).empty());
    EXPECT_TRUE(TakeSp2(board).empty());
    EXPECT_TRUE(CloseAndWaitForApplicationGone(other, 2));
}

TEST_F(SdkHardwareTest, VideoPortCodesMapBothWays)
{
    const int sdkToHardware[][2] = {{0, 0}, {1, 1}, {2, 9}, {3, 10}, {4, 8}, {5, 2}, {7, 0}, {-1, 0}};
    for (const auto& pair : sdkToHardware)
        EXPECT_EQ(CBoardZBSDKServer::MapSDKVideoPortToHardwareVideoPort(ZBSDK_VIDEO_PORT_TYPE(pair[0])), pair[1])
            << pair[0];
    const int hardwareToSdk[][2] = {{0, 0}, {1, 1}, {9, 2}, {10, 3}, {8, 4}, {2, 5}, {3, 0}, {255, 0}};
    for (const auto& pair : hardwareToSdk)
        EXPECT_EQ(static_cast<int>(CBoardZBSDKServer::MapHardwareVideoPortToSDKVideoPort(
                      static_cast<unsigned char>(pair[0]))),
                  pair[1])
            << pair[0];
}

TEST_F(SdkHardwareTest, TheVideoMapOfADisplayGoesOutInControllerCodes)
{
    const std::vector<Bytes> expected = Reference(157, [](CZENTABoard& b) { b.SendUsbAndVideoMap(89, 9, 8, 2); });
    ASSERT_FALSE(expected.empty());
    const int display = AddBoard(157, true);
    Request(new CVariableIntMessage(Object::SET_INT_HARDWARE_PARAMETER_ID, 3, display, 0, 0x050402));
    EXPECT_EQ(TakeSp2(display), expected);
    const std::vector<Bytes> query = Reference(157, [](CZENTABoard& b) { b.SendQueryUsbAndVideoMap(89); });
    Request(new CVariableIntMessage(Object::GET_INT_HARDWARE_PARAMETER_ID, 2, display, 0));
    EXPECT_EQ(TakeSp2(display), query);

    const int noPanel = AddBoard(168, true);
    for (int parameter : {0, 2, 3}) {
        Request(new CVariableIntMessage(Object::SET_INT_HARDWARE_PARAMETER_ID, 3, noPanel, parameter, 1));
        Request(new CVariableIntMessage(Object::GET_INT_HARDWARE_PARAMETER_ID, 2, noPanel, parameter));
    }
    EXPECT_TRUE(TakeSp2(noPanel).empty()) << "model 168 has no panel type";
}

TEST_F(SdkHardwareTest, TheHardwareFilterIsStoredForItsModelsOnly)
{
    const int board = AddBoard(152, true);
    const int other = AddBoard(144, true);
    const auto set = [&](int target, double value) {
        const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(target),
                                 CVariableData::DATA_TYPE_INT32, 0u, CVariableData::DATA_TYPE_DOUBLE, value);
        Request(new CVariableDataAsyncMessage(Object::SET_HARDWARE_PARAMETER_ID, &list));
        boardtest::Settings().LoadBoardHardwareFilter(target);
        return boardtest::Settings().GetBoardHardwareFilter(target);
    };
    EXPECT_FALSE(set(board, 0.0));
    EXPECT_TRUE(set(board, 0.5));
    set(board, 0.0);
    EXPECT_TRUE(set(board, std::nan(""))) << "no number counts as not 0";
    boardtest::Settings().SetBoardHardwareFilter(other, false);
    boardtest::Settings().SaveBoardHardwareFilter(other);
    EXPECT_FALSE(set(other, 1.0)) << "another model stores nothing";
}

}  // namespace
}  // namespace sdkdevicetest
