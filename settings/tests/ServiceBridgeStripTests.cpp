// The service bridge's icon strips, a board's record filled from the service and the saving of
// its changed groups, with the real service program and boards on the controller simulator.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BridgeServiceTest.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CBoardSettingsHelper.h"
#include "ClientServicePort.h"
#include "CIconStripTool.h"
#include "CSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "SettingsStore.h"
#include "ShellTestSupport.h"
#include "TestSandbox.h"
#include "ZBSDKEventHandlers.h"

namespace service_bridge_strip_test {

constexpr int kNamespaceTimeMs = 110000;
constexpr int kServiceWaitMs = 30000;

const char kCatalogue[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tools>
  <Tool name="WB_PEN" imageID="123" titleID="1119"><Category>TOOLS_TAB</Category></Tool>
  <Tool name="WB_FLOURISH_PEN" imageID="123" titleID="1120"><Category>TOOLS_TAB</Category></Tool>
  <Tool name="WB_ERASER" imageID="124" titleID="1097"><Category>TOOLS_TAB</Category></Tool>
</Tools>
)";

const wchar_t kDriversKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kUnderlayKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Tunewell";

std::string Narrow(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

// The drivers' folder, with the tool catalogue or without it.
void UseDriversFolder(const std::string& name, bool withCatalogue)
{
    const std::string folder = zbtest::SandboxPath(name);
    if (withCatalogue)
        ASSERT_TRUE(zbtest::WriteText(folder + "/Default Profiles and Layouts/IconStripTools-linux.xml", kCatalogue));
    WritePreferenceString(0, kDriversKey, L"Drivers Directory", CAtlString(folder.c_str()), L"");
}

boost::shared_ptr<CZentaBoard> BoardWithRecord(int number)
{
    return boost::shared_ptr<CZentaBoard>(new CZentaBoard(number));
}

CBoardIconStripPtr Strip(const wchar_t* serviceName, std::vector<std::pair<const wchar_t*, const wchar_t*>> tools)
{
    CBoardIconStripPtr strip(new CBoardIconStrip(ZB_ICON_STRIP_CUSTOM, CAtlString(serviceName)));
    strip->setServiceTitle(serviceName);
    for (const auto& tool : tools)
        strip->getToolsList()->Add(boost::shared_ptr<CIconStripTool>(
            new CIconStripTool(tool.first, tool.first, 0, ZB_BOARD_ICON_TOOL, tool.second)));
    return strip;
}

CBoardIconStripList ListOf(std::vector<CBoardIconStripPtr> strips)
{
    CBoardIconStripList list(new CAtlArray<CBoardIconStripPtr>);
    for (const CBoardIconStripPtr& strip : strips)
        list->Add(strip);
    return list;
}

std::vector<std::string> Titles(const CBoardIconStripList& list)
{
    std::vector<std::string> titles;
    for (unsigned i = 0; list && i < list->GetCount(); ++i)
        titles.push_back(Narrow(list->GetAt(i)->getTitle()));
    return titles;
}

std::vector<std::string> ServiceTitles(const CBoardIconStripList& list)
{
    std::vector<std::string> titles;
    for (unsigned i = 0; list && i < list->GetCount(); ++i)
        titles.push_back(Narrow(list->GetAt(i)->getServiceTitle()));
    return titles;
}

// Records the hardware parameters the service answers, from the client's thread.
class ParameterRecorder : public CZBSDK2DiagEventHandler {
public:
    void OnGetIntHardwareParameter(int board, _ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(board * 100 + parameter);
    }
    bool Has(int board, int parameter)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int answer : m_answers)
            if (answer == board * 100 + parameter)
                return true;
        return false;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_answers;
};

TEST(ServiceBridgeStrips, AUniqueTitleTakesTheFirstFreeNumber)
{
    const CBoardIconStripList list = ListOf({Strip(L"Custom Strip 1", {}), Strip(L"Custom Strip 2", {}),
                                             CBoardIconStripPtr(), Strip(L"custom strip 3", {})});
    EXPECT_EQ(Narrow(CBoardSettingsHelper::getUniqueTitle(1, L"Custom Strip", list)), "Custom Strip 3");
    EXPECT_EQ(Narrow(CBoardSettingsHelper::getUniqueTitle(4, L"Custom Strip", list)), "Custom Strip 4");
    EXPECT_EQ(Narrow(CBoardSettingsHelper::getUniqueTitle(1, L"Custom Strip", NULL_CBoardIconStripList)),
              "Custom Strip 1");
    EXPECT_EQ(CBoardSettingsHelper::getIndexOfObjectWithTitle(L"custom strip 3", list), 3);
    EXPECT_EQ(CBoardSettingsHelper::getIndexOfObjectWithTitle(L"Custom Strip", list), -1);
    EXPECT_EQ(CBoardSettingsHelper::getIndexOfObjectWithTitle(L"Custom Strip 1", NULL_CBoardIconStripList), -1);
}

TEST(ServiceBridgeStrips, WithoutAServiceASaveLosesItsWritesClearsEveryMarkAndReportsFailure)
{
    RUN_INSIDE_NET_NAMESPACE();
    const zbtest::ClientServicePort noService;
    CBoardSettingsHelper bridge(false);
    std::vector<int> waits;
    bridge.setDelay([&](int ms) { waits.push_back(ms); });
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    CSettings& record = *board->getSettings();
    record.setHardwareChanged(true);
    record.setMouseChanged(true);
    record.setPenAndButtonChanged(true);
    record.setIconStripsChanged(true);
    record.setIconStripsList(ListOf({Strip(L"PenTrayStrip", {{L"WB_PEN", L""}})}));
    record.setProximitySettingsChanged(true);
    bridge.SetBoard(board);
    EXPECT_FALSE(bridge.saveBoardSettingsToService());
    EXPECT_FALSE(record.hardwareChanged());
    EXPECT_FALSE(record.mouseChanged());
    EXPECT_FALSE(record.penAndButtonSettingsChanged());
    EXPECT_FALSE(record.iconStripSettingsChanged());
    EXPECT_FALSE(record.getProximitySettings().Changed);
    // The pause between the proximity writes is asked for, not slept.
    EXPECT_EQ(waits, std::vector<int>{2000});
    // Nothing could be read either.
    EXPECT_TRUE(bridge.getIconStripArray() && bridge.getIconStripArray()->IsEmpty());
}

class ServiceBridgeStripsWithService : public BridgeServiceTest {
protected:
    void StartWith(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(BridgeServiceTest::StartWith(profile));
        m_bridge = std::make_unique<CBoardSettingsHelper>(false);
        m_bridge->setDelay([this](int ms) { m_waits.push_back(ms); });
        ASSERT_TRUE(m_bridge->getZBSDKAdvanced()->ZBSDKIsConnected());
    }

