// The wrappers against the real service program of the build, for the requests it serves: a
// setting written through one method comes back through its question.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"

namespace {

constexpr int kNamespaceTimeMs = 110000;
constexpr int kConnectTimeMs = 30000;

using WrappersWithService = zbtest::ServiceProgramTest;

}  // namespace

TEST_F(WrappersWithService, SettingsWrittenThroughTheWrappersComeBackThroughTheirQuestions)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());
    EXPECT_GE(advanced.ZBSDKGetMyAppId(), 1);

    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(settings.ZBSDKSetCalligraphicInkDefault(on), 0);
        bool ink = !on;
        EXPECT_EQ(settings.ZBSDKGetCalligraphicInkDefault(ink), 0);
        EXPECT_EQ(ink, on);
        EXPECT_EQ(settings.ZBSDKSetHardwarePopupsOn(1, on), 0);
        EXPECT_EQ(settings.ZBSDKGetHardwarePopupsOn(1), on);
    }
    EXPECT_EQ(settings.ZBSDKSetHalcyraPenAction(9, static_cast<ZBSDK_HALCYRA_PEN_ACTION>(2)), 0);
    EXPECT_EQ(static_cast<int>(settings.ZBSDKGetHalcyraPenAction(9)), 0) << "a board the service does not have";

    EXPECT_EQ(settings.ZBSDKSetPlexaBoardNameA("Room \xc3\xa9 12"), 0);
    CZBSDKStringT<wchar_t> wide;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameW(wide), 0);
    EXPECT_EQ(std::wstring(wide.m_pszString ? wide.m_pszString : L""), L"Room \u00e9 12");
    CZBSDKStringT<char> narrow;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameA(narrow), 0);
    EXPECT_STREQ(narrow, "Room \xc3\xa9 12");

    bool enabled = true, takeOver = true;
    EXPECT_EQ(settings.ZBSDKGetPlexaSettings(&enabled, &takeOver), 0);
    EXPECT_FALSE(enabled) << "nothing enabled it";
}

TEST_F(WrappersWithService, StripsToolBarAndDiagnosticsAnswerInTheShapesTheWrappersRead)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Diag diag(&main);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());

    // Button texts of a strip the board does not know are kept all the same (board 0 is within
    // the count of a service without boards).
    using Set = std::function<int(const char*)>;
    using Get = std::function<int(std::string&)>;
    auto wide = [](const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); };
    auto narrowOf = [](const CZBSDKStringT<wchar_t>& text) {
        std::string out;
        for (const wchar_t* at = text.m_pszString; at && *at; ++at)
            out.push_back(static_cast<char>(*at));
        return out;
    };
    const struct {
        const char* name;
        Set set;
        Get get;
    } texts[] = {
        {"type, wide", [&](const char* t) { return settings.ZBSDKSetBoardStripButtonTypeW(0, L"MyStrip", 3, wide(t).c_str()); },
         [&](std::string& out) {
             CZBSDKStringT<wchar_t> text;
             const int result = settings.ZBSDKGetBoardStripButtonTypeW(0, L"MyStrip", 3, text);
             out = narrowOf(text);
             return result;
         }},
        {"type, narrow", [&](const char* t) { return settings.ZBSDKSetBoardStripButtonTypeA(0, "MyStrip", 4, t); },
         [&](std::string& out) {
             CZBSDKStringT<char> text;
             const int result = settings.ZBSDKGetBoardStripButtonTypeA(0, "MyStrip", 4, text);
             out = text.m_pszString ? text.m_pszString : "";
             return result;
         }},
        {"properties, wide",
         [&](const char* t) { return settings.ZBSDKSetBoardStripButtonPropertiesW(0, L"MyStrip", 3, wide(t).c_str()); },
         [&](std::string& out) {
             CZBSDKStringT<wchar_t> text;
             const int result = settings.ZBSDKGetBoardStripButtonPropertiesW(0, L"MyStrip", 3, text);
             out = narrowOf(text);
             return result;
         }},
        {"properties, narrow",
         [&](const char* t) { return settings.ZBSDKSetBoardStripButtonPropertiesA(0, "MyStrip", 4, t); },
         [&](std::string& out) {
             CZBSDKStringT<char> text;
             const int result = settings.ZBSDKGetBoardStripButtonPropertiesA(0, "MyStrip", 4, text);
             out = text.m_pszString ? text.m_pszString : "";
             return result;
         }},
    };
    for (const auto& entry : texts) {
        SCOPED_TRACE(entry.name);
        std::string before = "untouched";
        EXPECT_EQ(entry.get(before), 0);
        EXPECT_EQ(before, "") << "a button never set answers an empty text";
        EXPECT_EQ(entry.set("<button id=\"7\"/>"), 0);
        std::string after;
        EXPECT_EQ(entry.get(after), 0);
        EXPECT_EQ(after, "<button id=\"7\"/>");
    }

    // Dimensions the service cannot give answer five zeros, which the wrapper writes out.
    for (const auto& [board, strip] : {std::pair<int, const wchar_t*>{0, L"MyStrip"}, {9, L"PenTrayStrip"}}) {
        SCOPED_TRACE(board);
        int v[5] = {7, 7, 7, 7, 7};
        EXPECT_EQ(settings.ZBSDKGetBoardStripDimensionsW(board, strip, v[0], v[1], v[2], v[3], v[4]), 0);
        EXPECT_EQ(v[0] + v[1] + v[2] + v[3] + v[4], 0);
    }

    // The display tool bar of a board the service does not have reads 0.
    EXPECT_EQ(diag.ZBSDKQBarGetValue(static_cast<_ZBSDK_QBAR_GET_TYPE>(1), 9), 0);
    EXPECT_EQ(diag.ZBSDKQBarQueryPresence(9), 0);

    for (unsigned int flags : {0x21u, 0x4u}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(diag.ZBSDKSetTraceFlags(flags), 0);
        EXPECT_EQ(diag.ZBSDKGetTraceFlags(), flags);
    }
}
