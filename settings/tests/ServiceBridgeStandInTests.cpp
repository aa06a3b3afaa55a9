// The service bridge with families the controller simulator cannot make: a stand-in service
// serves their board records and answers every question the bridge asks with fixed values. Saving
// sends only what differs from what was read or last sent, through the window's Apply too.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CSettings.h"
#include "CSettingsProximity.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "Tunewell.h"
#include "ZBSDKMessageIds.h"

namespace service_bridge_stand_in_test {

constexpr int kStandInWaitMs = 20000;

// Request ids of the bridge's questions, by the form of their answer.
enum : int {
    kPenTrayToolXml = 149,
    kPenTrayButtonAction = 152,
    kBoardFirmware = 195,
    kStripDimensions = 213,
    kIntHardwareParameter = 315,
    kSetIntSetting = 229,
    kGetIntSetting = 230,
};
const int kIntQuestions[] = {152, 168, 172, 176, 181, 195, 197, 199, 201, 217, 224, 230, 326};
const int kTextQuestions[] = {149, 179, 203, 270};

std::string Narrow(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

tagZBSDK_BOARD_SETTINGS Record(int board, int model, ZB_BOARD_STATUS status = ZB_BOARD_OPEN)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = board;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = status;
    return record;
}

class StandIn {
public:
    // Every int question answers `ints` unless given its own answer, every text question `text`.
    explicit StandIn(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, std::map<int, int> answers = {},
                     const wchar_t* text = L"<no_tool />")
    {
        m_server.SetBoardList(boards);
        for (int id : kIntQuestions) {
            const int value = answers.count(id) ? answers[id] : 0;
            m_server.SetReply(id, [id, value](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                CVariableIntResponseMessage::Create(out, id + 1, blocking, 1, value);
            });
        }
        const std::wstring answer(text);
        for (int id : kTextQuestions)
            m_server.SetReply(id, [id, answer](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                CStringResponseMessage::CreateW(out, id + 1, blocking, answer.c_str());
            });
        m_server.SetReply(191, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, 192, blocking, 2, 1, 1);
        });
        m_server.SetReply(kStripDimensions, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, kStripDimensions + 1, blocking, 5, 0, 0, 0, 0, 0);
        });
        m_server.Start();
    }

    // The pen tray's slots answer their own texts, its buttons their own actions.
    void AnswerPenTray(std::map<int, std::wstring> slots, std::map<int, int> buttons)
    {
        m_server.SetReply(kPenTrayToolXml, [this, slots](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            const auto slot = slots.find(ArgumentFromEnd(m_server.RawRequests().back(), 1));
            CStringResponseMessage::CreateW(out, kPenTrayToolXml + 1, blocking,
                                            slot == slots.end() ? L"<no_tool />" : slot->second.c_str());
        });
        m_server.SetReply(kPenTrayButtonAction, [this, buttons](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            const auto button = buttons.find(ArgumentFromEnd(m_server.RawRequests().back(), 2));
            CVariableIntResponseMessage::Create(out, kPenTrayButtonAction + 1, blocking, 1,
                                                button == buttons.end() ? 0 : button->second);
        });
    }

    // A bridge on the shared client, once the stand-in's boards reached it.
    std::unique_ptr<CBoardSettingsHelper> Bridge(bool unknownIsOverlay, int boards)
    {
        std::unique_ptr<CBoardSettingsHelper> bridge(new CBoardSettingsHelper(unknownIsOverlay));
        bridge->setDelay([this](int ms) { m_waits.push_back(ms); });
        EXPECT_TRUE(zbtest::Eventually([&] { return bridge->getZBSDK()->ZBSDKGetBoardCount() == boards; }, kStandInWaitMs));
        return bridge;
    }

    // The buttons the pen tray's button requests asked for, in order.
    std::vector<int> ButtonsAsked()
    {
        std::vector<int> buttons;
        for (const std::string& bytes : m_server.RawRequests())
            if (RequestIdOf(bytes) == kPenTrayButtonAction)
                buttons.push_back(ArgumentFromEnd(bytes, 2));
        return buttons;
    }

    // How many requests of that id arrived since the last count.
    int Count(int id)
    {
        int count = 0;
        for (const std::string& bytes : m_server.RawRequests())
            count += RequestIdOf(bytes) == id;
        return count;
    }

    RecordingSdkServer m_server;
    std::vector<int> m_waits;
};

