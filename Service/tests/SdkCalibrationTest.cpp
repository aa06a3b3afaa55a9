// Calibration requests over the wire: pen batteries to the requester only, the rules by which
// registration vectors are appended, replaced or refused, calibration points and edge points
// refused whole when their counts do not match, and touch-frame requests on touch frames only.
#include <cmath>
#include <limits>

#include "CEdgeOrientPtsMessage.h"
#include "CFloatArrayMessage.h"
#include "CIntMessage.h"
#include "NetNamespace.h"
#include "SdkCameraModels.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

constexpr unsigned char kMultiTouchCameraModel = 144;
const int kBatteryEvent = CMessageConstants::USER_MESSAGE_BASE_ID + 274;

class SdkCalibrationTest : public SdkDeviceTest {
protected:
    void SendFloats(int id, std::vector<float> values, int count)
    {
        Request(new CFloatArrayMessage(id, values.data(), count));
    }
    // Camera, width, height and w x h pairs of `fill` for camera registration.
    void Register(int camera, int width, int height, float fill)
    {
        std::vector<float> values = {float(m_board), float(camera), float(width), float(height)};
        values.resize(values.size() + 2u * width * height, fill);
        SendFloats(Object::REGISTRATION_VECTOR_ID, values, static_cast<int>(values.size()));
    }
    // The stored width, height and, per camera, its first value.
    std::vector<float> Stored()
    {
        int width = 0, height = 0;
        CAtlArray<CAtlArray<_SENSOR_COLUMNS>> vectors;
        boardtest::Settings().GetBoardBellagonCameraRegistrationVector(m_board, width, height, vectors);
        std::vector<float> stored = {float(width), float(height)};
        for (unsigned i = 0; i < vectors.GetCount(); ++i)
            stored.push_back(vectors[i].GetCount() ? vectors[i][0].first : -1.0f);
        return stored;
    }
    int m_board = AddBoard(kMultiTouchCameraModel, true);
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkCalibrationTest);

TEST_F(SdkCalibrationTest, PenBatteriesGoToTheRequesterOnlyAndOnlyForTheMultiTouchFamily)
{
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    const int bar = AddBoard(kCameraBarModel, false);
    client.Send(WireBytes(new CIntMessage(Object::PEN_BATTERY_ID, bar)));
    client.Send(WireBytes(new CIntMessage(Object::PEN_BATTERY_ID, m_board)));
    EXPECT_EQ(IdsBeforeFlush(client), std::vector<int>(4, kBatteryEvent));
    EXPECT_TRUE(IdsBeforeFlush(other).empty());
}

TEST_F(SdkCalibrationTest, RegistrationVectorsAreAppendedReplacedOrRefused)
{
    Register(0, 2, 1, 1.0f);
    Register(1, 2, 1, 2.0f);
    EXPECT_EQ(Stored(), (std::vector<float>{2, 1, 1, 2}));
    Register(2, 2, 1, 3.0f);
    EXPECT_EQ(Stored(), (std::vector<float>{2, 1, 1, 2, 3})) << "the camera after the last is appended";
    Register(4, 2, 1, 4.0f);
    EXPECT_EQ(Stored(), (std::vector<float>{2, 1, 1, 2, 3})) << "out of range";
    Register(1, 3, 1, 5.0f);
    EXPECT_EQ(Stored(), (std::vector<float>{2, 1, 1, 2, 3})) << "new sizes after camera 0";
    Register(0, 3, 1, 6.0f);
    EXPECT_EQ(Stored(), (std::vector<float>{3, 1, 6})) << "camera 0 with new sizes starts again";
}

