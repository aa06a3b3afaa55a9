// The settings door: calls go to an installed storage unless it declines, and to the settings store
// otherwise.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "ServiceSettingsTestSupport.h"

namespace {

// A storage that answers reads with 42 / "stored" and writes with 0 while handling, -1 otherwise.
class SwitchableStorage : public IBoardSettingsStorage {
public:
    bool handle = true;
    int calls = 0;
    HKEY lastRoot = nullptr;

    unsigned long WritePreferenceInt(HKEY root, CAtlString, CAtlString, int) override { return Answer(root); }
    int GetPreferenceInt(HKEY root, CAtlString, CAtlString, int, unsigned long* status) override
    {
        *status = Answer(root);
        return 42;
    }
    unsigned long WritePreferenceString(HKEY root, CAtlString, CAtlString, CAtlString) override { return Answer(root); }
    CAtlString GetPreferenceString(HKEY root, CAtlString, CAtlString, CAtlString, unsigned long* status) override
    {
        *status = Answer(root);
        return L"stored";
    }
    unsigned long DeletePreference(HKEY root, CAtlString, CAtlString) override { return Answer(root); }
    unsigned long RecursivePreferenceDelete(HKEY root, CAtlString) override { return Answer(root); }

private:
    unsigned long Answer(HKEY root)
    {
        ++calls;
        lastRoot = root;
        return handle ? 0 : kStorageNotHandled;
    }
};

class SettingsDoorTest : public svctest::ServiceSettingsTest {
protected:
    const CAtlString key = L"Software\\ZENTA Technologies\\ZENTA Board Drivers/Board2";
};

TEST_F(SettingsDoorTest, WithoutStorageTheStoreAnswersAndDeletesWholeKeys)
{
    unsigned long status = 0;
    EXPECT_EQ(CBoardSettingsStorage::GetPreferenceInt(0, key, L"StepSize", 9, &status, L"d"), 9);
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(CBoardSettingsStorage::WritePreferenceInt(0, key + L"/PenTrayStrip", L"Left", 3, L"d"), 0u);
    EXPECT_EQ(CBoardSettingsStorage::WritePreferenceString(0, key, L"DevicePath", L"ttyS1", L"d"), 0u);
    EXPECT_EQ(svctest::Narrow(CBoardSettingsStorage::GetPreferenceString(0, key, L"DevicePath", L"", &status, L"d")),
              "ttyS1");
    EXPECT_EQ(CBoardSettingsStorage::RecursivePreferenceDelete(0, key, L"d"), 0u);
    EXPECT_FALSE(svctest::IsStored(key + L"/PenTrayStrip", L"Left"));
    EXPECT_FALSE(svctest::IsStored(key, L"DevicePath"));
}

TEST_F(SettingsDoorTest, InstalledStorageAnswersOrDeclines)
{
    SwitchableStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    unsigned long status = 7;
    EXPECT_EQ(CBoardSettingsStorage::GetPreferenceInt(1, key, L"StepSize", 9, &status, L"d"), 42);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(storage.lastRoot, HKEY_CURRENT_USER);
    EXPECT_EQ(CBoardSettingsStorage::WritePreferenceInt(0, key, L"StepSize", 5, L"d"), 0u);
    EXPECT_EQ(storage.lastRoot, HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(svctest::IsStored(key, L"StepSize"));

    storage.handle = false;
    EXPECT_EQ(CBoardSettingsStorage::WritePreferenceInt(0, key, L"StepSize", 5, L"d"), 0u);
    EXPECT_EQ(svctest::StoredInt(key, L"StepSize"), 5);
    EXPECT_EQ(CBoardSettingsStorage::GetPreferenceInt(0, key, L"StepSize", 9, &status, L"d"), 5);

    // Other scopes never reach the storage.
    const int calls = storage.calls;
    storage.handle = true;
    CBoardSettingsStorage::GetPreferenceString(-1, key, L"DevicePath", L"", &status, L"d");
    EXPECT_EQ(storage.calls, calls);
}

}  // namespace

namespace {

TEST_F(SettingsDoorTest, AFailedWriteIsLoggedWithItsRealCause)
{
    CServiceSettings settings;
    const std::string log = OpenLog(settings);
    // Plain files where both scopes' folders should be: no settings file can be made.
    for (const char* folder : {"/xdg", "/config"})
        std::ofstream(m_root + folder) << "not a folder";

    EXPECT_NE(settings.SaveInt(HKEY_LOCAL_MACHINE, L"Machine", L"Probe", 1), 0ul);
    const std::string text = LogText(log);
    EXPECT_NE(text.find("ERROR: Failed to write registry entry (Probe).  Reason: (" + std::string(strerror(ENOTDIR)) +
                        ")."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(strerror(ENOENT)), std::string::npos) << text;
}

}  // namespace
