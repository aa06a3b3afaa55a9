// The simulated camera controller's answers, heard directly: the lens layout, the scripted
// alignment statuses, the raw column switch and reports, the coefficient upload, bezel finding,
// the pen button, and the models' device types.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "CameraControllerAnswers.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;

float BigEndianFloatAt(const Bytes& bytes, size_t offset)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i)
        bits = bits << 8 | bytes.at(offset + i);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutBigEndianDouble(Bytes& out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 7; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

SimulatedCamera TestCamera(double scale, float focal, float centre)
{
    SimulatedCamera camera;
    camera.coefficients = {scale, 2.0, 3.0, 0.0, 0.0, 1.0};
    camera.focal = focal;
    camera.centre = centre;
    camera.radial = {0.5f, -0.25f, 0.125f};
    return camera;
}

class CameraControllerAnswersTest : public ::testing::Test {
protected:
    CCameraControllerAnswers m_answers{TestCamera(1.0, 300.0f, 322.5f), TestCamera(10.0, 310.0f, 317.25f)};
};

TEST_F(CameraControllerAnswersTest, TheLensReplyCarriesEachCamerasLensAtItsOffsets)
{
    for (uint8_t camera : {0, 1}) {
        SCOPED_TRACE(camera);
        const auto replies = m_answers.Answer(0xAC, {0x32, camera});
        ASSERT_EQ(replies.size(), 1u);
        const Bytes& reply = replies[0].payload;
        ASSERT_EQ(reply.size(), 42u);
        EXPECT_EQ(reply[0], 0x32);
        EXPECT_EQ(reply[1], camera);
        EXPECT_EQ(BigEndianFloatAt(reply, 6), 0.5f);
        EXPECT_EQ(BigEndianFloatAt(reply, 10), -0.25f);
        EXPECT_EQ(BigEndianFloatAt(reply, 14), 0.125f);
        EXPECT_EQ(BigEndianFloatAt(reply, 30), camera == 0 ? 322.5f : 317.25f);
        EXPECT_EQ(BigEndianFloatAt(reply, 38), camera == 0 ? 300.0f : 310.0f);
    }
    m_answers.SetLensReplyLength(41);
    EXPECT_EQ(m_answers.Answer(0xAC, {0x32, 0}).at(0).payload.size(), 41u);
}

TEST_F(CameraControllerAnswersTest, AlignmentControlIsAnsweredByItsSubCommandsScriptedStatus)
{
    m_answers.SetControlStatus(4, 0);
    EXPECT_EQ(m_answers.Answer(0x0F, {1, 0xFF, 15}).at(0).payload, Bytes{2});
    EXPECT_EQ(m_answers.Answer(0x0F, {4, 1, 15}).at(0).payload, Bytes{0});
    EXPECT_EQ(m_answers.Controls(), (std::vector<Bytes>{{1, 0xFF, 15}, {4, 1, 15}}));
}

TEST_F(CameraControllerAnswersTest, TheSwitchIsEchoedAndReportsCarryTheColumnsOfThePen)
{
    EXPECT_EQ(m_answers.Answer(0xB1, {8, 0, 0, 3, 3}).at(0).payload, (Bytes{8, 0, 0, 3}));
    EXPECT_TRUE(m_answers.RawColumnsOn());
    const SimulatorReply report = m_answers.PenAt(100.0, 50.0);
    EXPECT_EQ(report.command, 0xB2);
    ASSERT_EQ(report.payload.size(), 12u);
    EXPECT_EQ(report.payload[0], 8);
    EXPECT_EQ(report.payload[3], 3);
    EXPECT_EQ(BigEndianFloatAt(report.payload, 4), 203.0f);   // 1·100 + 2·50 + 3
    EXPECT_EQ(BigEndianFloatAt(report.payload, 8), 1103.0f);  // 10·100 + 2·50 + 3
    EXPECT_EQ(m_answers.PenAt(1.0, 1.0, 0).payload[3], 0);
    EXPECT_EQ(m_answers.Answer(0xB1, {8, 0, 0, 3, 0}).at(0).payload, (Bytes{8, 0, 0, 0}));
    EXPECT_FALSE(m_answers.RawColumnsOn());
    EXPECT_TRUE(m_answers.Answer(0xB1, {8, 0, 0, 3}).empty()) << "too short to answer";
}

TEST_F(CameraControllerAnswersTest, AnUploadIsReadAsTwelveBigEndianDoubles)
{
    Bytes upload = {0x00, 0x60};
    for (int k = 0; k < 12; ++k)
        PutBigEndianDouble(upload, k - 5.25);
    EXPECT_EQ(m_answers.Answer(0x12, upload).at(0).payload, (Bytes{0, 0}));
    m_answers.SetCoefficientResult(0x0102);
    EXPECT_EQ(m_answers.Answer(0x12, upload).at(0).payload, (Bytes{1, 2}));
    EXPECT_TRUE(m_answers.Answer(0x12, {0x00, 0x60, 1}).empty());
    ASSERT_EQ(m_answers.Uploads().size(), 2u);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(m_answers.Uploads()[0].at(k), k - 5.25) << k;
}

TEST_F(CameraControllerAnswersTest, BezelFindingAndThePenButton)
{
    EXPECT_EQ(m_answers.Answer(0xA7, {3, 0}).at(0).payload, (Bytes{3, 0, 1}));
    m_answers.SetBezelReply({0, 2});
    EXPECT_EQ(m_answers.Answer(0xA7, {3, 0}).at(0).payload, (Bytes{0, 2}));
    EXPECT_TRUE(m_answers.Answer(0xAB, {3, 0, 2, 3}).empty());
    EXPECT_EQ(m_answers.IrPenCommands(), (std::vector<Bytes>{{3, 0, 2, 3}}));
    m_answers.Answer(0xB1, {3, 0, 0, 3, 3});
    const SimulatorReply button = m_answers.PenButton();
    EXPECT_EQ(button.command, 0xAB);
    EXPECT_EQ(button.payload, (Bytes{3, 0, 0, 2, 4}));
}

TEST(CameraControllerProfileTest, EachModelHasItsDeviceType)
{
    const struct {
        int model;
        uint8_t deviceType;
    } cases[] = {{144, 0x03}, {155, 0x62}, {147, 0x06}, {148, 0x07}, {149, 0x08}};
    for (const auto& c : cases)
        EXPECT_EQ(CameraControllerProfile(c.model).deviceType, c.deviceType) << c.model;
    EXPECT_THROW(CameraControllerProfile(150), std::invalid_argument);
}

}  // namespace
}  // namespace zbtest
