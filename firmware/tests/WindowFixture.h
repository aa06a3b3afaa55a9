#pragma once
// The updater window in a test process: a widget application on the offscreen platform (it draws text), the drivers
// folder and the program's own folder inside the case's own sandbox folder (so no service program
// is installed and nothing of the build is searched), and image files written by name.

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <string>

#include "CAtlString.h"
#include "CDeviceFlashWizardQt.h"
#include "CFinalPage.h"
#include "CFirmwareObject.h"
#include "CZBSDK2.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace flash_window_test {

class FlashWindowTest : public ::testing::Test {
protected:
    // One shared client core for the suite: each window's facades join it instead of looking for
    // a service of their own.
    static void SetUpTestSuite() { s_sdk = std::make_unique<CZBSDK2>(); }
    static void TearDownTestSuite() { s_sdk.reset(); }

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = zbtest::SandboxPath(std::string("window.") + info->test_suite_name() + "." + info->name());
        WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                              L"Drivers Directory", CAtlString(Drivers().c_str()), CAtlString());
        zbtest::WriteText(Program() + "/.keep", "");
        CDeviceFlashWizardQt::m_sProgramFolder = QString::fromStdString(Program());
        m_application = std::make_unique<QtTestApplication>("offscreen", "KavioFlashWizard");
    }
    void TearDown() override
    {
        m_window.reset();
        CDeviceFlashWizardQt::m_sProgramFolder.clear();
        m_application.reset();
    }

    std::string Drivers() const { return m_root + "/drivers"; }
    std::string Program() const { return m_root + "/program"; }
    // An image file (only its name is read at start); its path.
    std::string Image(const std::string& relative) const
    {
        const std::string path = m_root + "/" + relative;
        zbtest::WriteText(path, ":00000001FF\n");
        return path;
    }
    CDeviceFlashWizardQt& Open(const char* device = nullptr, const char* main = nullptr,
                               const char* second = nullptr, bool quiet = false)
    {
        m_window = std::make_unique<CDeviceFlashWizardQt>(device, main, second, false, quiet);
        return *m_window;
    }
    // The final page on show, or null.
    CFinalPage* Final() const { return dynamic_cast<CFinalPage*>(m_window->currentPage()); }
    // The paths of the listed firmware files, below the case's folder, in list order.
    std::vector<std::string> FirmwarePaths() const
    {
        std::vector<std::string> paths;
        for (const CFirmwareObject* firmware : m_window->m_firmwareList)
            paths.push_back(firmware->m_file.fileName().toStdString().substr(m_root.size() + 1));
        return paths;
    }

    static inline std::unique_ptr<CZBSDK2> s_sdk;
    std::string m_root;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CDeviceFlashWizardQt> m_window;
};

}  // namespace flash_window_test
