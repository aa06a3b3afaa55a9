// The keyboard controller beyond the keys: the XKB layout it names in the caption, the layout
// kinds and their documents, its settings, the messages of other programs and the key click.

#include "KeyboardControllerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSoundEffect>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <set>
#include <utility>
#include <vector>

#include "CIPCClient.h"
#include "FakeWnd.h"
#include "QtMessageCheck.h"
#include "SettingDialog.h"
#include "SettingsPanel.h"
#include "WindowMessages.h"
#include "XkbLayoutData.h"

namespace keyboardcontrollertest {

using namespace kbctltest;

// --- Layout names ----------------------------------------------------------------------------

struct SymbolsRow {
    const char* symbolsName;
    const char* key;
};

const SymbolsRow kSymbolsRows[] = {
    {"pc+us+inet(evdev)", "us"},
    {"pc+de(nodeadkeys)+inet(evdev)", "de(nodeadkeys)"},
    {"us", "us"},
    {"pc+gb", "gb"},
    {"pc+us+", "us"},
    {"pc++inet(evdev)", ""},
    {"+", ""},
    {"", ""},
};

TEST(KeyboardControllerLayoutKeys, TheKeyLiesBetweenTheFirstAndTheNextPlus)
{
    for (const SymbolsRow& row : kSymbolsRows)
        EXPECT_EQ(QString::fromLatin1(row.key), CKeyboardController::LayoutKeyFromSymbolsName(row.symbolsName))
            << row.symbolsName;
}

TEST(KeyboardControllerLayoutKeys, TheTableHoldsEveryKeyOnceAndOnlyRightToLeftScriptsMarked)
{
    std::set<std::string> keys;
    int marked = 0;
    for (const XkbLayoutRow& row : xkbLayoutData) {
        const std::string key = *row.variant ? std::string(row.layout) + "(" + row.variant + ")" : row.layout;
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        marked += row.rightToLeft;
        if (row.rightToLeft)
            EXPECT_TRUE(std::set<std::string>({"ara", "in", "ir", "sy", "pk"}).count(row.layout)) << key;
    }
    EXPECT_EQ(220u, keys.size());
    EXPECT_EQ(12, marked);
    EXPECT_EQ(std::string(""), xkbLayoutData[kXkbLayoutRowCount - 1].layout);
}

struct NameRow {
    const char* key;
    int language;
    int country;
    const char* title;
};

const NameRow kNameRows[] = {
    {"us", 31, 225, "Keyboard -- English (United States)"},
    {"de(nodeadkeys)", 42, 82, "Keyboard -- German (Germany)"},
    {"es(cat)", 24, 197, "Keyboard -- Catalan (Spain)"},
    {"hu(102_qwerty_dot_nodead)", 50, 98, "Keyboard -- Hungarian (Hungary)"},
    {"ara(qwerty_digits)", 8, 223, "Keyboard -- Arabic (United Arab Emirates)"},
    {"ch(fr_sundeadkeys)", 37, 206, "Keyboard -- French (Switzerland)"},
    {"nec_vndr/jp", 59, 108, "Keyboard -- Japanese (Japan)"},
    {"xx(unknown)", 0, 0, "Keyboard"},
    {"de(", 0, 0, "Keyboard"},
    {"", 1, 0, "Keyboard"},  // the C row
};

class KeyboardControllerTestCase : public KeyboardControllerCase {};

TEST_F(KeyboardControllerTestCase, LayoutKeysNameTheirLanguageAndCountryInTheCaption)
{
    Start();
    for (const NameRow& row : kNameRows) {
        SCOPED_TRACE(row.key);
        const CKeyboardLayoutName name = m_controller->LayoutNameOf(QString::fromLatin1(row.key));
        EXPECT_EQ(row.language, name.language);
        EXPECT_EQ(row.country, name.country);
        Window()->UpdateWindowTitle(name);
        EXPECT_EQ(QString::fromLatin1(row.title), CaptionTitle());
    }
}

TEST_F(KeyboardControllerTestCase, TheCaptionFollowsTheXKeymapAtTheNextPoll)
{
    ASSERT_TRUE(SetKeymap("us"));
    Start();
    EXPECT_EQ(QStringLiteral("us"), m_controller->m_currentSymbols);
    EXPECT_EQ(QStringLiteral("Keyboard -- English (United States)"), CaptionTitle());
    EXPECT_EQ(QStringLiteral("Keyboard"), Window()->windowTitle());

    struct Step {
        const char* layout;
        const char* variant;
        const char* key;
        const char* title;
    };
    const Step steps[] = {
        {"de", "nodeadkeys", "de(nodeadkeys)", "Keyboard -- German (Germany)"},
        {"us", "", "us", "Keyboard -- English (United States)"},
        {"cn", "", "cn", "Keyboard"},  // not in the table
        {"gb", "", "gb", "Keyboard -- English (United Kingdom)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(SetKeymap(step.layout, step.variant));
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return CaptionTitle() == QString::fromLatin1(step.title); }, kWaitMs))
            << CaptionTitle().toStdString();
        EXPECT_EQ(QString::fromLatin1(step.key), m_controller->m_currentSymbols);
        EXPECT_EQ(QString::fromLatin1(step.key), m_controller->GetCurrentKeyboardSymbols());
    }
}

