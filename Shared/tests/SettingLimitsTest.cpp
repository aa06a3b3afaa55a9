// Stored counts that size arrays or loops of the service: a value outside its limits is read as
// its default and logged, and a count handed in is held to the limits.
#include <gtest/gtest.h>

#include "SettingLimits.h"
#include "ServiceWideTestSupport.h"

namespace {

using svctest::BoardKey;

class SettingLimitsTest : public svcwide::OneBoardTest {};

TEST_F(SettingLimitsTest, StoredCountsOutsideTheirLimitsReadAsTheirDefaultsWithOneLogLine)
{
    const std::string log = OpenLog(settings);
    struct Case {
        const wchar_t* subsection;
        const wchar_t* name;
        int stored;
        int (CServiceSettings::*get)(int);
        int expected;
        const char* logged;  // the name in the log line; null: in range
    } const cases[] = {
        {nullptr, L"TiledModeDisplaysCount", 1000000000, &CServiceSettings::GetBoardTiledModeDisplaysCount, 0,
         "TiledModeDisplaysCount"},
        {L"PenTrayStrip", L"ButtonCount", -1, &CServiceSettings::GetBoardPenTrayStripButtonCount, 0,
         "PenTrayStrip/ButtonCount"},
        {L"DisplayStrip", L"ButtonCount", kMaxStripButtons + 1, &CServiceSettings::GetBoardDisplayStripButtonCount,
         0, "DisplayStrip/ButtonCount"},
        {L"CustomStrip", L"ButtonCount", kMaxStripButtons, &CServiceSettings::GetBoardCustomStripButtonCount,
         kMaxStripButtons, nullptr},
    };
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1), L"IsTiledModeOn", 1);
    for (const Case& c : cases)
        storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(1, c.subsection), c.name, c.stored);
    // A second board with the same bad count: still one line.
    svcwide::AddStoredBoard(settings, storage, 2);
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(2), L"IsTiledModeOn", 1);
    storage.WritePreferenceInt(HKEY_LOCAL_MACHINE, BoardKey(2), L"TiledModeDisplaysCount", -5);

    settings.LoadBoardList();
    ASSERT_EQ(settings.GetBoardCount(), 2);
    const std::string text = LogText(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString());
        EXPECT_EQ((settings.*c.get)(1), c.expected);
        if (c.logged)
            EXPECT_NE(text.find("The stored value " + std::to_string(c.stored) + " of \"" + c.logged +
                                "\" is outside"),
                      std::string::npos)
                << text;
    }
    EXPECT_EQ(settings.GetBoardTiledModeDisplaysCount(2), 0);
    EXPECT_EQ(text.find("The stored value -5"), std::string::npos) << "one line per name";
}

TEST_F(SettingLimitsTest, ATiledCountHandedInIsHeldToTheLimits)
{
    settings.SetBoardIsTiledModeOn(1, true);
    struct Case {
        int count;
        int held;
    } const cases[] = {{1000000000, kMaxTiledDisplays}, {-3, 0}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        settings.NewTiledModeRecord(1, c.count);
        EXPECT_EQ(settings.GetBoardTiledModeDisplaysCount(1), c.held);
        // Every display up to the count exists, none beyond it.
        if (c.held > 0) {
            settings.SetBoardDisplayName(1, L"last", c.held - 1);
            EXPECT_EQ(settings.GetBoardDisplayName(1, c.held - 1), L"last");
        }
        settings.SetBoardDisplayName(1, L"beyond", c.held);
        EXPECT_NE(settings.GetBoardDisplayName(1, c.held), L"beyond");
    }
}

}  // namespace
