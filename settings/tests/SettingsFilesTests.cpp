#include "SettingsStore.h"
#include "TestSandbox.h"

#include <gtest/gtest.h>

// The settings program reads the keys that installer, service and launcher share through the
// organisation file, and keeps what it writes in its own application file.
TEST(ProgramSettingsFiles, SharedKeysAreReadAndOwnWritesStayInTheApplicationFile)
{
    const SettingsNames nameless{QString(), QString()};
    const SettingsNames program{QStringLiteral("korvix"), QStringLiteral("ZENTA Board Drivers")};
    const wchar_t key[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
    ASSERT_EQ(kSettingsOk, WritePreferenceString(nameless, 1, key, L"Drivers Directory", L"/opt/zenta"));

    unsigned long status = 9;
    EXPECT_TRUE(GetPreferenceString(program, 1, key, L"Drivers Directory", L"", status) == L"/opt/zenta");
    EXPECT_EQ(kSettingsOk, status);

    const std::string organisationFile = zbtest::ReadFile(zbtest::SandboxPath("settings/config/ZENTA Technologies.conf"));
    ASSERT_NE(std::string::npos, organisationFile.find("Drivers%20Directory=/opt/zenta")) << organisationFile;
    ASSERT_EQ(kSettingsOk, WritePreferenceInt(program, 1, L"Software\\ZENTA Technologies\\ZENTA Board Drivers",
                                              L"LanguageID", 1036));
    EXPECT_EQ(organisationFile, zbtest::ReadFile(zbtest::SandboxPath("settings/config/ZENTA Technologies.conf")));
    const std::string applicationFile =
        zbtest::ReadFile(zbtest::SandboxPath("settings/config/ZENTA Technologies/ZENTA Board Drivers.conf"));
    EXPECT_NE(std::string::npos, applicationFile.find("LanguageID=1036")) << applicationFile;
    EXPECT_EQ(1036, GetPreferenceInt(program, 1, L"Software\\ZENTA Technologies\\ZENTA Board Drivers", L"LanguageID",
                                     0, status));
}
