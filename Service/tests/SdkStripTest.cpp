// Command strips over the wire: a known strip's rectangle and button count, and the buttons'
// types and properties under names that may name a group of the store.
#include <gtest/gtest.h>

#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"

namespace sdksettingstest {
namespace {

constexpr int kInt = CVariableData::DATA_TYPE_INT32;
constexpr int kText = CVariableData::DATA_TYPE_STRING_W;

class SdkStripTest : public SdkSettingsFixture {
protected:
    void SetDimensions(int board, const wchar_t* strip, int top, int left, int bottom, int right, int count)
    {
        const CVariableData data(7, kInt, board, kText, strip, kInt, top, kInt, left, kInt, bottom, kInt, right, kInt,
                                 count);
        Send(new CVariableDataAsyncMessage(Ids::SET_STRIP_DIMENSIONS_ID, &data));
    }
    void SetButton(int id, int board, const wchar_t* strip, int button, const wchar_t* text)
    {
        const CVariableData data(4, kInt, board, kText, strip, kInt, button, kText, text);
        Send(new CVariableDataAsyncMessage(id, &data));
    }
    std::string Ask(int id, const CVariableData& data)
    {
        CSmartPointer<CVariableDataRequestMessage> request(new CVariableDataRequestMessage(id, id + 1, &data));
        request->SetBlockingID(++m_blocking);
        return client.AskWith(zbtest::MessageBytes(*request), m_blocking, kPatientMs).value_or("");
    }
    std::vector<int32_t> Dimensions(int board, const wchar_t* strip)
    {
        const CVariableData data(2, kInt, board, kText, strip);
        std::optional<SdkReply> reply = ParseReply(Ask(Ids::GET_STRIP_DIMENSIONS_ID, data));
        return reply ? reply->values : std::vector<int32_t>{};
    }
    std::string Button(int id, int board, const wchar_t* strip, int button)
    {
        return ReplyText(Ask(id, CVariableData(3, kInt, board, kText, strip, kInt, button)));
    }

private:
    uint32_t m_blocking = 500;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkStripTest);

TEST_F(SdkStripTest, AKnownStripKeepsItsRectangleAndCountOtherNamesChangeNothing)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-strips");
    SetDimensions(board, L"PenTrayStrip", 10, 20, 30, 40, 5);
    const tagRECT rect = Settings().GetBoardPenTrayStripRectangle(board);
    EXPECT_EQ(std::vector<int>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<int>({20, 10, 40, 30}));
    EXPECT_EQ(Settings().LoadBoardInt(board, CAtlString(L"ButtonCount"), -1, CAtlString(L"PenTrayStrip")), 5);
    EXPECT_EQ(Dimensions(board, L"PenTrayStrip"), (std::vector<int32_t>{10, 20, 30, 40, 5}));

    SetDimensions(board, L"pentraystrip", 1, 2, 3, 4, 6);
    EXPECT_EQ(Dimensions(board, L"PenTrayStrip"), (std::vector<int32_t>{10, 20, 30, 40, 5}));
    EXPECT_EQ(Dimensions(board, L"pentraystrip"), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Dimensions(board + 1, L"PenTrayStrip"), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(SdkStripTest, ButtonTypesAndPropertiesOnlyUnderPlainStripNames)
{
    const int board = boardtest::AddBoard(L"/dev/sdk-strip-buttons");
    const struct {
        const wchar_t* strip;
        bool kept;
    } cases[] = {
        {L"MyStrip", true},
        {L"DisplayStrip", true},
        {L"Strip2", true},
        {L"../Board1", false},
        {L"My/Strip", false},
        {L"", false},
        {L"A234567890123456789012345678901234567890123456789012345678901234", true},
        {L"A2345678901234567890123456789012345678901234567890123456789012345", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.strip));
        SetButton(Ids::SET_STRIP_BUTTON_TYPE_ID, board, c.strip, 3, L"Print");
        SetButton(Ids::SET_STRIP_BUTTON_PROPERTIES_ID, board, c.strip, 3, L"<props a=\"1\" />");
        EXPECT_EQ(Button(Ids::GET_STRIP_BUTTON_TYPE_ID, board, c.strip, 3), c.kept ? "Print" : "");
        EXPECT_EQ(Button(Ids::GET_STRIP_BUTTON_PROPERTIES_ID, board, c.strip, 3), c.kept ? "<props a=\"1\" />" : "");
    }
    EXPECT_EQ(Button(Ids::GET_STRIP_BUTTON_TYPE_ID, board, L"MyStrip", 4), "");
    EXPECT_EQ(Button(Ids::GET_STRIP_BUTTON_TYPE_ID, board + 1, L"MyStrip", 3), "");
}

}  // namespace
}  // namespace sdksettingstest
