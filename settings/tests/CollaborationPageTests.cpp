// The collaboration page: the conferencing values read under the product's current version,
// written there and under "Version 1.1" after the box, and the notices to the two programs.

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "../../messaging/tests/IpcTestSupport.h"
#include "CCollaborationPage.h"
#include "CIPCClient.h"
#include "CIPCServer.h"
#include "CPageManager.h"
#include "CResourceManager.h"
#include "IpcPortTable.h"
#include "NetNamespace.h"
#include "KnownWindowClass.h"
#include "RecordedBoxes.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"
#include "LauncherTestSupport.h"
#include "WidgetTest.h"

namespace collaboration_page_test {

const wchar_t kProduct[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";
const wchar_t kFirst[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo\\Version 1.1";
const wchar_t kSecond[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo\\Version 2.0";
const wchar_t kMobileDeviceManager[] = L"Software\\ZENTA Technologies\\Mobile Device Manager\\1.0";
const wchar_t* const kNames[] = {L"AssembloRoomName", L"AssembloConfluoServer", L"AssembloConfluoViewPass",
                                 L"AssembloConfluoCreatePass"};

using recorded_boxes::RecordedBoxes;

void Store(const wchar_t* key, const wchar_t* name, const QString& value)
{
    WritePreferenceString(0, key, name, CAtlString(value), CAtlString());
}

QString Stored(const wchar_t* key, const wchar_t* name)
{
    unsigned long status = 0;
    return GetPreferenceString(0, key, name, L"<none>", status, CAtlString());
}

// The four values under the key, room name first.
QStringList Values(const wchar_t* key)
{
    QStringList values;
    for (const wchar_t* name : kNames)
        values << Stored(key, name);
    return values;
}

void StoreValues(const wchar_t* key, const QStringList& values)
{
    for (int i = 0; i < 4; ++i)
        Store(key, kNames[i], values[i]);
}

int AutoShare(const wchar_t* key)
{
    unsigned long status = 0;
    return GetPreferenceInt(0, key, L"ConfluoEnableAutoShare", -1, status, CAtlString());
}

void ClearStore()
{
    RecursivePreferenceDelete(0, kProduct, CAtlString());
    RecursivePreferenceDelete(0, kMobileDeviceManager, CAtlString());
}

QLineEdit* Edit(const CCollaborationPage& page, int index)
{
    QLineEdit* const edits[] = {page.form().roomNameEdit, page.form().serverAddressEdit, page.form().serverPWEdit,
                                page.form().creationPWEdit};
    return edits[index];
}

// The next widget of the focus chain that the tab key stops at.
QWidget* NextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

class Collaboration : public WidgetTest {
protected:
    void SetUp() override { ClearStore(); }

    RecordedBoxes m_dialogs;
};

TEST_F(Collaboration, TheFormShowsTheValuesWithThePasswordsMasked)
{
    StoreValues(kFirst, {"Room 4", "confluo.example", "see", "make"});
    CCollaborationPage page(nullptr);
    page.show();
    EXPECT_EQ(page.ResourceID(), 22);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.form().titleLabel->text(), CResourceManager::LoadStringFromID(18));
    EXPECT_EQ(page.form().roomNameLabel->text(), "Room or meeting name:");
    EXPECT_EQ(page.form().serverPWLabel->text(), "Server access password:");
    EXPECT_TRUE(page.form().IPAddressLabel->text().startsWith("IP address: "));
    EXPECT_EQ(page.form().titleLabel->font().pixelSize(), 13);
    EXPECT_TRUE(page.form().titleLabel->font().bold());
    EXPECT_EQ(page.form().roomNameEdit->font().pixelSize(), 11);
    EXPECT_FALSE(page.form().descriptionLabel->font().bold());
    EXPECT_TRUE(page.form().descriptionLabel->wordWrap());
    EXPECT_EQ(Edit(page, 0)->text(), "Room 4");
    EXPECT_EQ(Edit(page, 1)->text(), "confluo.example");
    EXPECT_EQ(Edit(page, 2)->text(), "see");
    EXPECT_EQ(Edit(page, 3)->text(), "make");
    EXPECT_EQ(Edit(page, 0)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Edit(page, 1)->echoMode(), QLineEdit::Normal);
    for (int i : {2, 3}) {
        EXPECT_EQ(Edit(page, i)->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(Edit(page, i)->displayText().contains(Edit(page, i)->text()));
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(NextTabStop(Edit(page, i - 1)), Edit(page, i)) << "tab " << i;
}

TEST_F(Collaboration, WithoutACurrentVersionOnlyVersion11IsReadAndWritten)
{
    StoreValues(kFirst, {"Room 4", "confluo.example", "see", "make"});
    StoreValues(kSecond, {"other", "other", "other", "other"});
    CCollaborationPage page(nullptr);
    page.show();
    EXPECT_EQ(Edit(page, 0)->text(), "Room 4");
    QTest::keyClicks(Edit(page, 0), "b");
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(Values(kFirst), QStringList({"Room 4b", "confluo.example", "see", "make"}));
    EXPECT_EQ(Values(kSecond), QStringList({"other", "other", "other", "other"}));
    EXPECT_EQ(AutoShare(kFirst), -1) << "nothing copied";
    EXPECT_EQ(Stored(kProduct, L"Current Version"), "<none>");
    EXPECT_EQ(Stored(kMobileDeviceManager, L"BoardName"), "Room 4b");
}

TEST_F(Collaboration, AnotherCurrentVersionIsWrittenWithVersion11AndItsAutoShareCopied)
{
    Store(kProduct, L"Current Version", "Version 2.0");
    StoreValues(kSecond, {"Hall", "server2", "v2", "c2"});
    WritePreferenceInt(0, kSecond, L"ConfluoEnableAutoShare", 1, CAtlString());
    StoreValues(kFirst, {"old", "old", "old", "old"});
    WritePreferenceInt(0, kFirst, L"ConfluoEnableAutoShare", 0, CAtlString());
    CCollaborationPage page(nullptr);
    page.show();
    EXPECT_EQ(Edit(page, 0)->text(), "Hall");
    EXPECT_EQ(Edit(page, 3)->text(), "c2");
    QTest::keyClicks(Edit(page, 1), ".example");
    EXPECT_TRUE(page.SaveChanges());
    const QStringList saved({"Hall", "server2.example", "v2", "c2"});
    EXPECT_EQ(Values(kSecond), saved);
    EXPECT_EQ(Values(kFirst), saved);
    EXPECT_EQ(AutoShare(kFirst), 1);
    EXPECT_EQ(AutoShare(kSecond), 1);
    EXPECT_EQ(Stored(kProduct, L"Current Version"), "Version 2.0");
    EXPECT_EQ(Stored(kMobileDeviceManager, L"BoardName"), "Hall");
}

TEST_F(Collaboration, FillingMarksNothingOneKeystrokeInAnyEditDoes)
{
    StoreValues(kFirst, {"r", "s", "a", "c"});
    for (int edit = -1; edit < 4; ++edit) {
        SCOPED_TRACE(edit);
        m_dialogs.boxes.clear();
        Store(kMobileDeviceManager, L"BoardName", "before");
        CCollaborationPage page(nullptr);
        page.show();
        QSignalSpy changed(&page, SIGNAL(SettingsChanged(bool)));
        if (edit >= 0)
            QTest::keyClick(Edit(page, edit), Qt::Key_End);
        EXPECT_EQ(changed.count(), 0) << "moving the cursor changes nothing";
        if (edit >= 0)
            QTest::keyClick(Edit(page, edit), Qt::Key_X);
        EXPECT_EQ(changed.count(), edit >= 0 ? 1 : 0);
        if (edit >= 0)
            EXPECT_FALSE(changed.front().front().toBool());
        EXPECT_TRUE(page.SaveChanges());
        EXPECT_EQ(m_dialogs.boxes.size(), edit >= 0 ? 1 : 0);
        EXPECT_EQ(Stored(kMobileDeviceManager, L"BoardName"), edit >= 0 ? "r" + QString(edit == 0 ? "x" : "") : "before");
        StoreValues(kFirst, {"r", "s", "a", "c"});
    }
}

TEST_F(Collaboration, AClearedPasswordIsStoredEmpty)
{
    StoreValues(kFirst, {"r", "s", "a", "c"});
    CCollaborationPage page(nullptr);
    page.show();
    for (int i : {2, 3}) {
        Edit(page, i)->setFocus();
        QTest::keyClick(Edit(page, i), Qt::Key_End);
        QTest::keyClick(Edit(page, i), Qt::Key_Backspace);
    }
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(Values(kFirst), QStringList({"r", "s", "", ""}));
}

TEST_F(Collaboration, TheBoxComesBeforeTheWritesOnEverySave)
{
    StoreValues(kFirst, {"r", "s", "a", "c"});
    CCollaborationPage page(nullptr);
    page.show();
    QTest::keyClicks(Edit(page, 0), "1");
    QStringList whileShown;
    m_dialogs.whileShown = [&] { whileShown = Values(kFirst) << Stored(kMobileDeviceManager, L"BoardName"); };
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(whileShown, QStringList({"r", "s", "a", "c", "<none>"}));
    EXPECT_EQ(m_dialogs.boxes,
              QStringList({CResourceManager::LoadStringFromID(10) + ": " + CResourceManager::LoadStringFromID(2119)}));
    EXPECT_EQ(Values(kFirst), QStringList({"r1", "s", "a", "c"}));

    StoreValues(kFirst, {"later", "s", "a", "c"});
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(whileShown, QStringList({"later", "s", "a", "c", "r1"}));
    EXPECT_EQ(m_dialogs.boxes.size(), 2) << "the mark stays";
    EXPECT_EQ(Values(kFirst), QStringList({"r1", "s", "a", "c"}));
}

TEST_F(Collaboration, ThePasswordsStayPlainInAFileWhoseModeIsKept)
{
    StoreValues(kFirst, {"r", "s", "a", "c"});
    const std::string file = CreateQSettingsObject(0)->fileName().toStdString();
    struct stat before = {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0) << file;
    CCollaborationPage page(nullptr);
    page.show();
    QTest::keyClicks(Edit(page, 2), " p@ss w0rd");
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_EQ(Stored(kFirst, L"AssembloConfluoViewPass"), "a p@ss w0rd");
    struct stat after = {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

TEST_F(Collaboration, ThePageManagerKeepsOneCollaborationPage)
{
    QWidget parent;
    CPageManager manager;
    manager.SetPageParent(&parent);
    const boost::shared_ptr<CPage> page = manager.RetrievePage(22, -1, -1);
    ASSERT_TRUE(dynamic_cast<CCollaborationPage*>(page.get()));
    EXPECT_EQ(page, manager.CreateCollaborationPage());
    EXPECT_TRUE(manager.SaveChanges());
}

class CollaborationHelp : public launchertest::LauncherTest {};

TEST_F(CollaborationHelp, HelpOpensTheProgramsPageOnTheHelpSite)
{
    QtTestApplication application("minimal", "zbsettings_tests");
    const std::string opener = Stub("path/xdg-open");
    CCollaborationPage(nullptr).LaunchHelp();
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u) << "the opener and one address";
    EXPECT_EQ(calls[0][0], opener);
    const std::string& address = calls[0][1];
    const std::string page = "/index.htm#CPTunewell.htm";
    EXPECT_TRUE(address.size() > page.size() && address.compare(address.size() - page.size(), page.size(), page) == 0)
        << address;
}

// The notices, with the test's own listeners standing for the running programs.
TEST(CollaborationNotices, TheManagerHearsItsNoticeAndTheGenericClassNothing)
{
    RUN_INSIDE_NET_NAMESPACE();
    zbtest::ClearPortTable();
    QtTestApplication application("minimal", "Tunewell");
    RecordedBoxes dialogs;
    ClearStore();
    RecordingSink manager, generic;
    CIPCServer managerServer(Handle(32), &manager);
    CIPCServer genericServer(Handle(1), &generic);

    CCollaborationPage page(nullptr);
    page.form().roomNameEdit->setText("Room 9");
    EXPECT_TRUE(page.SaveChanges());
    ASSERT_TRUE(manager.WaitFor(1));
    EXPECT_EQ(manager.Messages(),
              std::vector<ReceivedIpcMessage>{Posted(RegisterWindowMessage(L"OLTRANE_ChangeSettingsMsg"), {0, 0})});
    // A marker sent after the save: it comes alone when the save sent nothing to the generic class.
    ASSERT_TRUE(PostMessage(Handle(1), 0xC123, 7, 0));
    ASSERT_TRUE(generic.WaitFor(1));
    EXPECT_EQ(generic.Messages(), std::vector<ReceivedIpcMessage>{Posted(0xC123, {7, 0})});
}

TEST(CollaborationNotices, OnlyAClassOfTheTableIsPosted)
{
    RUN_INSIDE_NET_NAMESPACE();
    zbtest::ClearPortTable();
    RecordingSink generic, manager;
    CIPCServer genericServer(Handle(1), &generic);
    EXPECT_FALSE(PostToKnownWindowClass(L"ConfluoCommunicationWindow", 0xC001, 0, 0));
    EXPECT_FALSE(PostToKnownWindowClass(CAtlString(), 0xC001));
    EXPECT_FALSE(PostToKnownWindowClass(L"MobileDeviceManagerClass", 0xC002, 0, 0)) << "not running";
    CIPCServer managerServer(Handle(32), &manager);
    EXPECT_TRUE(PostToKnownWindowClass(L"MobileDeviceManagerClass", 0xC003, 4, 5));
    ASSERT_TRUE(manager.WaitFor(1));
    EXPECT_EQ(manager.Messages(), std::vector<ReceivedIpcMessage>{Posted(0xC003, {4, 5})});
    ASSERT_TRUE(PostMessage(Handle(1), 0xC004, 0, 0));
    ASSERT_TRUE(generic.WaitFor(1));
    EXPECT_EQ(generic.Messages(), std::vector<ReceivedIpcMessage>{Posted(0xC004, {0, 0})});
}

// A tunnel device of the test's network namespace with the address; false when none can be made.
bool AddTunnel(const char* name, const char* address)
{
    const int tunnel = ::open("/dev/net/tun", O_RDWR);
    if (tunnel < 0)
        return false;
    ifreq request = {};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    bool made = ::ioctl(tunnel, TUNSETIFF, &request) == 0 && ::ioctl(tunnel, TUNSETPERSIST, 1) == 0;
    sockaddr_in* in = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
    in->sin_family = AF_INET;
    made = made && ::inet_pton(AF_INET, address, &in->sin_addr) == 1 && ::ioctl(socket, SIOCSIFADDR, &request) == 0;
    ::close(socket);
    ::close(tunnel);
    return made;
}

TEST(CollaborationNotices, TheAddressLineShowsTheFirstAddressBesideTheLoopback)
{
    RUN_INSIDE_NET_NAMESPACE();
    QtTestApplication application("minimal", "Tunewell");
    {
        CCollaborationPage page(nullptr);
        EXPECT_EQ(page.GetIPAddress(), "Not available") << "only the loopback device, 10.9.9.9 included";
        EXPECT_EQ(page.form().IPAddressLabel->text(), "IP address: Not available");
    }
    if (!AddTunnel("zbtun0", "192.0.2.7") || !AddTunnel("zbtun1", "198.51.100.9"))
        GTEST_SKIP() << "no tunnel device can be made here";
    CCollaborationPage page(nullptr);
    EXPECT_EQ(page.GetIPAddress(), "192.0.2.7");
    EXPECT_EQ(page.form().IPAddressLabel->text(), "IP address: 192.0.2.7");
}

}  // namespace collaboration_page_test
