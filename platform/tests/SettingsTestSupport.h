#pragma once
// Fixtures of the settings-store tests: a fresh settings root per test and plain file helpers that do
// not go through Qt.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SettingsStore.h"
#include "TestSandbox.h"

namespace settingstest {

// Plain file helpers shared by every test.
using zbtest::Exists;
using zbtest::ReadText;
using zbtest::WriteText;

// Points the store at a new, empty root for one test and restores the previous root and Qt names after.
class SettingsRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* previous = std::getenv(kSettingsRootEnvironment);
        m_previousRoot = previous ? previous : "";
        m_root = zbtest::SandboxPath("settings-test-" + std::to_string(++counter));
        std::filesystem::create_directories(m_root);
        setenv(kSettingsRootEnvironment, m_root.c_str(), 1);
        m_organisation = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
    }

    void TearDown() override
    {
        setenv(kSettingsRootEnvironment, m_previousRoot.c_str(), 1);
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
    }

    // A file under the user ("config") or machine ("xdg") folder of the root.
    std::string UserFile(const std::string& relative) const { return m_root + "/config/" + relative; }
    std::string MachineFile(const std::string& relative) const { return m_root + "/xdg/" + relative; }

    std::string m_root;

private:
    std::string m_previousRoot;
    QString m_organisation;
    QString m_application;
};

const SettingsNames kDrivers{QStringLiteral("ZENTA Technologies"), QStringLiteral("ZENTA Board Drivers")};
constexpr const char* kDriversFile = "ZENTA Technologies/ZENTA Board Drivers.conf";
constexpr int kUser = 1;
constexpr int kMachine = 0;

}  // namespace settingstest
