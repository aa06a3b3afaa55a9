// The updater window's start-up: the firmware it gathers in an interactive run, the checks of an
// automatic run and the final page each failure puts up, the model names and the firmware that
// fits a device type.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include <algorithm>

#include "CDeviceFlashEngine.h"
#include "CFindDevice.h"
#include "CIntroPage.h"
#include "NetNamespace.h"
#include "QtMessageCheck.h"
#include "WindowFixture.h"

namespace flash_window_test {

// The window asks the board service for a board's status: no service of the machine may answer.
RUN_CASES_INSIDE_NET_NAMESPACE(WindowStartTest);

using WindowStartTest = FlashWindowTest;

TEST_F(WindowStartTest, InteractiveRunGathersTheFourFoldersAndKeepsTheFirstOfEachImage)
{
    Image("program/60-1.0.0.1-APP.hex");
    Image("program/readme.txt");  // not an image name: dropped
    Image("program/Firmware/37-2.0.0.0-APP.hex");
    Image("program/Firmware/SP2/63-3.0.0.0-BOOT.hex");
    Image("drivers/Firmware/SP2/60-1.0.0.1-APP.bin");  // the same image as the program folder's
    Image("drivers/Firmware/SP2/64-4.0.0.0-APP.bin");
    Image("drivers/Firmware/SP2/65-4.0.0.0-APP.hex");  // not "*.bin" in the drivers folder

    CDeviceFlashWizardQt& window = Open();
    EXPECT_FALSE(window.m_bAutoMode);
    std::vector<std::string> paths = FirmwarePaths();
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "program/60-1.0.0.1-APP.hex") << "the program folder comes first";
    EXPECT_EQ(paths[1], "program/Firmware/37-2.0.0.0-APP.hex");
    EXPECT_EQ(paths[2], "program/Firmware/SP2/63-3.0.0.0-BOOT.hex");
    EXPECT_EQ(paths[3], "drivers/Firmware/SP2/64-4.0.0.0-APP.bin");
    ASSERT_NE(dynamic_cast<CIntroPage*>(window.currentPage()), nullptr);
    EXPECT_NE(window.m_pFlashEngine, nullptr);
    EXPECT_TRUE(window.m_pFlashEngine->isRunning());
    EXPECT_EQ(window.m_nResultCode, -1);
}

TEST_F(WindowStartTest, NoFirmwareAnywhereGivesTheFinalPageWithoutEngine)
{
    // An image in the folder the test runs in is never read.
    const QString working = QDir::currentPath();
    Image("work/Firmware/SP2/60-1.0.0.1-APP.bin");
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_root + "/work")));
    CDeviceFlashWizardQt& window = Open();
    QDir::setCurrent(working);

    EXPECT_TRUE(window.m_firmwareList.isEmpty());
    EXPECT_EQ(window.m_pFlashEngine, nullptr);
    CFinalPage* final = Final();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->m_pHeadingLabel->text(), "No firmware to upgrade.");
    EXPECT_EQ(final->m_pOrientLabel->text(), "");
    EXPECT_FALSE(window.m_pBackButton->isHidden()) << "interactive: the buttons stay";
    EXPECT_EQ(window.m_nResultCode, -1);
}

TEST_F(WindowStartTest, AutomaticRunChecksTheCommandLineAndShowsOnlyTheFinalPage)
{
    const std::string image = Image("files/60-1.0.0.1-APP.hex");
    const std::string camera = Image("files/37-2.0.0.0-APP.hex");
    const std::string badName = Image("files/firmware.hex");
    const std::string missing = m_root + "/files/60-9.0.0.0-APP.hex";
    const std::string guid = "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}";
    const struct {
        std::string device, main, second, heading;
    } cases[] = {
        {"0", image, "", "0 is an invalid Board Number."},
        {"-3", image, "", "-3 is an invalid Board Number."},
        {"1", image, "", "Board (1) is not accessible since the board status is not in OPEN state. "},
        {"xyz", image, "", "xyz is an invalid GUID."},
        {"00000000-0000-0000-0000-000000000000", image, "", "00000000-0000-0000-0000-000000000000 is an invalid GUID."},
        {"6ba7b810-9dad-01d1-80b4-00c04fd430c8", image, "", "6ba7b810-9dad-01d1-80b4-00c04fd430c8 is an invalid GUID."},
        {"6ba7b810-9dad-11d1-00b4-00c04fd430c8", image, "", "6ba7b810-9dad-11d1-00b4-00c04fd430c8 is an invalid GUID."},
        {guid, missing, "", "File " + missing + " does not exist. Please check your path and filename."},
        {guid, badName, "", "Failed to parse the binary file: " + badName},
        {guid, image, missing, "File " + missing + " does not exist. Please check your path and filename."},
        {guid, image, image, "Error: Two file paths are identical - " + image},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + " " + c.main + " " + c.second);
        CDeviceFlashWizardQt& window =
            Open(c.device.c_str(), c.main.c_str(), c.second.empty() ? nullptr : c.second.c_str());
        EXPECT_TRUE(window.m_bAutoMode);
        CFinalPage* final = Final();
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->m_pHeadingLabel->text().toStdString(), c.heading);
        EXPECT_TRUE(window.m_pBackButton->isHidden());
        EXPECT_TRUE(window.m_pCancelButton->isHidden());
        EXPECT_EQ(window.m_pFlashEngine, nullptr);
        EXPECT_EQ(window.m_nResultCode, -1);
    }

    // A good line: both files listed, the device search first, the GUID as the device path.
    CDeviceFlashWizardQt& window = Open(guid.c_str(), image.c_str(), camera.c_str());
    EXPECT_EQ(window.m_sDevicePath.toStdString(), guid);
    EXPECT_EQ(FirmwarePaths(), (std::vector<std::string>{"files/60-1.0.0.1-APP.hex", "files/37-2.0.0.0-APP.hex"}));
    EXPECT_NE(dynamic_cast<CFindDevice*>(window.currentPage()), nullptr);
    EXPECT_TRUE(window.m_pBackButton->isHidden()) << "the automatic search shows neither Back nor Next";
}