    // Top, left, bottom, right and count of a slot, as the service stores them.
    void Place(const wchar_t* name, int top, int left, int bottom, int right, int count)
    {
        ASSERT_EQ(m_bridge->getZBSDKBoardSettings()->ZBSDKSetBoardStripDimensionsW(1, name, top, left, bottom, right, count),
                  0);
    }
    void Button(const wchar_t* name, int index, const wchar_t* type, const wchar_t* properties = nullptr)
    {
        CZBSDK2BoardSettings& sdk = *m_bridge->getZBSDKBoardSettings();
        ASSERT_EQ(sdk.ZBSDKSetBoardStripButtonTypeW(1, name, index, type), 0);
        if (properties)
            ASSERT_EQ(sdk.ZBSDKSetBoardStripButtonPropertiesW(1, name, index, properties), 0);
    }
    // Once the service has handled every write before: each is saved to its settings file, so a
    // burst of them can keep a question waiting beyond the client's ceiling.
    void Settle()
    {
        ASSERT_TRUE(zbtest::Eventually([&] { return m_bridge->getZBSDKAdvanced()->ZBSDKGetMyAppId() >= 1; }, 60000));
    }
    // What a fresh client reads, once the bridge's one-way writes have been handled.
    std::string FreshButtonType(const wchar_t* name, int index)
    {
        Settle();
        CZBSDK2 fresh(true);
        CZBSDK2BoardSettings settings(&fresh);
        CZBSDKStringT<wchar_t> type;
        settings.ZBSDKGetBoardStripButtonTypeW(1, name, index, type);
        return type.m_pszString ? Narrow(CAtlString(type.m_pszString)) : std::string();
    }

    void TearDown() override
    {
        m_bridge.reset();
        BridgeServiceTest::TearDown();
    }