boost::shared_ptr<CZentaBoard> Filled(CBoardSettingsHelper& bridge, int number)
{
    boost::shared_ptr<CZentaBoard> board(new CZentaBoard(number));
    bridge.SetBoard(board);
    board->setType(ZB_BOARD_TYPE(bridge.getBoardType()));
    bridge.fillBoardWithSettings();
    return board;
}

TEST(ServiceBridgeStandIn, SlatesTakeTheirDisplayFromTheServiceAndAskOnlyTheirButtons)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    tagZBSDK_BOARD_SETTINGS slate64 = Record(1, 64), slate70 = Record(2, 70);
    for (tagZBSDK_BOARD_SETTINGS* slate : {&slate64, &slate70}) {
        const int32_t rect[4] = {10, 20, 300, 400};  // top, left, bottom, right
        std::copy(rect, rect + 4, slate->displayRect);
        wcscpy(slate->displayName, L"Display 2");
    }
    StandIn standIn({slate64, slate70});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 2);
    const struct {
        int board;
        std::vector<int> buttons;
    } cases[] = {{1, {3, 4, 0, 1}}, {2, {3, 4, 0, 1, 2, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        standIn.m_server.ClearRequests();
        boost::shared_ptr<CZentaBoard> board = Filled(*bridge, c.board);
        EXPECT_EQ(board->getType(), ZB_BOARD_TYPE_SKYQUILL);
        const tag_ORIENT_SETTINGS orient = board->getSettings()->getOrientSettings();
        EXPECT_EQ(Narrow(orient.DisplayName), "Display 2");
        EXPECT_EQ((std::vector<int>{orient.DisplayRect.left, orient.DisplayRect.top, orient.DisplayRect.right,
                                    orient.DisplayRect.bottom}),
                  (std::vector<int>{20, 10, 400, 300}));
        EXPECT_EQ(standIn.ButtonsAsked(), c.buttons);
        // A slate's firmware is its adapter's.
        EXPECT_EQ(standIn.Count(kBoardFirmware), 0);

        // Its orientation goes back as its display's rectangle and name.
        board->getSettings()->setOrientDisplayRect(CRect(1, 2, 3, 4));
        board->getSettings()->setOrientDisplayName(L"Display 3");
        board->getSettings()->setOrientChanged(true);
        bridge->saveBoardSettingsToService();
        int top = 0, left = 0, bottom = 0, right = 0;
        bridge->getZBSDKBoardSettings()->ZBSDKGetBoardDisplayRectangle(c.board, &top, &left, &bottom, &right);
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{1, 2, 3, 4}));
        CZBSDKStringT<wchar_t> name;
        bridge->getZBSDKBoardSettings()->ZBSDKGetBoardDisplayNameW(c.board, name);
        EXPECT_EQ(Narrow(CAtlString(name.m_pszString)), "Display 3");
    }
    EXPECT_TRUE(bridge->areAllConnectedBoardsSlate());
}

TEST(ServiceBridgeStandIn, FamiliesAskWhatTheirsHold)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 69), Record(2, 165), Record(3, 150)}, {{kPenTrayButtonAction, 16}});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 3);

    // Model 69's seven buttons; its pen buttons choosing the third pen are kept as pen mode.
    boost::shared_ptr<CZentaBoard> pens = Filled(*bridge, 1);
    EXPECT_EQ(standIn.ButtonsAsked(), (std::vector<int>{3, 4, 2, 0, 6, 1, 5}));
    const tag_PEN_AND_BUTTON_SETTINGS buttons = pens->getSettings()->getPenAndButtonSettings();
    EXPECT_EQ((std::vector<int>{buttons.SlateTopPenButton, buttons.SlateBottomPenButton, buttons.SlateTailPenButton,
                                buttons.KeyboardIconAction}),
              (std::vector<int>{ZBSDK_BA_PEN_MODE, ZBSDK_BA_PEN_MODE, ZBSDK_BA_PEN_MODE, 16}));
    EXPECT_EQ(Narrow(pens->getSettings()->getHardwareSettings().FirmwareVersion), "0.0");
    EXPECT_TRUE(standIn.m_waits.empty());

    // Model 165 asks for its proximity values, a pause apart.
    standIn.m_server.ClearRequests();
    Filled(*bridge, 2);
    EXPECT_EQ(standIn.m_waits, std::vector<int>{2000});
    EXPECT_TRUE(zbtest::Eventually([&] { return standIn.Count(kIntHardwareParameter) == 2; }, kStandInWaitMs));

    // A camera board reads nothing of the pen group.
    standIn.m_server.ClearRequests();
    boost::shared_ptr<CZentaBoard> camera = Filled(*bridge, 3);
    EXPECT_EQ(camera->getType(), ZB_BOARD_TYPE_CORVEX);
    EXPECT_EQ(standIn.Count(kPenTrayButtonAction), 0);
    EXPECT_EQ(standIn.Count(kPenTrayToolXml), 0);
}

