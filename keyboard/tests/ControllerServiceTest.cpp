// The controller against the real service program with Board1 on the controller simulator: a
// second client of the test takes the XML tool changes the clicks send; mouse states read back;
// the floating-toolbar board check reads the board's pen tray.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QPushButton>

#include "BaseController.h"
#include "BoardOneServiceTest.h"
#include "LauncherTestSupport.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "DrawToolModel.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "StateToolModel.h"
#include "ToolView.h"

namespace kbservicetest {

constexpr int kServiceWaitMs = 30000;
constexpr int kNamespaceTimeMs = 120000;
constexpr int kQuietMs = 1500;

const wchar_t kPenXml[] = L"<polyline stroke=\"#ff0000\" stroke-width=\"4\" points=\"0,0 \"/>";

std::string Narrow(const std::vector<std::wstring>& tools)
{
    std::string text;
    for (const std::wstring& tool : tools)
        text += std::string(tool.begin(), tool.end()) + "\n";
    return text;
}

// The record of the one stub started with its log in the folder: its path and arguments, each
// ended by a NUL; empty until it is written.
std::string StubRecord(const std::string& log)
{
    std::string record;
    if (DIR* dir = opendir(log.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".done") == 0) {
                std::ifstream file(log + "/" + name.substr(0, name.size() - 5), std::ios::binary);
                record.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
        }
        closedir(dir);
    }
    return record;
}

class ViewButton : public QPushButton, public CToolView {
public:
    explicit ViewButton(CToolModel* model) { m_toolModel = model; }
};

// The XML tool changes a client of its own hears.
class ToolListener : public CZBSDK2EventHandler {
public:
    ToolListener()
    {
        m_sdk.SetEventHandler(this);
        m_sdk.ZBSDKSendXMLToolChanges(true);
    }
    ~ToolListener() override { m_sdk.SetEventHandler(nullptr); }

    void OnXMLToolChangeW(int, wchar_t* xml) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_tools.push_back(xml ? std::wstring(xml) : std::wstring());
    }
    std::vector<std::wstring> Tools()
    {
        m_sdk.ZBSDKProcessData();
        std::lock_guard<std::mutex> hold(m_lock);
        return m_tools;
    }
    // The tools heard once `count` came, or within the wait.
    std::vector<std::wstring> WaitFor(size_t count, int timeoutMs = kServiceWaitMs)
    {
        zbtest::Eventually([&] { return Tools().size() >= count; }, timeoutMs);
        return Tools();
    }
    // Everything heard once the first change came and the line stayed quiet for a while.
    std::vector<std::wstring> Settled()
    {
        WaitFor(1);
        for (size_t count = 0; count != Tools().size();) {
            count = Tools().size();
            zbtest::Eventually([&] { return Tools().size() > count; }, kQuietMs);
        }
        return Tools();
    }
    void Clear()
    {
        Tools();
        std::lock_guard<std::mutex> hold(m_lock);
        m_tools.clear();
    }

    CZBSDK2 m_sdk{true};

private:
    std::mutex m_lock;
    std::vector<std::wstring> m_tools;
};

class ControllerServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void StartBoard(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        m_controller = std::make_unique<CBaseController>();
        ASSERT_TRUE(zbtest::Eventually([&] { return m_controller->m_sdk->ZBSDKGetBoardCount() >= 1; },
                                       kServiceWaitMs))
            << Log();
    }

    // The standard controller (model 143) with nothing on its bus.
    static zbtest::Protocol2Profile TraylessProfile()
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        profile.attachedDevices.clear();
        return profile;
    }
    // The service takes the tray for gone once four replies in a row agree.
    void WaitUntilTrayless()
    {
        CZBSDK2BoardSettings settings(m_controller->m_sdk);
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, 1) == 0; }, kServiceWaitMs))
            << Log();
    }

    void TearDown() override
    {
        m_controller.reset();
        StopBoardOne();
    }

    QtTestApplication m_application{"offscreen", "keyglass_tests"};
    std::unique_ptr<CBaseController> m_controller;
};

