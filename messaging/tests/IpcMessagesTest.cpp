#include <gtest/gtest.h>

#include <string>

#include "CIPCACKRequestMessage.h"
#include "CIPCACKResponseMessage.h"
#include "CIPCMessage.h"
#include "MessageBytes.h"
#include "MessagingTestDoubles.h"

namespace {

std::string Hex(MessageIntf* message)
{
    return ToHex(zbtest::MessageBytes(*message));
}

TEST(IpcMessages, WireOfAPostWithItsArgumentsInOrder)
{
    int arguments[] = {-2, 0x01020304};
    CSmartPointer<CIPCMessage> message;
    CIPCMessage::Create(&message, 0xC041, arguments, 2);
    arguments[0] = 99;  // the message keeps its own copy
    EXPECT_EQ(Hex(message), "0000040001" "0000c041" "00000002" "fffffffe" "01020304");
    EXPECT_EQ(16u, message->GetContentSize());
}

TEST(IpcMessages, CountsBelowOneCarryNoArguments)
{
    const int arguments[] = {5};
    for (int count : {0, -3}) {
        CSmartPointer<CIPCMessage> message;
        CIPCMessage::Create(&message, 16, arguments, count);
        EXPECT_EQ(8u, message->GetContentSize()) << count;
        EXPECT_EQ(nullptr, message->GetContent().GetArguments());
        CSmartPointer<CIPCMessage> read;
        CIPCMessage::Create(&read, 0, nullptr, 0);
        ASSERT_TRUE(read->Deserialize(BufferOf(FromHex(Hex(message))))) << count;
        EXPECT_EQ(count, read->GetContent().GetArgumentCount());
        EXPECT_EQ(nullptr, read->GetContent().GetArguments());
    }
}

TEST(IpcMessages, RequestAndResponseRoundTrip)
{
    const int arguments[] = {7, -1};
    CSmartPointer<CIPCACKRequestMessage> request;
    CIPCACKRequestMessage::Create(&request, 273, arguments, 2);
    EXPECT_EQ(1026, request->GetResponseID());
    const std::string bytes = FromHex(Hex(request));
    EXPECT_EQ(FromHex("0000040102"), bytes.substr(0, 5));

    CSmartPointer<CIPCACKRequestMessage> read;
    CIPCACKRequestMessage::Create(&read, 0, nullptr, 0);
    ASSERT_TRUE(read->Deserialize(BufferOf(bytes)));
    EXPECT_EQ(request->GetBlockingID(), read->GetBlockingID());
    EXPECT_EQ(273u, read->GetContent().GetMessageNumber());
    ASSERT_EQ(2, read->GetContent().GetArgumentCount());
    EXPECT_EQ(7, read->GetContent().GetArguments()[0]);
    EXPECT_EQ(-1, read->GetContent().GetArguments()[1]);

    CSmartPointer<CIPCACKResponseMessage> response;
    CIPCACKResponseMessage::Create(&response, 0x0A0B0C0D, CIPCACKResponseMessage::ACK_CODE);
    EXPECT_EQ(Hex(response), "0000040203" "0a0b0c0d" "00000dd1");
    CSmartPointer<CIPCACKResponseMessage> answer;
    CIPCACKResponseMessage::Create(&answer, 0, 0);
    ASSERT_TRUE(answer->Deserialize(BufferOf(FromHex(Hex(response)))));
    EXPECT_TRUE(answer->IsAcknowledgement());
    EXPECT_EQ(0x0A0B0C0Du, answer->GetBlockingID());
    CIPCACKResponseMessage::Create(&response, 1, 3536);
    ASSERT_TRUE(answer->Deserialize(BufferOf(FromHex(Hex(response)))));
    EXPECT_FALSE(answer->IsAcknowledgement());
}

TEST(IpcMessages, MalformedContentIsRefused)
{
    const struct {
        const char* name;
        const char* hex;
    } cases[] = {
        {"count beyond the bytes", "0000040001" "00000010" "00000003" "00000001" "00000002"},
        {"huge count", "0000040001" "00000010" "7fffffff"},
        {"no count", "0000040001" "00000010"},
        {"another id", "0000040201" "00000010" "00000000"},
        {"another kind", "0000040002" "00000010" "00000000"},
    };
    for (const auto& c : cases) {
        CSmartPointer<CIPCMessage> read;
        CIPCMessage::Create(&read, 0, nullptr, 0);
        EXPECT_FALSE(read->Deserialize(BufferOf(FromHex(c.hex)))) << c.name;
    }
    CSmartPointer<CIPCACKResponseMessage> answer;
    CIPCACKResponseMessage::Create(&answer, 0, 0);
    EXPECT_FALSE(answer->Deserialize(BufferOf(FromHex("0000040203" "00000001" "0dd1")))) << "short code";
}

}  // namespace