TEST_F(KeyboardControllerTestCase, ANewKeymapRelabelsTheKeysAtTheNextPoll)
{
    ASSERT_TRUE(SetKeymap("us"));
    Start();
    CKeyButton* y = Key(29);
    ASSERT_EQ(QStringLiteral("y"), y->text());
    ASSERT_TRUE(SetKeymap("de", "nodeadkeys"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return y->text() == QStringLiteral("z"); }, kWaitMs))
        << y->text().toStdString();
}

// --- Layout kinds ----------------------------------------------------------------------------

QString UserFolder()
{
    return QDir::homePath() + QStringLiteral("/.config/ZENTA Technologies");
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct KindRow {
    int value;       // passed to OnLayoutChange
    int kind;        // the kind then
    int keyCount;    // the Classic key count then
    const char* userCopy;
    const char* builtIn;
};

const KindRow kKindRows[] = {
    {1, 1, 101, "/KeyboardSimple.zml", ":/KeyboardSimple"},
    {2, 2, 101, "/KeyboardSimpleCaps.zml", ":/KeyboardSimpleCaps"},
    {3, 3, 101, "/KeyboardNumpad.zml", ":/KeyboardNumpad"},
    {0, 0, 101, "/KeyboardClassic101.zml", ":/KeyboardClassic101"},
    {102, 0, 102, "/KeyboardClassic102.zml", ":/KeyboardClassic102"},
    {101, 0, 101, "/KeyboardClassic101.zml", ":/KeyboardClassic101"},
};

TEST_F(KeyboardControllerTestCase, EveryKindLoadsItsDocumentRewritingTheUserCopy)
{
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    {
        QFile stale(UserFolder() + QStringLiteral("/KeyboardClassic101.zml"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("<Layout><Panel/></Layout>");
    }
    Start();
    EXPECT_EQ(Contents(QStringLiteral(":/KeyboardClassic101")),
              Contents(UserFolder() + QStringLiteral("/KeyboardClassic101.zml")));
    ASSERT_FALSE(Keys().empty());

    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.userCopy);
        const QString userCopy = UserFolder() + QLatin1String(row.userCopy);
        QFile::remove(userCopy);
        m_controller->OnLayoutChange(row.value);
        EXPECT_EQ(row.kind, m_controller->m_layoutKind);
        EXPECT_EQ(row.keyCount, m_controller->m_classicKeyCount);
        EXPECT_EQ(row.kind, StoredSetting(L"KeyboardLayout"));
        EXPECT_EQ(Contents(QLatin1String(row.builtIn)), Contents(userCopy));
        EXPECT_EQ(userCopy, QString(m_controller->m_layoutFilePath.GetFilePathString()));
        EXPECT_FALSE(Keys().empty());
    }

    // A key count without a document keeps the keys shown before.
    const std::vector<CKeyButton*> shown = Keys();
    m_controller->OnLayoutChange(106);
    EXPECT_EQ(0, m_controller->m_layoutKind);
    EXPECT_EQ(106, m_controller->m_classicKeyCount);
    EXPECT_EQ(shown, Keys());
}

TEST_F(KeyboardControllerTestCase, TheKindAlreadySetWritesNothingAndLoadsNothing)
{
    Start();
    const std::vector<CKeyButton*> before = Keys();
    QFile::remove(UserFolder() + QStringLiteral("/KeyboardClassic101.zml"));
    m_controller->OnLayoutChange(0);
    EXPECT_EQ(-1, StoredSetting(L"KeyboardLayout"));
    EXPECT_FALSE(QFile::exists(UserFolder() + QStringLiteral("/KeyboardClassic101.zml")));
    EXPECT_EQ(before, Keys());
}

TEST_F(KeyboardControllerTestCase, AFileInTheFolderPlaceGivesATemporaryCopy)
{
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/.config")));
    {
        QFile blocker(UserFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    }
    Start();
    const QString copy = m_controller->m_layoutFilePath.GetFilePathString();
    EXPECT_FALSE(copy.startsWith(UserFolder())) << copy.toStdString();
    EXPECT_EQ(Contents(QStringLiteral(":/KeyboardClassic101")), Contents(copy));
    EXPECT_FALSE(Keys().empty());
    EXPECT_TRUE(QFileInfo(UserFolder()).isFile());
    Tap(Key(38));
    EXPECT_EQ(keyprobe::Describe({Down(38), Up(38)}), keyprobe::Describe(Take(2)));
    QFile::remove(copy);
}

TEST_F(KeyboardControllerTestCase, StoredSettingsChooseTheKindAndAnUnknownKindShowsNoKeys)
{
    StoreSetting(L"KeyboardLayout", 3);
    StoreSetting(L"ClassicNumber", 102);
    StoreSetting(L"IfHasSound", 5);
    Start();
    EXPECT_EQ(3, m_controller->m_layoutKind);
    EXPECT_EQ(102, m_controller->m_classicKeyCount);
    EXPECT_EQ(5, m_controller->m_soundSetting);
    EXPECT_TRUE(QFile::exists(UserFolder() + QStringLiteral("/KeyboardNumpad.zml")));
    m_controller.reset();

    StoreSetting(L"KeyboardLayout", 0);
    StoreSetting(L"ClassicNumber", 103);
    Start();
    EXPECT_TRUE(Keys().empty());
    m_controller->ReleaseAllModifierKeys(nullptr);
    EXPECT_EQ(keyprobe::Describe({}), keyprobe::Describe(TakeAll()));
    EXPECT_TRUE(m_controller->IsBoardConnected());
}

TEST_F(KeyboardControllerTestCase, DefaultsWithoutStoredSettings)
{
    Start();
    EXPECT_EQ(0, m_controller->m_layoutKind);
    EXPECT_EQ(101, m_controller->m_classicKeyCount);
    EXPECT_EQ(4, m_controller->m_soundSetting);
    EXPECT_TRUE(m_controller->IsBoardConnected());
    EXPECT_FALSE(m_controller->IsConfigMode());
    ASSERT_TRUE(QFile::exists(QStringLiteral(":200")));
    EXPECT_FALSE(Window()->windowIcon().pixmap(32, 32).isNull());
}

// --- Messages --------------------------------------------------------------------------------

// Notes the thread each message arrives on before the controller takes it.
class ThreadNotingController : public CKeyboardController {
public:
    void OnIPCMessageReceived(UINT message) override
    {
        m_arrivedOnGuiThread = QThread::currentThread() == qApp->thread();
        ++m_arrived;
        CKeyboardController::OnIPCMessageReceived(message);
    }
    std::atomic<bool> m_arrivedOnGuiThread{true};
    std::atomic<int> m_arrived{0};
};

class KeyboardControllerMessagesCase : public KeyboardControllerCase {
protected:
    void StartNoting()
    {
        auto* noting = new ThreadNotingController;
        m_noting = noting;
        m_controller.reset(noting);
        ASSERT_TRUE(m_controller->ShowWindow());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return Window()->windowHandle() && Window()->windowHandle()->isExposed(); }, kWaitMs));
    }
    static bool Post(UINT message)
    {
        return CIPCClient::PostMessage(FindWindowClassID(L"ZENTAScreenKeyboard"), message, nullptr, 0);
    }
    CSettingDialog* Dialog() const { return Window()->findChild<CSettingDialog*>(); }

    ThreadNotingController* m_noting = nullptr;
};