TEST_F(SdkCalibrationTest, ArraysWhoseCountsDoNotMatchAreRefusedWhole)
{
    Register(0, 2, 1, 1.0f);
    const float b = float(m_board);
    const struct {
        const char* name;
        int id;
        std::vector<float> values;
    } cases[] = {
        {"vector with a pair missing", Object::REGISTRATION_VECTOR_ID, {b, 0, 2, 1, 9, 9}},
        {"vector with a pair too many", Object::REGISTRATION_VECTOR_ID, {b, 0, 1, 1, 9, 9, 9, 9}},
        {"vector of negative sizes", Object::REGISTRATION_VECTOR_ID, {b, 0, -1, -1, 9, 9}},
        {"vector of a negative camera", Object::REGISTRATION_VECTOR_ID, {b, -1, 1, 1, 9, 9}},
        {"points with a pair missing", Object::CALIBRATION_POINTS_ID, {b, 2, 1, 9, 9}},
        {"points of negative sizes", Object::CALIBRATION_POINTS_ID, {b, -1, -2, 9, 9}},
    };
    for (const auto& c : cases) {
        SendFloats(c.id, c.values, static_cast<int>(c.values.size()));
        EXPECT_EQ(Stored(), (std::vector<float>{2, 1, 1})) << c.name;
        int width = -1, height = -1;
        CAtlArray<_FPOINT> points;
        boardtest::Settings().GetBoardBellagonCalibrationPoints(m_board, width, height, points);
        EXPECT_EQ(points.GetCount(), 0u) << c.name;
    }
    SendFloats(Object::CALIBRATION_POINTS_ID, {float(m_board), 2, 1, 1, 2, 3, 4}, 7);
    int width = 0, height = 0;
    CAtlArray<_FPOINT> points;
    boardtest::Settings().GetBoardBellagonCalibrationPoints(m_board, width, height, points);
    ASSERT_EQ(points.GetCount(), 2u);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(points[1].x, 3.0f);
    EXPECT_EQ(points[1].y, 4.0f);
}

TEST_F(SdkCalibrationTest, EdgePointsAreTruncatedAndRefusedWithNegativeCounts)
{
    float xs[5] = {12.9f, 1.0f, 2.0f, 3.0f, 4.0f};
    float ys[5] = {-3.7f, 5.0f, 6.0f, 7.0f, 8.0f};
    float* rows[2] = {xs, ys};
    const auto send = [&](int rowCount, int columnCount) {
        CEdgeOrientPoints points;
        points.m_sets[CEdgeOrientPoints::LEFT_EDGE] = {rows, rowCount, columnCount};
        Request(new CEdgeOrientPtsMessage(Object::EDGE_ORIENT_POINTS_ID, m_board, &points));
        // The record does not own the rows.
        points.m_sets[CEdgeOrientPoints::LEFT_EDGE] = {};
    };
    const auto left = [&] {
        CAtlArray<tagPOINT> l, b, r, t;
        boardtest::Settings().GetBoardEdgeOrientPoints(m_board, l, b, r, t);
        std::vector<long> values;
        for (unsigned i = 0; i < l.GetCount(); ++i) {
            values.push_back(l[i].x);
            values.push_back(l[i].y);
        }
        return values;
    };
    send(2, 5);
    EXPECT_EQ(left(), (std::vector<long>{12, -3, 1, 5, 2, 6, 3, 7, 4, 8}));
    send(-2, 5);
    EXPECT_EQ(left().size(), 10u) << "refused: the stored points stay";
    send(1, 5);
    EXPECT_EQ(left().size(), 10u) << "refused: x without y";
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), 3e9f}) {
        ys[3] = bad;
        send(2, 5);
        EXPECT_EQ(left(), (std::vector<long>{12, -3, 1, 5, 2, 6, 3, 7, 4, 8})) << bad << " refuses the points whole";
    }
}

// A touch frame paces its commands: each request gets a frame of its own.
TEST_F(SdkCalibrationTest, TouchFrameRequestsReachTouchFramesOnly)
{
    boardtest::LogCapture log(0x21);
    const int bar = AddBoard(kCameraBarModel, false);
    for (int id : {Object::FP_START_CALIBRATION_ID, Object::FP_CANCEL_CALIBRATION_ID, Object::FP_CALIBRATION_STATUS_ID,
                   Object::FP_CALIBRATION_POINTS_ID}) {
        const int frame = AddBoard(0, false, 105);
        ASSERT_EQ(Board(frame).GetModelNumber(), 159);
        Request(new CIntMessage(id, frame));
        EXPECT_FALSE(TakeWritten(frame).empty()) << id;
        Request(new CIntMessage(id, bar));
        EXPECT_TRUE(TakeWritten(bar).empty()) << id;
    }
    EXPECT_EQ(log.Count("ZBSDK OnFPStartCalibration - Board"), 2u) << "the trace line for every board";
}

}  // namespace
}  // namespace sdkdevicetest