TEST(ServiceBridgeStandIn, UnknownModelsAreTouchBoardsOrOverlaysAndHoverFollowsTheFamily)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    tagZBSDK_BOARD_SETTINGS lectern = Record(2, 135), touch = Record(3, 151);
    lectern.isDoHover = -1;
    touch.isDoHover = -1;
    StandIn standIn({Record(1, 250), lectern, touch});
    for (bool overlay : {false, true}) {
        std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(overlay, 3);
        boost::shared_ptr<CZentaBoard> board(new CZentaBoard(1));
        bridge->SetBoard(board);
        EXPECT_EQ(bridge->getBoardType(), overlay ? ZB_BOARD_TYPE_PEDAGON : ZB_BOARD_TYPE_TOUCH);
        bridge->SetBoard(boost::shared_ptr<CZentaBoard>(new CZentaBoard(2)));
        EXPECT_TRUE(bridge->getMouseHoverIsOn());
        bridge->SetBoard(boost::shared_ptr<CZentaBoard>(new CZentaBoard(3)));
        EXPECT_FALSE(bridge->getMouseHoverIsOn());
    }
}

// What one board's record holds, by its model and what the service answers.
TEST(ServiceBridgeStandIn, ARecordTakesItsFamilysFacts)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    const std::string table = zbtest::SandboxPath("table");
    ASSERT_TRUE(zbtest::WriteText(table + "/Table Service/config.xml",
                                  "<c><ConfigurationItem><Name>Projector</Name><Value>PJ-7</Value></ConfigurationItem></c>"));
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information", L"Install Path",
                          CAtlString(table.c_str()), L"");
    using Fact = std::function<std::string(const CSettings&)>;
    const Fact connection = [](const CSettings& r) { return std::to_string(r.getHardwareSettings().ConnectionType); };
    const Fact typeText = [](const CSettings& r) { return Narrow(r.getHardwareSettings().BoardType); };
    const Fact firmware = [](const CSettings& r) { return Narrow(r.getHardwareSettings().FirmwareVersion); };
    const struct {
        const char* name;
        int model;
        std::map<int, int> answers;
        const wchar_t* text;
        Fact fact;
        std::string value;
    } cases[] = {
        {"adapter 4 is Bluetooth", 143, {{197, 1}, {201, 4}}, L"", connection, "2"},
        {"adapter 23 is Bluetooth", 143, {{197, 1}, {201, 23}}, L"", connection, "2"},
        {"adapter 90 is Bluetooth", 143, {{197, 1}, {201, 90}}, L"", connection, "2"},
        {"adapter 346 is Bluetooth", 143, {{197, 1}, {201, 346}}, L"", connection, "2"},
        {"another adapter is USB", 143, {{197, 1}, {201, 5}}, L"", connection, "0"},
        {"a serial line", 143, {}, L"", connection, "1"},
        {"a COM port names the product", 143, {}, L"COM3", typeText, "ZENTA Board"},
        {"the text before the product id", 143, {}, L"Board 800 (0x0401)", typeText, "Board 800 "},
        {"the text before a bracket", 143, {}, L"Frame (USB)", typeText, "Frame "},
        {"no serial number", 143, {}, L"", [](const CSettings& r) { return Narrow(r.getHardwareSettings().SerialNumber); },
         "---"},
        {"firmware as major and minor", 143, {{195, 0x0305}}, L"", firmware, "3.5"},
        {"a projector's firmware in four digits", 166, {{195, 0x0C05}}, L"", firmware, "1.2.0.5"},
        {"a camera board's precision is int setting 45", 150, {{230, 1}}, L"",
         [](const CSettings& r) {
             return std::to_string(r.getOrientSettings().Precision) + " " + std::to_string(r.getOrientSettings().Spotlight);
         },
         "1 1"},
        {"a table's product id from its port", 68, {}, L"Table (PID42) x",
         [](const CSettings& r) { return Narrow(r.getHardwareSettings().ProductID); }, "PID42"},
        {"a table's projector in the adapter version", 68, {}, L"Table (PID42) x",
         [](const CSettings& r) { return Narrow(r.getHardwareSettings().USBDongleVersion); }, "PJ-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn({Record(1, c.model)}, c.answers, c.text);
        std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
        boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
        EXPECT_EQ(c.fact(*board->getSettings()), c.value);
    }
}

