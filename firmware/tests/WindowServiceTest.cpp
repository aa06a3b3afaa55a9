// The updater window's start against the real service with board 1 (a model-143 board) open: the
// connected models, the device path of a board number, and the checks that need an open board.

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

#include "BoardOneServiceTest.h"
#include "CDeviceFlashWizardQt.h"
#include "CFinalPage.h"
#include "CIntroPage.h"
#include "ControllerProfiles.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "TestSandbox.h"

namespace flash_window_service_test {

constexpr int kNamespaceMs = 120000;

class WindowServiceTest : public zbtest::BoardOneServiceTest {};

TEST_F(WindowServiceTest, OpenBoardsGiveTheModelsAndABoardNumberItsDevicePath)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
    const std::string program = zbtest::SandboxPath("program");
    const std::string image = program + "/60-1.0.0.1-APP.hex";
    zbtest::WriteText(image, ":00000001FF\n");
    CDeviceFlashWizardQt::m_sProgramFolder = QString::fromStdString(program);
    QtTestApplication application("offscreen", "KavioFlashWizard");

    {
        // As the board service starts it: interactive, restricted to the board's connection.
        CDeviceFlashWizardQt window("1", nullptr, nullptr, false, false);
        EXPECT_FALSE(window.m_bAutoMode);
        EXPECT_EQ(window.getConnectedBoardModelList(), QList<unsigned char>{143});
        EXPECT_FALSE(window.m_sDevicePath.isEmpty());
        auto* intro = dynamic_cast<CIntroPage*>(window.currentPage());
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->isQC9Connected());
    }
    {
        CDeviceFlashWizardQt window(nullptr, nullptr, nullptr, false, false);
        EXPECT_TRUE(window.m_sDevicePath.isEmpty()) << "every connection is considered";
    }
    const struct {
        const char* device;
        const char* second;
        std::string heading;
    } cases[] = {
        {"1", image.c_str(), "Error: Two file paths are identical - " + image},
        {"2", nullptr, "Board (2) is not accessible since the board status is not in OPEN state. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        CDeviceFlashWizardQt window(c.device, image.c_str(), c.second, false, false);
        auto* final = dynamic_cast<CFinalPage*>(window.currentPage());
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->m_pHeadingLabel->text().toStdString(), c.heading);
    }
    CDeviceFlashWizardQt::m_sProgramFolder.clear();
}

}  // namespace flash_window_service_test
