#include <gtest/gtest.h>

#include <memory>

#include "CToolManager.h"
#include "CToolManagerHelper.h"
#include "BoardOneServiceTest.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "Eventually.h"
#include "IBoardModelQuery.h"
#include "NetNamespace.h"
#include "ToolChangeFixtures.h"

namespace board_family_service_tests {

using namespace tool_change_fixtures;

constexpr int kServiceWaitMs = 30000;
constexpr int kNamespaceTimeMs = 90000;

// The real service with Board1 on a simulated controller, and this process its client through
// the shared client core, as the marker's dialog is.
class BoardFamilyFromTheService : public zbtest::BoardOneServiceTest {
protected:
    void StartWith(const zbtest::Protocol2Profile& profile)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(profile));
        m_core = std::make_unique<CZBSDK2>(false);
    }

    // Waits until the client's board list holds Board1 with a model number other than 0; that
    // number, which the tool manager's source of board models must give too.
    unsigned char WaitForBoard()
    {
        CZBSDK2BoardSettings settings(m_core.get());
        EXPECT_TRUE(zbtest::Eventually(
            [&] { return m_core->ZBSDKGetBoardCount() >= 1 && settings.ZBSDKGetBoardModelNumber(1) != 0; },
            kServiceWaitMs))
            << Log();
        const unsigned char model = settings.ZBSDKGetBoardModelNumber(1);
        EXPECT_EQ(int(model), int(CurrentBoardModelQuery().GetBoardModelNumber(1)));
        return model;
    }

    void TearDown() override
    {
        m_core.reset();
        StopBoardOne();
    }

    std::unique_ptr<CZBSDK2> m_core;
};

TEST_F(BoardFamilyFromTheService, BoardModelsComeFromTheServicesBoardList)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile()));
    // The standard controller is a model 143 board: of none of the families.
    ASSERT_EQ(143, WaitForBoard());

    EXPECT_FALSE(CToolManagerHelper::IsToolChangeFromBellagon(1));
    EXPECT_FALSE(CToolManagerHelper::IsToolChangeFromPellion(1));
    EXPECT_FALSE(CToolManagerHelper::IsToolChangeFromZBID(1));

    // Touch recognition: a software pen waits for the pointer's next contact.
    CToolManager manager;
    manager.SetToolXML(1, ToolChange("highlighter", SoftwareMeta(0x0101)), 0x0101, false);
    manager.SetToolXML(1, ToolChange("pen_red", ContactMeta(0x0101)), 0x0101, false);
    EXPECT_EQ(3, manager.GetCurrentTool(0x0101));
    EXPECT_FALSE(manager.ShouldSetCurrentTool());
}

}  // namespace board_family_service_tests