TEST_F(ControllerServiceTest, DrawingToolClicksSendTheirToolAndTheSecondReturnsToNoTool)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    // Without a pen tray nothing but the software tools sets the board's tool.
    ASSERT_NO_FATAL_FAILURE(StartBoard(TraylessProfile()));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTrayless());
    ToolListener listener;
    CDrawToolModel cursorModel(1, 106, CAtlString());
    CDrawToolModel penModel(1, 104, kPenXml);
    ViewButton cursor(&cursorModel);
    ViewButton pen(&penModel);
    m_controller->m_defaultToolView = &cursor;
    listener.Clear();

    // The tools this client set; the service's own changes (the tray's) say auto="yes".
    auto chosen = [&] {
        std::vector<std::wstring> set;
        for (const std::wstring& tool : listener.Settled())
            if (tool.find(L"auto=\"yes\"") == std::wstring::npos)
                set.push_back(tool);
        return set;
    };
    m_controller->OnAnnotToolClick(&pen);
    std::vector<std::wstring> tools = chosen();
    ASSERT_EQ(1u, tools.size()) << Narrow(tools) << Log();
    EXPECT_EQ(0u, tools[0].find(kPenXml)) << Narrow(tools);
    EXPECT_TRUE(pen.isDown());

    listener.Clear();
    m_controller->OnAnnotToolClick(&pen);
    tools = chosen();
    ASSERT_EQ(1u, tools.size()) << Narrow(tools);
    EXPECT_EQ(0u, tools[0].find(L"<no_tool />")) << Narrow(tools);
    EXPECT_TRUE(cursor.isDown());
    EXPECT_FALSE(pen.isDown());

    listener.Clear();
    m_controller->OnAnnotToolDblClick(&pen);
    zbtest::Eventually([&] { return !listener.Tools().empty(); }, kQuietMs);
    tools.clear();
    for (const std::wstring& tool : listener.Tools())
        if (tool.find(L"auto=\"yes\"") == std::wstring::npos)
            tools.push_back(tool);
    EXPECT_TRUE(tools.empty()) << "a double click sends nothing: " << Narrow(tools);
    EXPECT_TRUE(pen.isDown());
}

TEST_F(ControllerServiceTest, EachDrawingToolSendsItsXmlOrNoTool)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(TraylessProfile()));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTrayless());
    EXPECT_EQ(1, m_controller->UpdateCurrentToolForCurrentBoard());
    EXPECT_EQ(1, m_controller->m_currentBoard);
    ToolListener listener;
    // Once the listener hears a change, it hears them all.
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            m_controller->SetCursorTool(nullptr);
            return !listener.WaitFor(1, 200).empty();
        },
        kServiceWaitMs));
    listener.Clear();
    // Neighbours differ, so that every send is a change of tool.
    const unsigned ids[] = {104, 106, 111, 105, 115, 501, 502, 503, 504, 505, 200};
    std::vector<std::wstring> expected;
    std::vector<std::unique_ptr<CDrawToolModel>> models;
    for (unsigned id : ids) {
        const std::wstring xml = L"<polyline stroke=\"#ff0000\" stroke-width=\"" + std::to_wstring(id) +
                                 L"\" points=\"0,0 \"/>";
        models.push_back(std::make_unique<CDrawToolModel>(1, id, CAtlString(xml.c_str())));
        expected.push_back(id == 106 || id == 105 || id == 200 ? L"<no_tool />" : xml);
        m_controller->SendToolModelToService(models.back().get());
    }
    std::vector<std::wstring> heard;
    zbtest::Eventually(
        [&] {
            heard.clear();
            for (const std::wstring& tool : listener.Tools()) {
                // A late answer to the priming above comes before the first pen.
                const bool priming = heard.empty() && tool.find(L"<no_tool />") == 0;
                if (tool.find(L"auto=\"yes\"") == std::wstring::npos && !priming)
                    heard.push_back(tool);
            }
            return heard.size() >= expected.size();
        },
        kServiceWaitMs);
    ASSERT_EQ(expected.size(), heard.size()) << Narrow(heard);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(0u, heard[i].find(expected[i])) << ids[i] << ": " << Narrow({heard[i]});
}

