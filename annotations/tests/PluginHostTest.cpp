// The Flash plug-in host against the test plug-in: where it is looked for, how it is loaded and
// shut down, and the browser functions it is given. The host is process-wide: each case runs alone
// in a process of its own.

#include "CNSPluginHostCtrl.h"
#include "CaseProcesses.h"
#include "FlashPluginLocations.h"
#include "TestFlashPlugin.h"
#include "TestSandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The plug-in host is set up once per process.
RUN_CASES_IN_PROCESSES_OF_THEIR_OWN(PluginHostSearch, PluginHostLoad, PluginHostBrowser);

// An empty folder for the candidates outside the home folder.
void UseEmptyFlashSystemRoot()
{
    const QString root = QString::fromStdString(zbtest::SandboxPath("system-root"));
    QDir().mkpath(root);
    FlashPluginLocations::SetSystemRoot(root);
}

// A new file in place of whatever is at the path: never through a link to the built plug-in.
void WriteFlashFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

}  // namespace

TEST(PluginHostSearch, FirstPresentCandidateInOrderWins)
{
    UseEmptyFlashSystemRoot();
    const QStringList candidates = FlashPluginLocations::Candidates();
    ASSERT_EQ(22, candidates.size());
    EXPECT_EQ(QDir::homePath() + "/.mozilla/plugins/libflashplayer.so", candidates[0]);
    EXPECT_EQ(QDir::homePath() + "/.netscape/plugins/libflashplayer.so", candidates[1]);
    const QString root = QString::fromStdString(zbtest::SandboxPath("system-root"));
    EXPECT_EQ(root + "/usr/lib/browser/plugins/libflashplayer.so", candidates[2]);
    EXPECT_EQ(root + "/usr/lib/mozilla/plugins/libflashplayer.so", candidates[7]);
    EXPECT_EQ(root + "/etc/alternatives/xulrunner-flashplugin", candidates[21]);

    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    struct Row {
        std::vector<int> present;
        int found;  // -1: none
    };
    const Row rows[] = {
        {{0, 1, 7}, 0}, {{1, 7}, 1}, {{7, 3}, 3}, {{21}, 21}, {{5, 19}, 5}, {{}, -1},
    };
    for (const Row& row : rows) {
        for (const QString& candidate : candidates)
            QFile::remove(candidate);
        for (int index : row.present)
            WriteFlashFile(candidates[index], "x");
        const QString found = host->flashPluginDirectoryPath();
        if (row.found < 0) {
            EXPECT_TRUE(found.isNull()) << found.toStdString();
        } else {
            EXPECT_EQ(candidates[row.found], found) << "expected candidate " << row.found;
        }
    }
}

// The second home candidate and a system one are files that cannot be loaded: only the first
// home one gives a loaded plug-in.
TEST(PluginHostLoad, LoadsFirstHomeCandidateAndHandsItTheTables)
{
    UseEmptyFlashSystemRoot();
    const QStringList candidates = FlashPluginLocations::Candidates();
    ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
    WriteFlashFile(candidates[1], "not a library");
    WriteFlashFile(candidates[7], "not a library");
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);

    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    EXPECT_EQ(candidates[0], host->flashPluginDirectoryPath());
    ASSERT_TRUE(host->IsPluginLoaded());
    ASSERT_TRUE(host->GetMimeType());
    EXPECT_STREQ("application/x-shockwave-flash", host->GetMimeType());
    EXPECT_EQ(std::vector<std::string>{"NP_Initialize"}, record->calls) << "NP_GetMIMEDescription is not called";
    EXPECT_EQ(sizeof(NPPluginFuncs), record->pluginTableSize);
    EXPECT_EQ(static_cast<const void*>(host), static_cast<const void*>(&host->PluginFunctions()));
    EXPECT_TRUE(host->PluginFunctions().newp);

    const NPNetscapeFuncs* browser = record->browser;
    ASSERT_TRUE(browser);
    EXPECT_EQ(sizeof(NPNetscapeFuncs), record->browserSize);
    EXPECT_EQ(16, record->browserVersion);
    EXPECT_EQ(&NPN_GetURL, browser->geturl);
    EXPECT_EQ(&NPN_GetURLNotify, browser->geturlnotify);
    EXPECT_EQ(&NPN_GetValue, browser->getvalue);
    EXPECT_EQ(&NPN_SetValue, browser->setvalue);
    EXPECT_EQ(&NPN_MemAlloc, browser->memalloc);
    EXPECT_EQ(&NPN_MemFree, browser->memfree);
    EXPECT_EQ(&NPN_ForceRedraw, browser->forceredraw);
    EXPECT_EQ(nullptr, browser->getJavaEnv);
    EXPECT_EQ(nullptr, browser->getJavaPeer);
    for (void* entry : browser->scripting)
        EXPECT_EQ(nullptr, entry);
}