// A slate's strips all lie where its first strip does.
TEST(ServiceBridgeStandIn, ASlateWritesItsFirstStripsRectangleForAll)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 64)});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
    boost::shared_ptr<CZentaBoard> board(new CZentaBoard(1));
    CBoardIconStripList strips(new CAtlArray<CBoardIconStripPtr>);
    const CRect rects[] = {CRect(1, 2, 3, 4), CRect(50, 60, 70, 80)};
    for (const wchar_t* name : {L"PenTrayStrip", L"CustomStrip"}) {
        CBoardIconStripPtr strip(new CBoardIconStrip(ZB_ICON_STRIP_CUSTOM, CAtlString(name)));
        strip->setServiceTitle(name);
        strip->setPosition(rects[strips->GetCount()]);
        strips->Add(strip);
    }
    board->getSettings()->setIconStripsList(strips);
    bridge->SetBoard(board);
    EXPECT_TRUE(bridge->saveIconStripSettings());
    const CBoardIconStripList saved = board->getSettings()->getIconStripSettings().IconStripsList;
    for (unsigned i = 0; i < saved->GetCount(); ++i) {
        const CRect r = saved->GetAt(i)->getPosition();
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{1, 2, 3, 4})) << i;
    }
}

// A pen of that colour as the pen tray keeps it.
std::wstring PenText(unsigned long colour)
{
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    pen->PutProperty(CColorProp(0, colour));
    CAtlStringA xml;
    EXPECT_EQ(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(pen, xml, XSAVE_NORMAL), S_OK);
    return std::wstring(CAtlString(xml).GetString());
}

std::vector<unsigned long> Colours(const boost::shared_ptr<CAnnotationArray>& pens)
{
    std::vector<unsigned long> colours;
    for (unsigned i = 0; pens && i < pens->GetCount(); ++i) {
        CColorProp colour(0);
        (*pens)[i]->GetProperty(&colour);
        colours.push_back(colour.m_value);
    }
    return colours;
}

// A slate's top pen button choosing the third pen is kept as pen mode, with that pen first; an
// empty slot shifts the later pens up.
TEST(ServiceBridgeStandIn, ASlatesPenButtonKeepsPenModeWithItsPenFirst)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 70)});
    standIn.AnswerPenTray({{2, PenText(0x0000FF)}, {3, L"<no_tool />"}, {4, PenText(0x00FF00)}, {5, PenText(0xFF0000)}},
                          {{4, ZBSDK_BA_SLATE_PEN_2}, {0, 7}});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
    boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
    const tag_PEN_AND_BUTTON_SETTINGS pens = board->getSettings()->getPenAndButtonSettings();
    EXPECT_EQ(pens.SlateTopPenButton, ZBSDK_BA_PEN_MODE);
    EXPECT_EQ(pens.SlateLeftButton, ZBSDK_BUTTON_ACTION(7));
    EXPECT_EQ(Colours(pens.PenArray), (std::vector<unsigned long>{0xFF0000, 0x0000FF, 0x00FF00}));
}

