// Annotations over registered windows on a private X display: a window that accepts XML gets the
// annotation as event 20 with the board-number tail; over any other window the annotation is
// injected into the remote board, whose contacts reach the window's client as 118; over no window
// the marker program takes it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "C1i1bMessage.h"
#include "CStringMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntMessage.h"
#include "NetNamespace.h"
#include "SdkSettingsTestSupport.h"
#include "ServiceSettingsExtras.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace sdksettingstest {
namespace {

class SdkAnnotationTest : public desktoptest::XWindowsOn<SdkSettingsFixture> {
protected:
    void TearDown() override
    {
        client.Close();
        XWindowsOn::TearDown();
    }
    void Register(Window window, bool acceptsXml)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(window),
                                 CVariableData::DATA_TYPE_BOOLEAN, acceptsXml ? 1 : 0);
        Send(new CVariableDataAsyncMessage(Ids::REGISTER_WINDOW_ID, &data));
    }
    int Annotate(int id, const wchar_t* xml)
    {
        const CVariableData data(2, CVariableData::DATA_TYPE_INT32, id, CVariableData::DATA_TYPE_STRING_W, xml);
        CSmartPointer<CVariableDataRequestMessage> request(
            new CVariableDataRequestMessage(Ids::SEND_XML_ANNOTATION_ID, Ids::SEND_XML_ANNOTATION_ID + 1, &data));
        request->SetBlockingID(808);
        client.Send(zbtest::MessageBytes(*request));
        // Everything up to the flush answer: the events of the annotation and its reply.
        seen = Drain(client).value_or(std::vector<std::string>{});
        for (const std::string& message : seen)
            if (MessageId(message) == Ids::SEND_XML_ANNOTATION_ID + 1) {
                std::optional<SdkReply> reply = ParseReply(message);
                return reply && reply->values.size() == 1 ? reply->values[0] : -777;
            }
        return -777;
    }

    std::vector<std::string> seen;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkAnnotationTest);

TEST_F(SdkAnnotationTest, AnXMLWindowGetsTheAnnotationWithItsBoardNumber)
{
    const std::optional<SdkReply> made = client.Ask(Ids::GET_REMOTE_BOARD_ID, 801, kPatientMs);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->values, std::vector<int32_t>{0});
    const int remote = Settings().FindBoardNumberFromDevicePath(L"REMOTE0");
    Register(windows.Make(200, 150, 400, 300), true);
    const wchar_t kStroke[] = L"<polyline points=\"250,200 260,210\" stroke=\"#ff0000\" />";
    EXPECT_EQ(Annotate(0, kStroke), 1);
    std::string annotation;
    for (const std::string& message : seen)
        if (MessageId(message) == CMessageConstants::USER_MESSAGE_BASE_ID + 15) {
            CSmartPointer<CStringMessage> text(new CStringMessage(MessageId(message)));
            if (text->Deserialize(zbtest::BufferOfBytes(message)))
                annotation = CAtlStringToAscii(text->GetStringW());
        }
    EXPECT_EQ(annotation, std::string(CAtlStringToAscii(kStroke)) + " <board-number number=\"" +
                              std::to_string(remote) + "\" />");
}