TEST(PluginHostLoad, AbsentPluginLeavesHostUnloaded)
{
    UseEmptyFlashSystemRoot();
    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(nullptr, host->GetMimeType());
    EXPECT_TRUE(host->flashPluginDirectoryPath().isNull());
    EXPECT_EQ(NPERR_INVALID_PLUGIN_ERROR, host->LoadPlugin());
    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_EQ(nullptr, host->PluginFunctions().newp);
    EXPECT_EQ(sizeof(NPPluginFuncs), host->PluginFunctions().size);
}

TEST(PluginHostLoad, LoadErrorsKeepHostUnloaded)
{
    UseEmptyFlashSystemRoot();
    const std::string home = zbtest::HomeFlashPluginPath();
    WriteFlashFile(QString::fromStdString(home), "not a library");
    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(NPERR_INCOMPATIBLE_VERSION_ERROR, host->LoadPlugin()) << "a file without NP_Initialize";

    QFile::remove(QString::fromStdString(home));
    ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);
    record->initializeAnswer = NPERR_OUT_OF_MEMORY_ERROR;
    EXPECT_EQ(NPERR_OUT_OF_MEMORY_ERROR, host->LoadPlugin()) << "NP_Initialize's own error";
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(nullptr, host->GetMimeType());
    EXPECT_EQ(1, record->Count("NP_Initialize"));
    EXPECT_EQ(nullptr, host->PluginFunctions().newp) << "a plug-in that failed to start is not called";

    record->initializeAnswer = NPERR_NO_ERROR;
    EXPECT_EQ(NPERR_NO_ERROR, host->LoadPlugin());
    EXPECT_TRUE(host->IsPluginLoaded());
    EXPECT_STREQ("application/x-shockwave-flash", host->GetMimeType());
}

// A plug-in that started but lacks NP_GetMIMEDescription is not used.
TEST(PluginHostLoad, PluginWithoutMimeDescriptionStaysUnloaded)
{
    UseEmptyFlashSystemRoot();
    const std::string home = zbtest::HomeFlashPluginPath();
    ASSERT_TRUE(zbtest::InstallTestFlashPlugin(home, zbtest::TestFlashPluginWithoutMimeDescriptionPath()));
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);
    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    EXPECT_EQ(1, record->Count("NP_Initialize"));
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(nullptr, host->GetMimeType());
    EXPECT_EQ(nullptr, host->PluginFunctions().newp);
    EXPECT_EQ(NPERR_INCOMPATIBLE_VERSION_ERROR, host->LoadPlugin());
}

TEST(PluginHostLoad, LastUseShutsPluginDownForTheProcess)
{
    UseEmptyFlashSystemRoot();
    ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);

    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    EXPECT_EQ(host, CNSPluginHostCtrl::Instance());
    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_TRUE(host->IsPluginLoaded()) << "one use is left";
    EXPECT_EQ(0, record->Count("NP_Shutdown"));

    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(1, record->Count("NP_Shutdown"));
    EXPECT_EQ(nullptr, host->PluginFunctions().newp) << "no entry may point into the unloaded library";

    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_EQ(host, CNSPluginHostCtrl::Instance());
    EXPECT_FALSE(host->IsPluginLoaded()) << "the plug-in is loaded once per process";
    EXPECT_EQ(1, record->Count("NP_Initialize"));
    EXPECT_EQ(1, record->Count("NP_Shutdown"));
}

// A use given back while nothing is loaded is not counted: a plug-in loaded afterwards still
// has the earlier use to end.
TEST(PluginHostLoad, UnloadWhileUnloadedKeepsTheUse)
{
    UseEmptyFlashSystemRoot();
    CNSPluginHostCtrl* host = CNSPluginHostCtrl::Instance();
    ASSERT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(0, host->UnloadPlugin());

    ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
    zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
    ASSERT_TRUE(record);
    ASSERT_EQ(NPERR_NO_ERROR, host->LoadPlugin());
    EXPECT_EQ(host, CNSPluginHostCtrl::Instance());
    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_TRUE(host->IsPluginLoaded()) << "the first use is still held";
    EXPECT_EQ(0, record->Count("NP_Shutdown"));
    EXPECT_EQ(0, host->UnloadPlugin());
    EXPECT_FALSE(host->IsPluginLoaded());
    EXPECT_EQ(1, record->Count("NP_Shutdown"));
}

// The browser functions, called through the table the plug-in was given.
class PluginHostBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEmptyFlashSystemRoot();
        ASSERT_TRUE(zbtest::InstallTestFlashPlugin());
        zbtest::FlashPluginRecord* record = zbtest::TestFlashPluginRecord();
        ASSERT_TRUE(record);
        ASSERT_TRUE(CNSPluginHostCtrl::Instance()->IsPluginLoaded());
        m_browser = record->browser;
        ASSERT_TRUE(m_browser);
    }

    const NPNetscapeFuncs* m_browser = nullptr;
    NPP_t m_windowless{};  // an instance without a host window
};