// A camera board keeps its precision in int setting 45 and its spotlight in 54, both ways.
TEST(ServiceBridgeStandIn, ACameraBoardsOrientationIsTwoIntSettings)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 150)});
    standIn.m_server.SetReply(kGetIntSetting, [&standIn](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        const int setting = ArgumentFromEnd(standIn.m_server.RawRequests().back(), 2);
        CVariableIntResponseMessage::Create(out, kGetIntSetting + 1, blocking, 1,
                                            setting == 45 ? 6 : setting == 54 ? 1 : 0);
    });
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
    boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
    ASSERT_EQ(board->getType(), ZB_BOARD_TYPE_CORVEX);
    EXPECT_EQ(board->getSettings()->getOrientSettings().Precision, 6);
    EXPECT_TRUE(board->getSettings()->getOrientSettings().Spotlight);

    standIn.m_server.ClearRequests();
    const int cachedPrecision = bridge->getZBSDKBoardSettings()->ZBSDKGetBoardOrientationPrecision(1);
    board->getSettings()->setOrientPrecision(3);
    board->getSettings()->setOrientSpotlight(false);
    board->getSettings()->setOrientChanged(true);
    bridge->saveBoardSettingsToService();
    std::vector<std::vector<int>> sets;
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            sets.clear();
            for (const std::string& bytes : standIn.m_server.RawRequests())
                if (RequestIdOf(bytes) == kSetIntSetting)
                    sets.push_back({ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)});
            return sets.size() >= 2;
        },
        kStandInWaitMs));
    EXPECT_EQ(sets, (std::vector<std::vector<int>>{{45, 1, 3}, {54, 1, 0}}));
    // Not as the plain precision of the board's record.
    EXPECT_EQ(bridge->getZBSDKBoardSettings()->ZBSDKGetBoardOrientationPrecision(1), cachedPrecision);
}

// The bytes of every request of that id so far.
std::vector<std::string> RequestsOf(RecordingSdkServer& server, int id)
{
    std::vector<std::string> found;
    for (const std::string& bytes : server.RawRequests())
        if (RequestIdOf(bytes) == id)
            found.push_back(bytes);
    return found;
}

// A board of that type (the table's for its model when -1), filled.
boost::shared_ptr<CZentaBoard> FilledAs(CBoardSettingsHelper& bridge, int number, int type)
{
    boost::shared_ptr<CZentaBoard> board(new CZentaBoard(number));
    bridge.SetBoard(board);
    board->setType(ZB_BOARD_TYPE(type < 0 ? bridge.getBoardType() : type));
    bridge.fillBoardWithSettings();
    return board;
}

// The camera-firmware request of the camera families and models, the controller-chip camera
// question of type 12 only; each arrives before the fill's later blocking questions return.
TEST(ServiceBridgeStandIn, CameraFamiliesAskForTheirCameraFirmwareAndType12ForItsChipCamera)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    const struct {
        int model, type;
        bool firmware, chip;
    } cases[] = {
        {143, 3, true, false},   {142, 6, true, false},   {144, 8, true, false},  {200, 11, true, false},
        {153, 12, true, true},   {159, 13, true, false},  {162, 14, true, false}, {160, 15, true, false},
        {171, 20, true, false},  {145, -1, true, false},  {151, -1, true, false}, {146, -1, false, false},
        {64, -1, false, false},  {135, -1, false, false}, {65, -1, false, false}, {150, -1, false, false},
        {166, -1, false, false}, {167, -1, false, false}, {68, -1, false, false}, {139, -1, false, false},
    };
    std::list<tagZBSDK_BOARD_SETTINGS> records;
    for (const auto& c : cases)
        records.push_back(Record(int(records.size()) + 1, c.model));
    StandIn standIn(records);
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, int(records.size()));
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        standIn.m_server.ClearRequests();
        FilledAs(*bridge, ++number, c.type);
        const std::vector<std::string> firmware = RequestsOf(standIn.m_server, ZBSDKMsg::KAVIO_GET_FW_VERSIONS);
        EXPECT_EQ(firmware.size(), c.firmware ? 1u : 0u);
        if (c.firmware && !firmware.empty())
            EXPECT_EQ((std::vector<int>{ArgumentFromEnd(firmware[0], 2), ArgumentFromEnd(firmware[0], 1)}),
                      (std::vector<int>{number, KAVIO_MASTER}));
        const std::vector<std::string> chip = RequestsOf(standIn.m_server, ZBSDKMsg::GET_BOARD_CAPABILITIES);
        EXPECT_EQ(chip.size(), c.chip ? 1u : 0u);
        if (c.chip && !chip.empty())
            EXPECT_EQ((std::vector<int>{ArgumentFromEnd(chip[0], 2), ArgumentFromEnd(chip[0], 1)}),
                      (std::vector<int>{number, 2}));
    }
}