    std::unique_ptr<CBoardSettingsHelper> m_bridge;
    std::vector<int> m_waits;
};

TEST_F(ServiceBridgeStripsWithService, StripsAreReadByTheirSlotsWithButtonsOfTheirKind)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    ASSERT_NO_FATAL_FAILURE(UseDriversFolder("drivers", true));
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    m_bridge->SetBoard(board);
    for (const wchar_t* name : {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"})
        Place(name, 0, 0, 0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Settle());
    CBoardIconStripList none = m_bridge->getIconStripArray();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsEmpty());

    // A zero rectangle is no strip, whatever its count.
    Place(L"PenTrayStrip", 0, 0, 0, 0, 5);
    Place(L"DisplayStrip", 10, 20, 30, 40, 3);
    Button(L"DisplayStrip", 0, L"WB_ERASER", L"<eraser/>");
    Button(L"DisplayStrip", 1, L"https://example.com/x", L"<dropped/>");
    Button(L"DisplayStrip", 2, L"/home/user/notes.pdf", L"");
    // A count no strip holds reads as the most buttons a strip has.
    Place(L"CustomStrip", 1, 2, 3, 4, 1000);
    for (int i = 0; i < 12; ++i)
        Button(L"CustomStrip", i, L"WB_PEN");
    ASSERT_NO_FATAL_FAILURE(Settle());

    CBoardIconStripList strips = m_bridge->getIconStripArray();
    ASSERT_TRUE(strips);
    EXPECT_EQ(Titles(strips), (std::vector<std::string>{"Custom Strip 1", "Custom Strip 2"}));
    EXPECT_EQ(ServiceTitles(strips), (std::vector<std::string>{"DisplayStrip", "CustomStrip"}));
    const CBoardIconStripPtr display = strips->GetAt(0);
    EXPECT_EQ(display->getType(), ZB_ICON_STRIP_CUSTOM);
    const CRect r = display->getPosition();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{20, 10, 40, 30}));
    const CIconStripToolList tools = display->getToolsList();
    ASSERT_EQ(tools->GetCount(), 3u);
    EXPECT_EQ(tools->GetAt(0)->IconType(), ZB_BOARD_ICON_TOOL);
    EXPECT_EQ(Narrow(tools->GetAt(0)->CommandID()), "WB_ERASER");
    EXPECT_EQ(tools->GetAt(1)->IconType(), ZB_BOARD_ICON_WEBSITE);
    EXPECT_EQ(Narrow(tools->GetAt(1)->Title()), "https://example.com/x");
    EXPECT_EQ(tools->GetAt(1)->IconPath(), 125u);
    EXPECT_TRUE(tools->GetAt(1)->Properties().IsEmpty());
    EXPECT_EQ(tools->GetAt(2)->IconType(), ZB_BOARD_ICON_FILE);
    EXPECT_EQ(Narrow(tools->GetAt(2)->Title()), "notes.pdf");
    EXPECT_EQ(strips->GetAt(1)->getToolsList()->GetCount(), 11u);

    // An overlay's pen tray strip is a custom strip with a blank after its title.
    Place(L"PenTrayStrip", 5, 5, 9, 9, 0);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Titles(m_bridge->getIconStripArray()).front(), "Tool Strip");
    board->setType(ZB_BOARD_TYPE_PEDAGON);
    CBoardIconStripList overlay = m_bridge->getIconStripArray();
    EXPECT_EQ(Titles(overlay).front(), "Custom Strip ");
    EXPECT_EQ(overlay->GetAt(0)->getType(), ZB_ICON_STRIP_CUSTOM);

    // Without the catalogue a strip ends at its first button.
    ASSERT_NO_FATAL_FAILURE(UseDriversFolder("no catalogue", false));
    CBoardIconStripList unread = m_bridge->getIconStripArray();
    ASSERT_EQ(unread->GetCount(), 3u);
    EXPECT_TRUE(unread->GetAt(1)->getToolsList()->IsEmpty());
}

