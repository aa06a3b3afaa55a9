// The start page's status line: by the boards a stand-in service lists, and with the real service
// program, running or not, through the page manager and the start page.

#include <QLabel>

#include <boost/make_shared.hpp>

#include <list>
#include <memory>
#include <string>

#include "BridgeServiceTest.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "ClientServicePort.h"
#include "CBoardStatusManager.h"
#include "CPageManager.h"
#include "CResourceManager.h"
#include "CStartPage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PageTestSupport.h"
#include "QClickableUrl.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"

namespace status_line_test {

constexpr int kStatusWaitMs = 20000;
constexpr int kFailure = 260, kOk = 261, kWait = 263, kWarning = 265;

QString Text(int id)
{
    return CResourceManager::LoadStringFromID(id);
}

using page_test_support::Record;

// A status line written through a bridge on a stand-in service that lists `boards`.
class Line {
public:
    explicit Line(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server.SetBoardList(boards);
        m_server.Start();
        m_bridge = boost::make_shared<CBoardSettingsHelper>(false);
        const int count = static_cast<int>(boards.size());
        EXPECT_TRUE(zbtest::Eventually([&] { return m_bridge->getZBSDK()->ZBSDKGetBoardCount() == count; },
                                       kStatusWaitMs));
        m_manager.setBoardSettingsHelper(m_bridge);
        m_manager.setLabels(&m_picture, &m_link);
    }
    // The bridge's board, which decides the orientation and table texts.
    void Select(int board) { m_bridge->SetBoard(boost::make_shared<CZentaBoard>(board)); }

    QtTestApplication m_application{"minimal", "Tunewell"};
    RecordingSdkServer m_server;
    boost::shared_ptr<CBoardSettingsHelper> m_bridge;
    CBoardStatusManager m_manager;
    QLabel m_picture;
    QClickableUrl m_link;
};

struct ListCase {
    const char* name;
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    int selected;  // the bridge's board; 0: none
    QString text;
    int picture;
    UINT id;  // the link's id; 0 after a line of several boards, which keeps the last one
    bool underlined;
    int working, notWorking;
};

class StatusLineByBoardList : public ::testing::TestWithParam<ListCase> {};

TEST_P(StatusLineByBoardList, TellsTheStateOfTheCountedBoards)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    const ListCase& c = GetParam();
    Line line(c.boards);
    if (c.selected)
        line.Select(c.selected);
    line.m_manager.updateMessage(true);
    EXPECT_EQ(line.m_link.text(), c.text);
    EXPECT_EQ(line.m_manager.pictureID(), c.picture);
    EXPECT_EQ(line.m_link.uniqueID(), c.id);
    EXPECT_EQ(line.m_link.font().underline(), c.underlined);
    EXPECT_EQ(line.m_manager.workingCount(), c.working);
    EXPECT_EQ(line.m_manager.notWorkingCount(), c.notWorking);
}

std::vector<ListCase> ListCases()
{
    const QString two = Text(317).arg(2) + "\n" + Text(318).arg(1);
    return {
        {"ThreeUnplugged", {Record(1, 143, 4), Record(2, 143, 4), Record(3, 143, 4)}, 0, Text(312), kFailure,
         UINT(-1), true, 0, 0},
        {"DisabledAndStatus12AreNotCounted", {Record(1, 143, 8), Record(2, 143, 12)}, 0, Text(312), kFailure,
         UINT(-1), true, 0, 0},
        // A serial board whose port went away, and a closed one, are not in the board list either.
        {"PortGoneAndClosedAreNotCounted", {Record(1, 143, 3), Record(2, 143, 1)}, 0, Text(312), kFailure,
         UINT(-1), true, 0, 0},
        {"OneUnpluggedOneWorking", {Record(1, 143, 4), Record(2, 143, 0)}, 0, Text(300), kOk, 0, false, 1, 0},
        {"OneWithoutData", {Record(1, 143, 5)}, 0, Text(305), kFailure, 5, false, 0, 1},
        {"CameraToOrient", {Record(1, 150, 11)}, 1, Text(316), kFailure, 11, false, 0, 1},
        {"FrameToCalibrate", {Record(1, 144, 11)}, 1, Text(319), kFailure, 11, false, 0, 1},
        {"ScreenToCalibrate", {Record(1, 153, 11)}, 1, Text(320), kFailure, 11, false, 0, 1},
        {"TwoWorkingOneWithoutData", {Record(1, 143, 0), Record(2, 143, 5), Record(3, 143, 0)}, 0, two, kFailure, 0,
         false, 2, 1},
        {"TwoWorking", {Record(1, 143, 0), Record(2, 143, 0)}, 0, Text(317).arg(2), kOk, 0, false, 2, 0},
        {"NoneWorkingTwoNot", {Record(1, 143, 5), Record(2, 143, 7)}, 0, "\n" + Text(318).arg(2), kFailure, 0, false,
         0, 2},
        {"TableWithoutItsOrientation", {Record(1, 68, 0)}, 1, Text(322), kFailure, 0, false, 1, 0},
    };
}

