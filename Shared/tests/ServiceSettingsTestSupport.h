#pragma once
// Fixtures of the service settings tests: a widget application on Qt's "minimal" platform for
// the screen metrics, a fresh settings root per test, an in-memory alternative storage for the
// door (which can also fail writes), a service log file in the sandbox, and store readers.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <tuple>

#include "CBoardSettingsStorage.h"
#include "CSavedSetting.h"
#include "CServiceSettings.h"
#include "RegistryRoots.h"
#include "ServiceLog.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace svctest {

constexpr const wchar_t* kServiceKey = L"Software\\ZENTA Technologies\\ZENTA Board Drivers";

using zbtest::ReadFile;

inline std::string Narrow(const CAtlString& text)
{
    return std::string(CAtlStringToAscii(text));
}

// The key path of board n's section, or of one of its subsections.
inline CAtlString BoardKey(int board, const wchar_t* subsection = nullptr)
{
    CAtlString key;
    key.Format(L"%s/Board%d", kServiceKey, board);
    if (subsection)
        key += CAtlString(L"/") + subsection;
    return key;
}

// A value of the machine scope; status 2 when absent.
inline int StoredInt(const CAtlString& key, const wchar_t* name, unsigned long* status = nullptr)
{
    unsigned long found = 0;
    const int value = GetPreferenceInt(0, key, name, -12345, found, L"");
    if (status)
        *status = found;
    return value;
}

inline bool IsStored(const CAtlString& key, const wchar_t* name)
{
    unsigned long status = 0;
    StoredInt(key, name, &status);
    return status == 0;
}

inline CAtlString StoredString(const CAtlString& key, const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceString(0, key, name, L"<absent>", status, L"");
}

// An alternative storage holding everything in memory; writes fail with failStatus when it is not 0.
class MemoryBoardStorage : public IBoardSettingsStorage {
public:
    unsigned long failStatus = 0;

    unsigned long WritePreferenceInt(HKEY root, CAtlString key, CAtlString name, int value) override
    {
        return Put(root, key, name, std::to_wstring(value));
    }
    int GetPreferenceInt(HKEY root, CAtlString key, CAtlString name, int fallback, unsigned long* status) override
    {
        std::wstring text;
        *status = Get(root, key, name, text);
        return *status == 0 ? std::stoi(text) : fallback;
    }
    unsigned long WritePreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString value) override
    {
        return Put(root, key, name, value.GetString());
    }
    CAtlString GetPreferenceString(HKEY root, CAtlString key, CAtlString name, CAtlString fallback,
                                   unsigned long* status) override
    {
        std::wstring text;
        *status = Get(root, key, name, text);
        return *status == 0 ? CAtlString(text.c_str()) : fallback;
    }
    unsigned long DeletePreference(HKEY root, CAtlString key, CAtlString name) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.erase(Key(root, key, name));
        return 0;
    }
    unsigned long RecursivePreferenceDelete(HKEY root, CAtlString key) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::wstring prefix = Path(root, key);
        for (auto it = m_values.begin(); it != m_values.end();) {
            const std::wstring& path = std::get<0>(it->first);
            if (path == prefix || path.rfind(prefix + L"/", 0) == 0)
                it = m_values.erase(it);
            else
                ++it;
        }
        return 0;
    }

    bool Has(const CAtlString& key, const wchar_t* name)
    {
        std::wstring text;
        return Get(HKEY_LOCAL_MACHINE, key, name, text) == 0;
    }
    int Int(const CAtlString& key, const wchar_t* name)
    {
        std::wstring text;
        return Get(HKEY_LOCAL_MACHINE, key, name, text) == 0 ? std::stoi(text) : -12345;
    }

private:
    typedef std::tuple<std::wstring, std::wstring> Entry;

    static std::wstring Path(HKEY root, const CAtlString& key)
    {
        QString path = ConvertSeparators(QString(key));
        return std::to_wstring(ScopeFromRoot(root)) + L":" + path.toStdWString();
    }
    static Entry Key(HKEY root, const CAtlString& key, const CAtlString& name)
    {
        return Entry(Path(root, key), name.GetString());
    }
    unsigned long Put(HKEY root, const CAtlString& key, const CAtlString& name, const std::wstring& text)
    {
        if (failStatus != 0)
            return failStatus;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[Key(root, key, name)] = text;
        return 0;
    }
    unsigned long Get(HKEY root, const CAtlString& key, const CAtlString& name, std::wstring& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_values.find(Key(root, key, name));
        if (found == m_values.end())
            return 2;
        text = found->second;
        return 0;
    }

    std::mutex m_mutex;
    std::map<Entry, std::wstring> m_values;
};

// A widget application (for the screen metrics), a fresh settings root, forced writing off and the
// log detached, for each test.
class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("QT_QPA_PLATFORM", "minimal", 1);
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        m_root = zbtest::SandboxPath("service-settings-" + std::to_string(++counter));
        std::filesystem::create_directories(m_root);
        setenv(kSettingsRootEnvironment, m_root.c_str(), 1);
        CSavedSetting::SetForceWriteAllSettings(false);
    }

    void TearDown() override
    {
        CBoardSettingsStorage::SetStorage(nullptr);
        CSavedSetting::SetForceWriteAllSettings(false);
        CloseServiceLogFile(false);
        DeconstructServiceLog();
        AttachServiceLogSettings(nullptr);
        m_application.reset();
    }

    // Opens the service log in the sandbox with the database's trace flags; returns its path.
    std::string OpenLog(CServiceSettings& settings, const std::string& name = "ZENTABoardService.log")
    {
        const std::string path = m_root + "/" + name;
        ConstructServiceLog();
        AttachServiceLogSettings(&settings);
        EXPECT_TRUE(OpenServiceLogFile(CAtlString(path.c_str())));
        return path;
    }

    // Everything logged so far, as written to the file.
    std::string LogText(const std::string& path)
    {
        FlushQueuedMsgsToLogFile();
        return ReadFile(path);
    }

    std::string m_root;

private:
    int m_argc = 1;
    char m_name[16] = "zbshared_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

}  // namespace svctest