TEST_F(PluginHostBrowser, GetValueAnswersItsVariables)
{
    struct Row {
        bool instance;
        bool value;
        NPNVariable variable;
        NPError result;
        std::vector<unsigned char> written;  // the first bytes of the value afterwards
    };
    const unsigned char kUntouched = 0xAB;
    const std::vector<unsigned char> untouched(8, kUntouched);
    const Row rows[] = {
        {false, true, NPNVToolkit, NPERR_INVALID_INSTANCE_ERROR, untouched},
        {true, false, NPNVToolkit, NPERR_INVALID_PARAM, untouched},
        {true, true, NPNVjavascriptEnabledBool, NPERR_NO_ERROR, {0, kUntouched, kUntouched, kUntouched, kUntouched}},
        {true, true, NPNVisOfflineBool, NPERR_NO_ERROR, {0, kUntouched, kUntouched, kUntouched, kUntouched}},
        {true, true, NPNVSupportsXEmbedBool, NPERR_NO_ERROR, {1, kUntouched, kUntouched, kUntouched, kUntouched}},
        {true, true, NPNVToolkit, NPERR_NO_ERROR, {2, 0, 0, 0, kUntouched}},
        {true, true, NPNVxDisplay, NPERR_GENERIC_ERROR, untouched},
        {true, true, NPNVxtAppContext, NPERR_GENERIC_ERROR, untouched},
        {true, true, NPNVnetscapeWindow, NPERR_GENERIC_ERROR, untouched},
        {true, true, NPNVasdEnabledBool, NPERR_GENERIC_ERROR, untouched},
    };
    for (const Row& row : rows) {
        unsigned char value[8];
        std::memset(value, kUntouched, sizeof value);
        EXPECT_EQ(row.result, m_browser->getvalue(row.instance ? &m_windowless : nullptr, row.variable,
                                                  row.value ? value : nullptr))
            << "variable " << row.variable;
        EXPECT_EQ(row.written, std::vector<unsigned char>(value, value + row.written.size()))
            << "variable " << row.variable;
    }
}

TEST_F(PluginHostBrowser, SetValueAcceptsOnlyThePushCaller)
{
    struct Row {
        bool instance;
        NPPVariable variable;
        NPError result;
    };
    const Row rows[] = {
        {false, NPPVjavascriptPushCallerBool, NPERR_INVALID_INSTANCE_ERROR},
        {true, NPPVjavascriptPushCallerBool, NPERR_NO_ERROR},
        {true, NPPVpluginWindowBool, NPERR_GENERIC_ERROR},
        {true, NPPVpluginTransparentBool, NPERR_GENERIC_ERROR},
        {true, NPPVpluginNeedsXEmbed, NPERR_GENERIC_ERROR},
    };
    for (const Row& row : rows) {
        unsigned char value[4] = {7, 7, 7, 7};
        EXPECT_EQ(row.result, m_browser->setvalue(row.instance ? &m_windowless : nullptr, row.variable, value))
            << "variable " << row.variable;
        EXPECT_EQ(0, std::memcmp(value, "\7\7\7\7", 4)) << "nothing is stored, variable " << row.variable;
    }
}

TEST_F(PluginHostBrowser, UrlRequestsNeedAHostWindow)
{
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, m_browser->geturl(&m_windowless, "clip.flv", nullptr));
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, m_browser->geturl(nullptr, "clip.flv", nullptr));
    int notify = 0;
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, m_browser->geturlnotify(&m_windowless, "clip.flv", nullptr, &notify));
    EXPECT_EQ(NPERR_INVALID_INSTANCE_ERROR, m_browser->destroystream(nullptr, nullptr, NPRES_DONE));
    EXPECT_EQ(NPERR_NO_ERROR, m_browser->destroystream(&m_windowless, nullptr, NPRES_DONE));
}

TEST_F(PluginHostBrowser, FixedAnswersAndMemory)
{
    EXPECT_STREQ("Mozilla/5.0 (X11; U; Linux i686; en-US; rv:1.8.1) Gecko/20061010 Firefox/2.0",
                 m_browser->uagent(&m_windowless));
    EXPECT_EQ(NPERR_NO_ERROR, m_browser->posturl(&m_windowless, "a", nullptr, 1, "b", false));
    EXPECT_EQ(NPERR_NO_ERROR, m_browser->posturlnotify(&m_windowless, "a", nullptr, 1, "b", false, nullptr));
    EXPECT_EQ(NPERR_NO_ERROR, m_browser->requestread(nullptr, nullptr));
    NPStream* stream = nullptr;
    EXPECT_EQ(NPERR_NO_ERROR, m_browser->newstream(&m_windowless, nullptr, nullptr, &stream));
    EXPECT_EQ(nullptr, stream) << "no stream is created";
    char bytes[] = "data";
    EXPECT_EQ(0, m_browser->write(&m_windowless, nullptr, 4, bytes));
    EXPECT_EQ(0u, m_browser->memflush(100));

    auto* memory = static_cast<char*>(m_browser->memalloc(64));
    ASSERT_TRUE(memory);
    std::memset(memory, 1, 64);
    m_browser->memfree(memory);
    m_browser->memfree(nullptr);

    int versions[4] = {-1, -1, -1, -1};
    NPN_Version(&versions[0], &versions[1], &versions[2], &versions[3]);
    EXPECT_EQ((std::vector<int>{0, 16, 0, 11}), std::vector<int>(versions, versions + 4));
}