TEST_F(KeyboardControllerMessagesCase, LaunchOptionsDialogOpensTheSettingsDialogOnTheGuiThread)
{
    StartNoting();
    ASSERT_NE(nullptr, Dialog());
    ASSERT_FALSE(Dialog()->isVisible());
    ASSERT_TRUE(Post(RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG")));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Dialog()->isVisible(); }, kWaitMs));
    EXPECT_EQ(1, m_noting->m_arrived.load());
    EXPECT_FALSE(m_noting->m_arrivedOnGuiThread.load());
}

TEST_F(KeyboardControllerMessagesCase, RestoreBringsBackAMinimisedKeyboardOnly)
{
    StartNoting();
    ASSERT_TRUE(Post(RegisterIPCMessage(L"restore")));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_noting->m_arrived.load() == 1; }, kWaitMs));
    for (int i = 0; i < 20; ++i)
        Pump();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->IsMinimized());

    Window()->OnMinimizedClicked();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return Window()->IsMinimized() && !Window()->isVisible(); }, kWaitMs));
    ASSERT_TRUE(Post(RegisterIPCMessage(L"restore")));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return Window()->isVisible() && !Window()->FakeWindow()->isVisible(); }, kWaitMs));
    EXPECT_FALSE(m_noting->m_arrivedOnGuiThread.load());
}