INSTANTIATE_TEST_SUITE_P(Lists, StatusLineByBoardList, ::testing::ValuesIn(ListCases()),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(StatusLineByStatus, EachStatusHasItsTextAndPicture)
{
    QtTestApplication application{"minimal", "Tunewell"};
    CBoardStatusManager manager;
    QLabel picture;
    QClickableUrl link;
    manager.setLabels(&picture, &link);
    const struct {
        int status;
        int text;  // 0: empty
        int picture;
    } cases[] = {
        {-4, 323, kWait},   {-3, 0, 0},         {-2, 311, kFailure}, {-1, 312, kFailure}, {0, 300, kOk},        {1, 301, kFailure},
        {2, 302, kFailure}, {3, 303, kFailure},  {4, 304, kFailure},  {5, 305, kFailure},   {6, 306, kWait},
        {7, 307, kFailure}, {8, 308, kFailure},  {9, 309, kFailure},  {10, 313, kFailure},  {11, 316, kFailure},
        {12, 313, kFailure}, {13, 321, kWarning}, {14, 313, kFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        manager.setMessageFromStatus(c.status);
        EXPECT_EQ(link.text(), c.text ? Text(c.text) : QString());
        EXPECT_FALSE(link.text().isEmpty() && c.text) << "the text is in the table";
        EXPECT_EQ(manager.pictureID(), c.picture);
        EXPECT_EQ(picture.pixmap() && !picture.pixmap()->isNull(), c.picture != 0);
        EXPECT_EQ(link.uniqueID(), static_cast<UINT>(c.status));
        EXPECT_EQ(link.font().underline(), c.status == -1);
    }
    manager.updateMessage(false);
    EXPECT_EQ(link.text(), Text(311)) << "no service";
}

class StatusLineWithService : public BridgeServiceTest {};

TEST_F(StatusLineWithService, NoServiceRunningIsTold)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    QtTestApplication application{"minimal", "Tunewell"};
    const zbtest::ClientServicePort noService;
    boost::shared_ptr<CBoardSettingsHelper> bridge = boost::make_shared<CBoardSettingsHelper>(false);
    CPageManager manager;
    manager.SetBoardSettingsHelper(bridge);
    CStartPage& start = dynamic_cast<CStartPage&>(*manager.RetrievePage(1, -1, -1));
    manager.UpdateStatus();
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), Text(311));
    EXPECT_FALSE(start.form().hardwareStatusLabel->font().underline());
}

TEST_F(StatusLineWithService, AStartPageBuiltBeforeTheClientLooksForTheServiceTellsItIsBeingLookedFor)
{
    // The window's start page is built before its client starts looking: no board is known yet,
    // which is not the same as none connected.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    QtTestApplication application{"minimal", "Tunewell"};
    const zbtest::ClientServicePort noService;
    CZBSDK2::ZBSDKSetConnectLater(true);
    boost::shared_ptr<CBoardSettingsHelper> bridge = boost::make_shared<CBoardSettingsHelper>(false);
    CZBSDK2::ZBSDKSetConnectLater(false);
    ASSERT_TRUE(bridge->getZBSDKAdvanced()->ZBSDKIsDiscovering());
    CPageManager manager;
    manager.SetBoardSettingsHelper(bridge);
    CStartPage& start = dynamic_cast<CStartPage&>(*manager.RetrievePage(1, -1, -1));
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), Text(323)) << "told at once";
    EXPECT_EQ(start.form().hardwareStatusLabel->uniqueID(), static_cast<UINT>(CBoardStatusManager::kLookingForService));
    EXPECT_FALSE(start.form().hardwareStatusLabel->font().underline());
    manager.UpdateStatus();
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), Text(323));
}

TEST_F(StatusLineWithService, ASimulatedBoardWorkingIsTold)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    QtTestApplication application{"minimal", "Tunewell"};
    boost::shared_ptr<CBoardSettingsHelper> bridge = boost::make_shared<CBoardSettingsHelper>(false);
    ASSERT_TRUE(zbtest::Eventually([&] { return bridge->getZBSDK()->ZBSDKGetBoardCount() == 1; }, kStatusWaitMs));
    CPageManager manager;
    manager.SetBoardSettingsHelper(bridge);
    CStartPage& start = dynamic_cast<CStartPage&>(*manager.RetrievePage(1, -1, -1));
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), Text(300)) << "told at once";
    manager.UpdateStatus();
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), Text(300));
    EXPECT_EQ(start.form().hardwareStatusLabel->uniqueID(), 0u);

    // The title of a board is its place in the list and the type the service gives it.
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(boost::make_shared<CZentaBoard>(7));
    boards->addObject(boost::make_shared<CZentaBoard>(1));
    manager.SetBoardList(boards);
    EXPECT_EQ(manager.TitleForPage(101), QStringLiteral("2 - SIMULATOR"));
}

}  // namespace status_line_test