// An RT920 display reads its room-control program, pen action and finger mode; a Fulcra frame asks
// its controller for the pens' battery report (packet 0x62 for model 155, else 0x03) and reads its
// finger mode; other families ask none of this.
TEST(ServiceBridgeStandIn, TheWirelessPenFamiliesReadTheirPenSettings)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 142), Record(2, 144), Record(3, 155), Record(4, 143)},
                    {{ZBSDKMsg::GET_HALCYRA_PEN_ACTION, 3}, {ZBSDKMsg::GET_PEN_FINGER_MODE, 2}});
    standIn.m_server.SetReply(ZBSDKMsg::GET_ROOM_CONTROL_APP, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
        CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_ROOM_CONTROL_APP + 1, blocking, L"/opt/room/control");
    });
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 4);
    const struct {
        int board, type;
        const char* room;
        int action, finger;
        std::vector<int> packet;  // empty: no raw request
    } cases[] = {
        {1, 6, "/opt/room/control", 3, 2, {}},
        {2, 8, "", 0, 2, {0xAB, 0x03, 0, 0}},
        {3, 8, "", 0, 2, {0xAB, 0x62, 0, 0}},
        {4, 3, "", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        standIn.m_server.ClearRequests();
        const boost::shared_ptr<CZentaBoard> board = FilledAs(*bridge, c.board, c.type);
        const tag_PEN_AND_BUTTON_SETTINGS pens = board->getSettings()->getPenAndButtonSettings();
        EXPECT_EQ(Narrow(pens.HalcyraRoomControl), c.room);
        EXPECT_EQ(int(pens.HalcyraPenDefault), c.action);
        EXPECT_EQ(pens.HalcyraTouchSetting, c.finger);
        EXPECT_EQ(standIn.Count(ZBSDKMsg::GET_ROOM_CONTROL_APP), c.type == 6 ? 1 : 0);
        EXPECT_EQ(standIn.Count(ZBSDKMsg::GET_HALCYRA_PEN_ACTION), c.type == 6 ? 1 : 0);
        const std::vector<std::string> asked = RequestsOf(standIn.m_server, ZBSDKMsg::REQUEST_RAW_DATA);
        const std::vector<std::string> sent = RequestsOf(standIn.m_server, ZBSDKMsg::RAW_DATA);
        ASSERT_EQ(asked.size(), c.packet.empty() ? 0u : 1u);
        ASSERT_EQ(sent.size(), c.packet.empty() ? 0u : 1u);
        if (c.packet.empty())
            continue;
        EXPECT_EQ((std::vector<int>{ArgumentFromEnd(asked[0], 3), ArgumentFromEnd(asked[0], 2),
                                    ArgumentFromEnd(asked[0], 1)}),
                  (std::vector<int>{c.board, 171, 1}));
        // The board and message id 0, the packet (with its length before it), then its length.
        EXPECT_EQ((std::vector<int>{ArgumentFromEnd(sent[0], 5), ArgumentFromEnd(sent[0], 4), ArgumentFromEnd(sent[0], 1)}),
                  (std::vector<int>{c.board, 0, 4}));
        std::vector<int> packet;
        for (size_t i = sent[0].size() - 8; i < sent[0].size() - 4; ++i)
            packet.push_back(static_cast<unsigned char>(sent[0][i]));
        EXPECT_EQ(packet, c.packet);
    }
}

// The proximity time-out goes before the pause and on/off after it, when read and when written.
TEST(ServiceBridgeStandIn, AProximityBoardPausesBetweenItsTwoRequests)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 165)});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
    // The arguments at that place from the end of every request of that id.
    auto arguments = [&standIn](int id, size_t place) {
        std::vector<int> values;
        for (const std::string& bytes : standIn.m_server.RawRequests())
            if (RequestIdOf(bytes) == id)
                values.push_back(ArgumentFromEnd(bytes, place));
        return values;
    };
    int id = kIntHardwareParameter;
    size_t place = 1;
    std::vector<std::vector<int>> atPause;
    // What was sent before the pause has all arrived once its first request has.
    bridge->setDelay([&](int) {
        EXPECT_TRUE(zbtest::Eventually([&] { return !arguments(id, place).empty(); }, kStandInWaitMs));
        atPause.push_back(arguments(id, place));
    });
    boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
    EXPECT_TRUE(zbtest::Eventually([&] { return arguments(id, place).size() == 2; }, kStandInWaitMs));
    EXPECT_EQ(arguments(id, place), (std::vector<int>{2, 3}));

    standIn.m_server.ClearRequests();
    id = kIntHardwareParameter + 1;
    place = 2;
    board->getSettings()->setProximityReEnableTimeOut(7);
    board->getSettings()->setProximityIsOn(true);
    board->getSettings()->setProximitySettingsChanged(true);
    bridge->saveBoardSettingsToService();
    EXPECT_TRUE(zbtest::Eventually([&] { return arguments(id, place).size() == 2; }, kStandInWaitMs));
    EXPECT_EQ(arguments(id, place), (std::vector<int>{2, 3}));
    EXPECT_EQ(arguments(id, 1), (std::vector<int>{7, 1}));
    EXPECT_EQ(atPause, (std::vector<std::vector<int>>{{2}, {2}}));
}