TEST_F(KeyboardControllerMessagesCase, TheCloseMessageClosesTheKeyboardAndReleasesLatchedKeys)
{
    StartNoting();
    m_probe = std::make_unique<keyprobe::KeyProbe>();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_probe->TakeFocus(); }, kWaitMs));
    Tap(Key(50));
    ASSERT_EQ(keyprobe::Describe({Down(50)}), keyprobe::Describe(Take(1)));
    ASSERT_TRUE(Post(WM_CLOSE));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Window()->isVisible(); }, kWaitMs));
    EXPECT_EQ(keyprobe::Describe({Up(50)}), keyprobe::Describe(Take(1)));
    EXPECT_FALSE(m_noting->m_arrivedOnGuiThread.load());
}

// --- Click -----------------------------------------------------------------------------------

// While it lives the sound server is looked for only in a runtime folder of the test's own,
// which holds a socket file or not.
class SoundServerEnvironment {
public:
    explicit SoundServerEnvironment(bool withSocket)
        : m_runtime(QDir::homePath() + QStringLiteral("/runtime")),
          m_saved{Saved("XDG_RUNTIME_DIR"), Saved("PULSE_SERVER"), Saved("PULSE_RUNTIME_PATH")}
    {
        QDir(m_runtime).removeRecursively();
        QDir().mkpath(m_runtime + QStringLiteral("/pulse"));
        if (withSocket) {
            QFile socket(m_runtime + QStringLiteral("/pulse/native"));
            socket.open(QIODevice::WriteOnly);
        }
        qputenv("XDG_RUNTIME_DIR", m_runtime.toLocal8Bit());
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_RUNTIME_PATH");
    }
    ~SoundServerEnvironment()
    {
        for (const auto& saved : m_saved) {
            if (saved.second.isNull())
                qunsetenv(saved.first);
            else
                qputenv(saved.first, saved.second);
        }
        QDir(m_runtime).removeRecursively();
    }
    SoundServerEnvironment(const SoundServerEnvironment&) = delete;
    SoundServerEnvironment& operator=(const SoundServerEnvironment&) = delete;

private:
    static std::pair<const char*, QByteArray> Saved(const char* name)
    {
        return {name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()};
    }

