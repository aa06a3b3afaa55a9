// Programs addressed by window class: only the table's names have a program behind them.

#include <gtest/gtest.h>

#include "IpcPortTable.h"
#include "KnownWindowClass.h"
#include "ProgramListener.h"

namespace window_class_table_test {

using program_listener::Message;
using program_listener::ProgramListener;

TEST(WindowClassTable, NamesOfTheTableHaveTheirPlaceAndOthersNone)
{
    const struct {
        const wchar_t* name;
        uintptr_t handle;
    } cases[] = {
        {L"QWidget", 1},
        {L"OrientUniqueClass", 8},
        {L"MobileDeviceManagerClass", 32},
        {L"DIDAV50", 34},
        {L"ZENTAWelcomeCenterUniqueClass", 35},
        {L"ConfluoCommunicationWindow", 0},
        {L"orientuniqueclass", 0},
        {L"OrientUniqueClass ", 0},
        {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reinterpret_cast<HWND>(c.handle), KnownWindowClass(c.name)) << CAtlStringA(CAtlString(c.name));
}

TEST(WindowClassTable, AMessageReachesOnlyTheProgramOfAKnownClass)
{
    zbtest::ClearPortTable();
    ProgramListener generic(1);
    ProgramListener orient(8);
    EXPECT_FALSE(PostToKnownWindowClass(L"ConfluoCommunicationWindow", 0xC123));
    EXPECT_FALSE(PostToKnownWindowClass(L"TarnwellClass", 0xC124)) << "nobody listens there";
    EXPECT_TRUE(PostToKnownWindowClass(L"OrientUniqueClass", 0xC125));
    ASSERT_TRUE(orient.WaitFor(1));
    EXPECT_EQ(orient.Messages(), (std::vector<Message>{{0xC125, {0, 0}}}));
    // Nothing went to the generic class for the unknown name, posted before the orientation message.
    EXPECT_TRUE(generic.Messages().empty());
}

}  // namespace window_class_table_test