TEST_F(WindowStartTest, AServiceProgramThatCannotRunIsNamedAndNothingIsUpgraded)
{
    // Installed, but not executable: the launcher cannot start it.
    const std::string service = Drivers() + "/bin/ZENTABoardService";
    zbtest::WriteText(service, "");
    const std::string image = Image("program/60-1.0.0.1-APP.hex");
    const struct {
        const char* device;
        const char* main;
        bool buttonsHidden;
    } cases[] = {{nullptr, nullptr, false}, {"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}", image.c_str(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonsHidden ? "automatic" : "interactive");
        zbtest::ExpectQtWarnings warnings({"Cannot start the board service program " + service + " with -stop",
                                           "Cannot start the board service program " + service + " with -start"});
        CDeviceFlashWizardQt& window = Open(c.device, c.main);
        CFinalPage* final = Final();
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->m_pHeadingLabel->text(), "Unable to stop the ZENTA Board software service. Stop the "
                                                  "service manually and restart the upgrade wizard.");
        EXPECT_EQ(window.m_pBackButton->isHidden(), c.buttonsHidden);
        EXPECT_EQ(window.m_pCancelButton->isHidden(), c.buttonsHidden);
        EXPECT_EQ(window.m_pFlashEngine, nullptr);
        EXPECT_EQ(warnings.Seen(), 1u);
        m_window.reset();
        EXPECT_EQ(warnings.Seen(), 2u) << "the start is tried at the end as well";
    }
}

TEST_F(WindowStartTest, QuietHoldsOnlyInAutomaticMode)
{
    const std::string image = Image("files/60-1.0.0.1-APP.hex");
    EXPECT_FALSE(Open(nullptr, nullptr, nullptr, true).m_bQuiet);
    EXPECT_FALSE(Open("2", nullptr, nullptr, true).m_bQuiet);
    EXPECT_TRUE(Open("xyz", image.c_str(), nullptr, true).m_bQuiet);
}

TEST_F(WindowStartTest, ModelNamesAndFittingFirmware)
{
    Image("program/60-1.0.0.1-APP.hex");
    Image("program/42-1.0.0.1-APP.hex");
    Image("program/37-1.0.0.1-APP.hex");
    Image("program/63-1.0.0.1-APP.hex");
    CDeviceFlashWizardQt& window = Open();
    const QMap<unsigned char, QString> names = window.getDeviceModelMap();
    EXPECT_EQ(names.size(), 33);
    const std::pair<unsigned char, const char*> samples[] = {
        {0x01, "ZB350 (QC9)"}, {0x07, "ZENTA Wall"}, {0x0C, "ZENTA Conduvex USB Adapter - Alpha"},
        {0x3B, "ZBID 4250i Camera"}, {0x5C, "IFP Tunewell"}, {0x72, ""}, {0x74, ""},
        {0x5D, "Beamora 70xe Extended Tunewell"}};
    for (const auto& sample : samples) {
        EXPECT_TRUE(names.contains(sample.first)) << int(sample.first);
        EXPECT_EQ(names.value(sample.first), sample.second) << int(sample.first);
    }
    EXPECT_FALSE(names.contains(0x04));

    auto types = [&](unsigned char deviceType) {
        std::vector<int> found;
        for (const CFirmwareObject* firmware : window.determineSupportedFirmware(deviceType))
            found.push_back(firmware->m_usDeviceType);
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(types(0x37), std::vector<int>{0x37});
    EXPECT_EQ(types(0x63), std::vector<int>{0x63});
    EXPECT_EQ(types(0x60), std::vector<int>{0x60});
    EXPECT_EQ(types(0x42), std::vector<int>{0x42});
    EXPECT_TRUE(types(0x01).empty());
}

TEST_F(WindowStartTest, AnEqualImageIsRejectedAndTheCallerKeepsIt)
{
    CDeviceFlashWizardQt& window = Open();
    auto* first = new CFirmwareObject;
    auto* same = new CFirmwareObject;
    auto* other = new CFirmwareObject;
    ASSERT_TRUE(first->parse("/a/60-1.0.0.1-APP.hex"));
    ASSERT_TRUE(same->parse("/b/60-1.0.0.1-APP.bin"));
    ASSERT_TRUE(other->parse("/a/60-1.0.0.1-BOOT.hex"));
    EXPECT_TRUE(window.addFirmwareObject(first));
    EXPECT_FALSE(window.addFirmwareObject(same));
    EXPECT_TRUE(window.addFirmwareObject(other));
    delete same;
    EXPECT_EQ(window.m_firmwareList, (QList<CFirmwareObject*>{first, other}));
}

}  // namespace flash_window_test