    const QString m_runtime;
    const std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(KeyboardControllerTestCase, TheClickIsFoundBesideTheProgramWhateverTheWorkingFolder)
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/clickfast.wav");
    ASSERT_TRUE(QFile::exists(beside)) << "the build puts the click beside the programs";
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::homePath()));
    ASSERT_FALSE(QFile::exists(QStringLiteral("clickfast.wav")));
    StoreSetting(L"IfHasSound", 5);
    // A socket where the server would listen; nothing answers there, and Qt says so.
    const SoundServerEnvironment environment(true);
    zbtest::ExpectQtWarnings noSoundServer({"PulseAudioService"});
    Start();
    QDir::setCurrent(previous);
    EXPECT_EQ(beside, CKeyboardController::ClickSoundPath());
    EXPECT_EQ(nullptr, m_controller->m_clickSound) << "made before the first click";
    Tap(Key(38));
    EXPECT_EQ(keyprobe::Describe({Down(38), Up(38)}), keyprobe::Describe(Take(2)));
    EXPECT_NE(nullptr, m_controller->m_clickSound);
}

// A sound still loading when the application is taken apart waits in its destructor for a load
// that no event can finish any more: every click sound goes with the controller.
TEST_F(KeyboardControllerTestCase, TheClickSoundsGoWithTheControllerNotWithTheApplication)
{
    StoreSetting(L"IfHasSound", 5);
    const SoundServerEnvironment environment(true);
    zbtest::ExpectQtWarnings noSoundServer({"PulseAudioService"});
    Start();
    for (int tap = 0; tap < 2; ++tap) {
        Tap(Key(38));
        EXPECT_EQ(keyprobe::Describe({Down(38), Up(38)}), keyprobe::Describe(Take(2)));
    }
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QSoundEffect*>().isEmpty());
    EXPECT_NE(nullptr, m_controller->m_clickSound);
    m_controller.reset();
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QSoundEffect*>().isEmpty());
}

TEST_F(KeyboardControllerTestCase, WithoutASoundServerTheKeyIsSentWithoutClickOrQtWarning)
{
    if (QFileInfo::exists(QStringLiteral("/run/pulse/native")))
        GTEST_SKIP() << "a system-wide sound server runs on this machine";
    StoreSetting(L"IfHasSound", 5);
    const SoundServerEnvironment environment(false);
    Start();
    testing::internal::CaptureStderr();
    for (int tap = 0; tap < 2; ++tap) {
        Tap(Key(38));
        EXPECT_EQ(keyprobe::Describe({Down(38), Up(38)}), keyprobe::Describe(Take(2)));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, m_controller->m_clickSound);
    EXPECT_EQ(0u, log.find("Keyglass: no click sound: no sound server")) << log;
    EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << "said once: " << log;
}

TEST_F(KeyboardControllerTestCase, WithTheSoundOffNoClickIsMade)
{
    StoreSetting(L"IfHasSound", 4);
    Start();
    Tap(Key(38));
    EXPECT_EQ(keyprobe::Describe({Down(38), Up(38)}), keyprobe::Describe(Take(2)));
    EXPECT_EQ(nullptr, m_controller->m_clickSound);
}

}  // namespace keyboardcontrollertest