TEST_F(ServiceBridgeStripsWithService, SavedStripsKeepTheServicesRectanglesAndLoseOnlyWhatTheModelLacks)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    ASSERT_NO_FATAL_FAILURE(UseDriversFolder("drivers", true));
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    m_bridge->SetBoard(board);
    CSettings& record = *board->getSettings();
    Place(L"PenTrayStrip", 10, 20, 30, 40, 0);
    Place(L"DisplayStrip", 50, 60, 70, 80, 0);
    Place(L"CustomStrip", 0, 0, 0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Settle());

    // The custom strip was never placed: it is written with a zero rectangle and does not count
    // among the service's strips, so the display strip stays.
    CBoardIconStripPtr penTray = Strip(L"PenTrayStrip", {{L"WB_FLOURISH_PEN", L"<pen fancypen=\"1\"/>"}, {L"WB_ERASER", L""}});
    penTray->setPosition(CRect(1, 1, 2, 2));
    record.setIconStripsList(ListOf({penTray, Strip(L"CustomStrip", {{L"WB_PEN", L""}})}));
    record.setIconStripsTemplate(ZB_SKYQUILL_TEMPLATE(3));
    record.setUnderlayBorderColour(0x112233);
    record.setUnderlayCentreColour(0x445566);
    record.setUnderlayStripColour(0x778899);
    record.setUnderlayHasVerticalLines(true);
    record.setUnderlayTransparency(128);
    record.setUnderlayImagePath(L"/pictures/grid.png");
    record.setIconStripsChanged(true);
    EXPECT_TRUE(m_bridge->saveBoardSettingsToService());
    EXPECT_FALSE(record.iconStripSettingsChanged());
    // The model shows the rectangle the service held.
    const CRect written = record.getIconStripSettings().IconStripsList->GetAt(0)->getPosition();
    EXPECT_EQ((std::vector<int>{written.left, written.top, written.right, written.bottom}),
              (std::vector<int>{20, 10, 40, 30}));
    EXPECT_EQ(FreshButtonType(L"PenTrayStrip", 0), "WB_PEN");
    EXPECT_EQ(FreshButtonType(L"PenTrayStrip", 1), "WB_ERASER");
    EXPECT_EQ(ServiceTitles(m_bridge->getIconStripArray()), (std::vector<std::string>{"PenTrayStrip", "DisplayStrip"}));
    CBoardIconStripList read = m_bridge->getIconStripArray();
    EXPECT_EQ(read->GetAt(0)->getToolsList()->GetCount(), 2u);
    EXPECT_EQ(Narrow(read->GetAt(0)->getToolsList()->GetAt(0)->CommandID()), "WB_FLOURISH_PEN");

    CZBSDK2BoardSettings& sdk = *m_bridge->getZBSDKBoardSettings();
    EXPECT_EQ((std::vector<unsigned>{sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_TEMPLATE, 1),
                                     sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BORDER_COLOR, 1),
                                     sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_CENTER_COLOR, 1),
                                     sdk.ZBSDKGetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BACKGROUND_COLOR, 1)}),
              (std::vector<unsigned>{3, 0x112233, 0x445566, 0x778899}));
    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceInt(0, kUnderlayKey, L"Horizontal", 7, status, L""), 0);
    EXPECT_EQ(GetPreferenceInt(0, kUnderlayKey, L"Vertical", 7, status, L""), 1);
    EXPECT_EQ(GetPreferenceInt(0, kUnderlayKey, L"Transparency", 7, status, L""), 128);
    EXPECT_EQ(Narrow(GetPreferenceString(0, kUnderlayKey, L"Image", L"", status, L"")), "/pictures/grid.png");

    // With fewer strips in the model, the service's strips it lacks go.
    record.setIconStripsList(ListOf({Strip(L"PenTrayStrip", {})}));
    EXPECT_TRUE(m_bridge->saveIconStripSettings());
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(ServiceTitles(m_bridge->getIconStripArray()), (std::vector<std::string>{"PenTrayStrip"}));
}