TEST_F(ControllerServiceTest, StateToolsSetTheMouseStateOnce)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::QuickStandardProtocol2Profile()));
    CZBSDK2Advanced reader(m_controller->m_sdk);
    const struct {
        int id;
        ZBSDK_MOUSE_STATE state;
    } cases[] = {{108, ZBSDK_MOUSE_STATE_MIDDLE}, {109, ZBSDK_MOUSE_STATE_RIGHT}, {107, ZBSDK_MOUSE_STATE_FLOAT}};
    for (const auto& c : cases) {
        CStateToolModel model(1, c.id, CAtlString());
        ViewButton button(&model);
        m_controller->OnStateToolClick(&button);
        EXPECT_TRUE(zbtest::Eventually([&] { return reader.ZBSDKGetMouseState() == c.state; }, kServiceWaitMs))
            << c.id << " gave " << reader.ZBSDKGetMouseState();
        EXPECT_TRUE(button.isDown());
        // The same tool again releases it and sends nothing itself.
        m_controller->m_sdkAdvanced->ZBSDKSetMouseState(ZBSDK_MOUSE_STATE_LEFT);
        ASSERT_TRUE(zbtest::Eventually([&] { return reader.ZBSDKGetMouseState() == ZBSDK_MOUSE_STATE_LEFT; },
                                       kServiceWaitMs));
        m_controller->OnStateToolClick(&button);
        EXPECT_FALSE(button.isDown());
        EXPECT_EQ(nullptr, m_controller->m_currentMouseStateToolView);
        EXPECT_EQ(ZBSDK_MOUSE_STATE_LEFT, reader.ZBSDKGetMouseState()) << c.id;
    }
}

// The board check of the floating toolbar: an open model 143 board without a pen tray.
TEST_F(ControllerServiceTest, ABoardWithoutPenTrayIsTheOneTheToolbarStartsWithoutItsTray)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(TraylessProfile()));
    CZBSDK2BoardSettings settings(m_controller->m_sdk);
    ASSERT_TRUE(zbtest::Eventually([&] { return settings.ZBSDKGetBoardModelNumber(1) != 0; }, kServiceWaitMs));
    EXPECT_EQ(143, int(settings.ZBSDKGetBoardModelNumber(1)));
    ASSERT_NO_FATAL_FAILURE(WaitUntilTrayless());
    EXPECT_TRUE(zbtest::Eventually([&] { return m_controller->IsForgenBoardConnected(); }, kServiceWaitMs));

    // Command 205 then starts the floating toolbar without its tray, as a stub records.
    const std::string log = zbtest::SandboxPath("stub-log");
    launchertest::MakeFolders(log);
    setenv("STUB_LOG", log.c_str(), 1);
    const std::string folder = CAtlStringA(CBoardToolsLauncher().GetExecutablePath(false)).GetString();
    launchertest::MakeFolders(folder);
    const std::string toolbar = folder + "/Hoverdeck";
    std::ofstream(toolbar) << launchertest::kStub;
    ::chmod(toolbar.c_str(), 0755);
    m_controller->StartApplication(205);
    std::string record;
    EXPECT_TRUE(zbtest::Eventually([&] { return !(record = StubRecord(log)).empty(); }, kServiceWaitMs));
    EXPECT_EQ(toolbar + '\0' + "-nopentray" + '\0', record);
}

TEST_F(ControllerServiceTest, ABoardWithItsPenTrayIsNot)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::QuickStandardProtocol2Profile()));
    CZBSDK2BoardSettings settings(m_controller->m_sdk);
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, 1) == 1; }, kServiceWaitMs))
        << Log();
    EXPECT_FALSE(m_controller->IsForgenBoardConnected());
}

}  // namespace kbservicetest
