#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>

#include "WindowMessages.h"

namespace {

uintptr_t Id(HWND window)
{
    return reinterpret_cast<uintptr_t>(window);
}

std::string HandshakeText(uintptr_t handle)
{
    unsigned char handshake[kHandshakeSize];
    ConvertHWNDToHandshake(reinterpret_cast<HWND>(handle), handshake);
    return std::string(reinterpret_cast<const char*>(handshake), kHandshakeSize);
}

// Expected numbers worked out by hand from the rule, not by the code under test.
TEST(RegisteredMessage, NumbersOfTheLauncherMessagesAndExamples)
{
    const struct {
        const wchar_t* name;
        UINT number;
    } cases[] = {
        {L"UM_BOARE_MARKER_PASTE", 0xC61F},
        {L"MARKER_HAVE_SAVED_ANNOTATIONS", 0xC413},
        {L"MARKER_HAVE_CLEARED_ANNOTATIONS", 0xD4CC},
        {L"MARKER_CLEAR_RESTORE", 0xC00F},
        {L"MARKER_SET_CURRENT_TOOL", 0xD70D},
        {L"MARKER_SET_CURRENT_PEN_COLOR", 0xFE8E},
        {L"MARKER_SET_CURRENT_PEN_THICKNESS", 0xE27B},
        {L"MARKER_SET_USE_BOARD_SDK", 0xDC24},
        {L"OLTRANE_ChangeSettingsMsg", 0xFF22},
        {L"TARNWELL_ChangeSettingsMsg", 0xC8E2},
        {L"FT_CLOSE_COLLAPSED", 0xF26B},
        {L"A", 0xC041},
        {L"AB", 0xC0C5},                 // 65 + 2 x 66
        {L"", 0xC000},                   // no characters
        {L"\x3FFF", 0xC000},             // a sum of exactly 16383 wraps to the base
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.number, RegisterIPCMessage(c.name)) << std::wstring(c.name).size();
        EXPECT_EQ(c.number, RegisterWindowMessage(c.name));
    }
    EXPECT_EQ(0u, RegisterIPCMessage(nullptr));
    EXPECT_EQ(0u, RegisterWindowMessage(nullptr));
}

TEST(RegisteredMessage, SumWrapsAt32Bits)
{
    // 3000 characters U+10FFFF: the weighted sum passes 2^32 and must wrap before the modulo.
    EXPECT_EQ(0xCDECu, RegisterIPCMessage(std::wstring(3000, wchar_t(0x10FFFF)).c_str()));
}

TEST(WindowClass, IdsOfTheTableAndOfUnknownNames)
{
    const struct {
        const wchar_t* name;
        uintptr_t id;
    } cases[] = {
        {L"QWidget", 1},
        {L"QuillonUniqueClass", 2},
        {L"ZENTAScreenKeyboard", 7},
        {L"ZENTA_FTOOL_6", 17},
        {L"MarkerUniqueClass", 18},
        {L"ZENTABoardToolsUniqueClass", 20},
        {L"ZENTA Video Player", 27},
        {L"TarnwellClass", 33},
        {L"DIDAV50", 34},
        {L"ZENTAWelcomeCenterUniqueClass", 35},
        {L"didav50", 1},          // case matters
        {L"DIDAV50 ", 1},         // the whole name
        {L"", 1},
        {L"LinkmedicUniqueClass", 1},
        {nullptr, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, Id(FindWindowClassID(c.name))) << (c.name ? std::wstring(c.name).size() : 0);
}

TEST(WindowClass, EveryEntryButTheSecondQWidgetIsItsOwnId)
{
    for (int id = 1; id <= kWindowClassCount; ++id) {
        const uintptr_t expected = id == 26 ? 1 : static_cast<uintptr_t>(id);
        EXPECT_EQ(expected, Id(FindWindowClassID(g_classNameArrayIPC[id - 1]))) << id;
    }
}

TEST(WindowClass, WithoutARunningProgramNothingIsFound)
{
    EXPECT_EQ(nullptr, FindWindow(L"DIDAV50"));
    EXPECT_EQ(nullptr, FindWindow(L"MarkerUniqueClass", L"Marker"));
    EXPECT_EQ(nullptr, FindWindow(L"unknown"));
}

TEST(Handshake, PrintableNamesEndedByZeroAndDistinct)
{
    std::set<std::string> seen;
    const uintptr_t handles[] = {0, 1, 2, 31, 32, 34, 35, 1024, UINTPTR_MAX, UINTPTR_MAX - 1,
                                 uintptr_t(1) << 63};
    for (uintptr_t handle : handles) {
        const std::string text = HandshakeText(handle);
        EXPECT_EQ('\0', text[kHandshakeNameLength]) << handle;
        for (int i = 0; i < kHandshakeNameLength; ++i)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(text[i]))) << handle << " byte " << i;
        EXPECT_TRUE(seen.insert(text).second) << "handle " << handle << " repeats " << text;
    }
    // One fixed rendering in every program.
    EXPECT_EQ(std::string("HW0000000000012", 15) + '\0', HandshakeText(34));
    EXPECT_EQ(HandshakeText(34), HandshakeText(34));
    const std::array<unsigned char, kHandshakeSize> value = HandshakeOfWindow(reinterpret_cast<HWND>(34));
    EXPECT_EQ(HandshakeText(34), std::string(value.begin(), value.end()));
}

TEST(InertWindowCalls, AnswerZeroAndLeaveTheResultAlone)
{
    for (uintptr_t handle : {uintptr_t(0), uintptr_t(1), uintptr_t(34), uintptr_t(99)}) {
        HWND window = reinterpret_cast<HWND>(handle);
        EXPECT_EQ(0, SendMessage(window, WM_CLOSE, 1, 2));
        unsigned long result = 77;
        EXPECT_EQ(0, SendMessageTimeout(window, 0xC000, 1, 2, 0, 100, &result));
        EXPECT_EQ(77u, result);
    }
}

}  // namespace
