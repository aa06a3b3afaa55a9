// The simulated projector's answers to the pen orientation's commands, heard directly: alignment
// control by the scripted status, an upload put together from its two packets, a refusal, and
// the pen positions of its map.
#include <gtest/gtest.h>

#include <cstring>

#include "ProjectorAnswers.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;

void PutDouble(Bytes& out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// The payload of a first packet (after the command byte) with coefficients k + 0.5.
Bytes FirstPacket(uint8_t confidence)
{
    Bytes payload = {0x01, 0x28, 0x00, confidence, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 30; ++k)
        PutDouble(payload, k + 0.5);
    return payload;
}

Bytes Rest(int request)
{
    Bytes payload = {static_cast<uint8_t>(request >> 8), static_cast<uint8_t>(request)};
    for (int k = 30; k < 36; ++k)
        PutDouble(payload, k + 0.5);
    return payload;
}

TEST(ProjectorAnswersTest, AlignmentControlIsAnsweredWithTheScriptedStatus)
{
    CProjectorAnswers projector;
    const auto first = projector.Answer(0x0F, {0x01, 0x01, 0x00});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].command, 0x0F);
    EXPECT_EQ(first[0].payload, Bytes{2});
    projector.SetControlStatus(0);
    EXPECT_EQ(projector.Answer(0x0F, {0x04, 0x01, 0x00}).at(0).payload, Bytes{0});
    EXPECT_EQ(projector.Controls(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(projector.Answer(0x10, {0x00, 0x00}).empty()) << "other commands are not answered";
}

TEST(ProjectorAnswersTest, AnUploadIsPutTogetherFromItsTwoPackets)
{
    CProjectorAnswers projector;
    EXPECT_EQ(projector.Answer(0x12, FirstPacket(123)).at(0).payload, (Bytes{0x00, 0x30}));
    EXPECT_EQ(projector.Answer(0x12, Rest(48)).at(0).payload, (Bytes{0x00, 0x00}));
    const auto uploads = projector.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].confidence, 123);
    EXPECT_EQ(uploads[0].lengthField, 296);
    EXPECT_EQ(uploads[0].firstBytes, 251u);
    EXPECT_EQ(uploads[0].restBytes, 51u);
    EXPECT_EQ(uploads[0].restRequest, 48);
    ASSERT_EQ(uploads[0].coefficients.size(), 36u);
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(uploads[0].coefficients[k], k + 0.5) << k;
}

TEST(ProjectorAnswersTest, ARefusalAnswersOnlyTheNextUpload)
{
    CProjectorAnswers projector;
    projector.RefuseNext();
    EXPECT_EQ(projector.Answer(0x12, FirstPacket(200)).at(0).payload, (Bytes{0xFF, 0xFF}));
    // No rest is awaited after a refusal: the next packet is a new upload.
    EXPECT_EQ(projector.Answer(0x12, FirstPacket(21)).at(0).payload, (Bytes{0x00, 0x30}));
    const auto uploads = projector.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].restBytes, 0u);
    EXPECT_EQ(uploads[1].confidence, 21);
}

TEST(ProjectorAnswersTest, PenPositionsAreMirroredLeftToRightWithinTheRange)
{
    const auto topLeft = CProjectorAnswers::PenPosition(0, 0);
    const auto topRight = CProjectorAnswers::PenPosition(1, 0);
    const auto bottomLeft = CProjectorAnswers::PenPosition(0, 1);
    EXPECT_GT(topLeft.first, topRight.first);
    EXPECT_LT(topLeft.second, bottomLeft.second);
    for (const auto& p : {topLeft, topRight, bottomLeft, CProjectorAnswers::PenPosition(1, 1)}) {
        EXPECT_GE(p.first, 0);
        EXPECT_LE(p.first, 16383);
        EXPECT_GE(p.second, 0);
        EXPECT_LE(p.second, 16383);
    }
}

}  // namespace
}  // namespace zbtest