// What the proximity tab sets goes out on Apply: the time-out, the pause, then on/off.
TEST(ServiceBridgeStandIn, TheProximityTabsValuesGoOutAroundThePause)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    QtTestApplication application("minimal", "zbsettings_tests");
    StandIn standIn({Record(1, 165)});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
    boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
    CSettingsProximity tab(board, "Proximity Settings", nullptr);
    tab.form().reEnableTime->setValue(45);
    if (tab.form().enableCheckBox->isChecked())
        QTest::mouseClick(tab.form().enableCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_FALSE(board->getSettings()->getProximitySettings().IsOn);
    ASSERT_TRUE(board->getSettings()->getProximitySettings().Changed);

    standIn.m_server.ClearRequests();
    std::vector<int> pauses;
    std::vector<std::vector<int>> beforePause;
    auto sent = [&standIn](size_t place) {
        std::vector<int> values;
        for (const std::string& bytes : standIn.m_server.RawRequests())
            if (RequestIdOf(bytes) == kIntHardwareParameter + 1)
                values.push_back(ArgumentFromEnd(bytes, place));
        return values;
    };
    bridge->setDelay([&](int ms) {
        EXPECT_TRUE(zbtest::Eventually([&] { return !sent(2).empty(); }, kStandInWaitMs));
        pauses.push_back(ms);
        beforePause.push_back(sent(2));
    });
    bridge->saveBoardSettingsToService();
    EXPECT_TRUE(zbtest::Eventually([&] { return sent(2).size() == 2; }, kStandInWaitMs));
    EXPECT_EQ(sent(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(sent(1), (std::vector<int>{45, 0}));
    EXPECT_EQ(pauses, (std::vector<int>{2000}));
    EXPECT_EQ(beforePause, (std::vector<std::vector<int>>{{2}}));
}

TEST(ServiceBridgeStandIn, QueriesWalkTheBoardsInOrder)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    StandIn standIn({Record(1, 64), Record(2, 70), Record(3, 151), Record(4, 150, ZB_BOARD_STATUS(11)),
                     Record(5, 151, ZB_BOARD_STATUS(8))});
    std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 5);
    boost::shared_ptr<CBoardList> boards = bridge->getListOfAllActiveBoards();
    ASSERT_TRUE(boards);
    ASSERT_EQ(boards->count(), 4);
    EXPECT_EQ(boards->objectAtIndex(3)->getBoardNumber(), 4);
    // The walk stops at the touch board and leaves it selected.
    EXPECT_FALSE(bridge->areAllConnectedBoardsSlate());
    EXPECT_EQ(bridge->getBoardModelNumber(), 151);
    EXPECT_TRUE(bridge->uncalibratedCorvexConnected());
}