TEST_F(SdkAnnotationTest, AStrokeOverAPlainWindowReachesItsClientAsContacts)
{
    const std::optional<SdkReply> made = client.Ask(Ids::GET_REMOTE_BOARD_ID, 802, kPatientMs);
    ASSERT_TRUE(made);
    Register(windows.Make(600, 150, 300, 300), false);
    EXPECT_EQ(Annotate(0, L"<polyline points=\"610,160 620,170 630,180 640,190\" stroke=\"#000000\" />"), 2);
    // The remote board's data thread plays the tool change, then the contacts, a pause apart: the
    // first ones may already have come with the annotation's reply.
    std::vector<int> states;
    const auto keepStates = [&states](const std::vector<std::string>& messages) {
        for (const std::string& message : messages) {
            if (MessageId(message) != CMessageConstants::USER_MESSAGE_BASE_ID + 113)
                continue;
            CSmartPointer<CVariableIntMessage> event(new CVariableIntMessage(MessageId(message), 6, 0, 0, 0, 0, 0, 0));
            ASSERT_TRUE(event->Deserialize(zbtest::BufferOfBytes(message)));
            int v[6] = {};
            event->GetVariableIntData(6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
            states.push_back(v[4]);
        }
    };
    keepStates(seen);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatientMs);
    while ((states.empty() || states.back() != 3) && std::chrono::steady_clock::now() < giveUp)
        keepStates(Drain(client).value_or(std::vector<std::string>{}));
    EXPECT_EQ(states, (std::vector<int>{1, 2, 2, 2, 3}));
}

// Over no registered window, on a projected board on line, the marker program brings its layer
// up over the whole board and takes the annotation with that board's number; on a board that is
// not projected the layer is not to come up and the annotation fails.
TEST_F(SdkAnnotationTest, OverNoWindowTheMarkerTakesTheAnnotationOnAProjectedBoard)
{
    const std::optional<SdkReply> made = client.Ask(Ids::GET_REMOTE_BOARD_ID, 803, kPatientMs);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->values, std::vector<int32_t>{0});
    // The marker registers itself, without a window of its own.
    const CVariableData marker(2, CVariableData::DATA_TYPE_INT32,
                               static_cast<unsigned int>(windows.Make(900, 700, 50, 50)),
                               CVariableData::DATA_TYPE_BOOLEAN, 0);
    Send(new CVariableDataAsyncMessage(Ids::REGISTER_MARKER_ID, &marker));
    // A board whose display holds the stroke; its object runs no thread, so its status stays open.
    const int local = boardtest::AddBoard(L"/dev/sdk-annotation-marker");
    Settings().SetBoardStatus(local, BOARD_STATUS_OPEN);
    Settings().SetBoardDisplayRectangleIgnoreTiledMode(local, tagRECT{0, 0, 800, 600});
    Settings().SetBoardDisplayRectangle(local, tagRECT{0, 0, 800, 600}, 0);
    CZENTABoard* const object = new CZENTABoard(local);
    Settings().SetBoardCZENTABoardPtr(local, object);
    const wchar_t kStroke[] = L"<polyline points=\"100,100 120,130\" stroke=\"#ff0000\" />";

    const CAtlString withBoard = CAtlString(kStroke) + L" <board-number number=\"" +
                                 std::to_wstring(local).c_str() + L"\" />";
    const std::string layerUp = Bytes(new C1i1bMessage(CMessageConstants::USER_MESSAGE_BASE_ID + 112,
                                                       (kSingleDisplayIndex << 8) | local, true));
    const std::string annotation =
        Bytes(new CStringMessage(CMessageConstants::USER_MESSAGE_BASE_ID + 15, withBoard.GetString()));
    const auto events = [&] {
        std::vector<std::string> found;
        for (const std::string& message : seen)
            if (message == layerUp || message == annotation)
                found.push_back(message == layerUp ? "layer up" : "annotation");
        return found;
    };

    boardtest::LogCapture log(ZBLOG_SERVICE | ZBLOG_SDK);
    Settings().SetBoardIsProjected(local, false);
    EXPECT_EQ(Annotate(0, kStroke), -1);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(log.Count("no heedra window and acetate not supposed to come up"), 1u);
    EXPECT_NE(Router().FindCurrentBoard(), object);

    Settings().SetBoardIsProjected(local, true);
    EXPECT_EQ(Annotate(0, kStroke), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"layer up", "annotation"}));
    EXPECT_EQ(Router().FindCurrentBoard(), object);
}

}  // namespace
}  // namespace sdksettingstest

#include "XlibMacrosOff.h"