// A camera board of model 143 on a serial line: every group filled and its mark cleared.
TEST_F(ServiceBridgeStripsWithService, AModel143BoardFillsItsWholeRecord)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    ASSERT_NO_FATAL_FAILURE(UseDriversFolder("drivers", true));
    CZBSDK2BoardSettings& sdk = *m_bridge->getZBSDKBoardSettings();
    ASSERT_EQ(sdk.ZBSDKSetPenTrayToolXMLW(1, ZBSDK_PEN_TRAY_TOOL(1), L"<eraser_tool stroke-width=\"33\" auto-size=\"0\" />"), 0);
    for (int button = 0; button <= 4; ++button)
        ASSERT_EQ(sdk.ZBSDKSetPenTrayButtonAction(1, button, false, ZBSDK_BUTTON_ACTION(2 + button)), 0);
    ASSERT_EQ(sdk.ZBSDKSetBoardDoubleClickZoneSize(1, 23), 0);
    Place(L"PenTrayStrip", 10, 20, 30, 40, 1);
    Button(L"PenTrayStrip", 0, L"WB_ERASER", L"");
    Place(L"DisplayStrip", 0, 0, 0, 0, 0);
    Place(L"CustomStrip", 0, 0, 0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Settle());

    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    m_bridge->SetBoard(board);
    board->setType(ZB_BOARD_TYPE(m_bridge->getBoardType()));
    ASSERT_EQ(board->getType(), ZB_BOARD_TYPE_VELKA);
    CSettings& record = *board->getSettings();
    for (auto mark : {&CSettings::setHardwareChanged, &CSettings::setOrientChanged, &CSettings::setMouseChanged,
                      &CSettings::setVideoOutputChanged, &CSettings::setAdvancedSettingsChanged,
                      &CSettings::setPenAndButtonChanged, &CSettings::setIconStripsChanged, &CSettings::setUsbPortChanged})
        (record.*mark)(true);
    m_bridge->fillBoardWithSettings();

    const tag_HARDWARE_SETTINGS hardware = record.getHardwareSettings();
    EXPECT_EQ(hardware.BoardStatus, ZB_BOARD_OPEN);
    EXPECT_EQ(hardware.ConnectionType, ZB_CONNECTION_SERIAL);
    EXPECT_EQ(hardware.ModelNumber, 143);
    EXPECT_EQ(Narrow(hardware.SerialNumber), "---");
    EXPECT_EQ(Narrow(hardware.BoardType), "SIMULATOR");
    EXPECT_EQ(Narrow(hardware.COMPortName), "SIMULATOR");
    CAtlString firmware;
    firmware.Format(L"%d.%d", hardware.FirmwareVersionShort >> 8, hardware.FirmwareVersionShort & 0xFF);
    EXPECT_EQ(Narrow(hardware.FirmwareVersion), Narrow(firmware));
    EXPECT_FALSE(hardware.IsProjected);
    // A camera board without a serial number asks for its cameras' after a pause.
    EXPECT_EQ(m_waits, std::vector<int>{100});
    EXPECT_EQ(record.getMouseSettings().DoubleClickZone, 23);
    const tag_PEN_AND_BUTTON_SETTINGS pens = record.getPenAndButtonSettings();
    EXPECT_EQ(pens.EraserThickness, 33);
    EXPECT_EQ((std::vector<int>{pens.KeyboardIconAction, pens.RightButtonIconAction, pens.QuillonIconAction,
                                pens.ToolIconAction, pens.ScreenCaptureIconAction}),
              (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Titles(record.getIconStripSettings().IconStripsList), std::vector<std::string>{"Tool Strip"});
    EXPECT_FALSE(record.hardwareChanged() || record.orientChanged() || record.mouseChanged() ||
                 record.videoOutputChanged() || record.advancedSettingsChanged() ||
                 record.penAndButtonSettingsChanged() || record.iconStripSettingsChanged());
    // Not a model with a USB video map.
    EXPECT_TRUE(record.usbPortChanged());
}

// Model 157 asks for its USB video map; the answer comes as an event.
TEST_F(ServiceBridgeStripsWithService, AModel157BoardAsksForItsUsbVideoMap)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    zbtest::Protocol2Profile profile = zbtest::QuickNewerPenTrayProfile();
    profile.usbVideoMap = {9, 8, 2};
    ASSERT_NO_FATAL_FAILURE(StartWith(profile));
    ASSERT_NO_FATAL_FAILURE(UseDriversFolder("drivers", true));
    ParameterRecorder recorder;
    m_bridge->setZBSDKDiagEventHandler(&recorder);
    boost::shared_ptr<CZentaBoard> board = BoardWithRecord(1);
    m_bridge->SetBoard(board);
    board->setType(ZB_BOARD_TYPE(m_bridge->getBoardType()));
    CSettings& record = *board->getSettings();
    record.setUsbPortChanged(true);
    m_bridge->fillBoardWithSettings();
    EXPECT_EQ(record.getHardwareSettings().ModelNumber, 157);
    EXPECT_EQ(record.getHardwareSettings().BoardStatus, ZB_BOARD_OPEN);
    EXPECT_FALSE(record.usbPortChanged());
    EXPECT_TRUE(zbtest::Eventually([&] { return recorder.Has(1, ZBSDK_IHWP_USB_VIDEO_MAP); }, kServiceWaitMs));
    m_bridge->setZBSDKDiagEventHandler(nullptr);
}

}  // namespace service_bridge_strip_test