// A group saved as it was read writes only what the reading moved: the pens that an empty slot
// or a slate's pen button shifted to another slot, and a pen button the record keeps as 14.
TEST(ServiceBridgeStandIn, AGroupSavedAsReadWritesOnlyWhatTheReadingMoved)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    const struct {
        int model;
        std::map<int, std::wstring> slots;
        std::map<int, int> buttons;
        // Pen texts (148) by slot and button actions (151) by button, in their order.
        std::vector<std::pair<int, int>> writes;
    } cases[] = {
        {143, {{2, PenText(0x000000)}, {3, L"<no_tool />"}, {4, PenText(0x0000FF)}, {5, PenText(0x009300)}}, {},
         {{148, 3}, {148, 4}}},
        {70, {{2, PenText(0x000000)}, {3, PenText(0xFF0000)}, {4, PenText(0x0000FF)}, {5, PenText(0x009300)}},
         {{4, ZBSDK_BA_SLATE_PEN_2}}, {{151, 4}, {148, 2}, {148, 3}, {148, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        StandIn standIn({Record(1, c.model)});
        standIn.AnswerPenTray(c.slots, c.buttons);
        std::unique_ptr<CBoardSettingsHelper> bridge = standIn.Bridge(false, 1);
        boost::shared_ptr<CZentaBoard> board = Filled(*bridge, 1);
        standIn.m_server.ClearRequests();
        board->getSettings()->setPenAndButtonChanged(true);
        bridge->saveBoardSettingsToService();
        // Ended by a question asked after the writes.
        bridge->getPenAndButtonRoomControlPath();
        std::vector<std::pair<int, int>> writes;
        for (const std::string& bytes : standIn.m_server.RawRequests()) {
            if (RequestIdOf(bytes) == 148)
                writes.push_back({148, ArgumentFromEnd(bytes.substr(0, 13), 1)});
            if (RequestIdOf(bytes) == 151)
                writes.push_back({151, ArgumentFromEnd(bytes, 3)});
        }
        EXPECT_EQ(writes, c.writes);
    }
}

void NoExit(int) {}

// The window's Apply after one pen of board 1 changed sends that pen alone: nothing for the pens
// it left, nothing for board 2; an Apply with nothing changed sends nothing.
TEST(ServiceBridgeStandIn, TheWindowsApplySendsOnlyTheChangedPenOfTheChangedBoard)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(120000);
    const QtTestApplication application("minimal", "Tunewell");
    StandIn standIn({Record(1, 143), Record(2, 143)});
    standIn.AnswerPenTray({{2, PenText(0x000000)}, {3, PenText(0xFF0000)}, {4, PenText(0x0000FF)}, {5, PenText(0x009300)}},
                          {{0, 8}, {1, 5}});
    SetTunewellExit(&NoExit);
    {
        Tunewell window;
        const boost::shared_ptr<CBoardList> boards = window.BoardList();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return boards->count() == 2; },
            kStandInWaitMs));
        QCoreApplication::processEvents();
        const boost::shared_ptr<CSettings> first = boards->objectAtIndex(0)->getSettings();
        ASSERT_EQ(first->getPenAndButtonSettings().PenArray->GetCount(), 4u);
        std::unique_ptr<CBoardSettingsHelper> reader = standIn.Bridge(false, 2);
        reader->SetBoard(boards->objectAtIndex(0));
        // The requests of one Apply, ended by a question asked after it: the stand-in notes a
        // client's requests in their order.
        auto applied = [&](const std::function<void()>& change) {
            standIn.m_server.ClearRequests();
            change();
            first->setPenAndButtonChanged(true);
            window.onChangesMadeToPages(true);
            EXPECT_FALSE(first->penAndButtonSettingsChanged());
            reader->getPenAndButtonRoomControlPath();
            std::vector<std::string> requests = standIn.m_server.RawRequests();
            EXPECT_FALSE(requests.empty());
            if (!requests.empty())
                requests.pop_back();
            return requests;
        };
        auto ids = [](const std::vector<std::string>& requests) {
            std::vector<int> found;
            for (const std::string& bytes : requests)
                found.push_back(RequestIdOf(bytes));
            return found;
        };
        // A pen tray slot's text (148) carries its XML, wide.
        const std::vector<std::string> pen = applied([&] {
            first->getPenAndButtonSettings().PenArray->GetAt(1)->PutProperty(CColorProp(0, 0x3cb371));
        });
        ASSERT_EQ(ids(pen), std::vector<int>{148});
        std::string text;
        for (char c : pen[0].substr(4))
            if (c >= ' ' && c <= '~')
                text += c;
        EXPECT_NE(text.find("#71b33c"), std::string::npos) << text;
        // After the id and one byte: the board and the slot.
        EXPECT_EQ(ArgumentFromEnd(pen[0].substr(0, 13), 2), 1) << "board 1";
        EXPECT_EQ(ArgumentFromEnd(pen[0].substr(0, 13), 1), 3) << "the second pen's slot";

        EXPECT_EQ(ids(applied([] {})), std::vector<int>{}) << "nothing changed";
    }
    SetTunewellExit(nullptr);
}

}  // namespace service_bridge_stand_in_test
