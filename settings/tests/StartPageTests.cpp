// The start page: the catalogue's tools in two columns and its tasks centred under their heading,
// mirrored right to left; items found by id and place; the status link's wizard; the orientation
// item by the boards a stand-in service lists.

#include <QButtonGroup>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include <list>
#include <string>

#include "CBoardSettingsHelper.h"
#include "CResourceManager.h"
#include "CStartPage.h"
#include "CZBSDK2.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PageTestSupport.h"
#include "QClickableUrl.h"
#include "RecordingSdkServer.h"
#include "SettingsStore.h"
#include "SignalWiring.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"
#include "WidgetTest.h"

namespace start_page_test {

const char kFive[] = R"(<AvailableTools>
  <Tools>
    <Item titleID="2108" imageID="152" resourceID="100"/>
    <Item titleID="2107" imageID="114" resourceID="4"/>
    <Item titleID="11" imageID="120" resourceID="2"/>
    <Item titleID="17" imageID="121" resourceID="5"/>
    <Item titleID="18" imageID="110" resourceID="22"/>
  </Tools>
</AvailableTools>
)";

// The drivers folder of the sandbox with the shipped catalogues, or with `features` in place of
// the start page's.
void InstallCatalogues(const char* features = nullptr)
{
    const std::string folder = zbtest::SandboxPath("drivers");
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                          L"Drivers Directory", CAtlString(folder.c_str()), L"");
    const std::string data = std::string(ZB_TEST_SOURCE_DIR) + "/../data/";
    const std::string target = folder + "/Default Profiles and Layouts/";
    for (const char* name : {"AvailableTools-linux.xml", "ConfigurableTools-linux.xml"})
        ASSERT_TRUE(zbtest::WriteText(target + name, zbtest::ReadFile(data + name))) << name;
    if (features)
        ASSERT_TRUE(zbtest::WriteText(target + "AvailableTools-linux.xml", features));
}

std::vector<QPoint> Places(const QList<tag_MAIN_TOOL_ITEM>& items, bool labels = false)
{
    std::vector<QPoint> places;
    for (const tag_MAIN_TOOL_ITEM& item : items)
        places.push_back((labels ? item.label : item.button)->pos());
    return places;
}

class StartPageTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    StartPageTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.setLayoutDirection(GetParam());
        m_window.resize(550, 484);
    }
    bool RightToLeft() const { return GetParam() == Qt::RightToLeft; }
    // x of a button at p's x, mirrored right to left.
    int X(int x) const { return RightToLeft() ? 550 - x - 61 : x; }

    QWidget m_window;
};

TEST_P(StartPageTest, TheShippedItemsStandInTwoColumnsWithTheTasksCentredBelow)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    EXPECT_EQ(page.ResourceID(), 1);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.Children(), QList<unsigned int>({100, 4, 2, 5}));
    EXPECT_EQ(page.TaskList(), QList<unsigned int>({10, 11, 22, 9}));
    EXPECT_EQ(page.TaskImageList(), QList<unsigned int>({117, 172, 110, 278}));
    EXPECT_EQ(Places(page.toolItems()),
              (std::vector<QPoint>{{X(20), 20}, {X(20), 87}, {X(295), 20}, {X(295), 87}}));

    // Four tasks: 2.5 rows, a block of 20 + 2.5 * 61 + 1.5 * 7 + 10 = 193 between the tools'
    // bottom (146) and the status area (409).
    const int heading = 146 + (409 - 146 - 193) / 2;
    EXPECT_EQ(page.tasksHeading()->pos(), QPoint(20, heading));
    EXPECT_EQ(page.tasksHeading()->text(), CResourceManager::LoadStringFromID(2101).toUpper());
    EXPECT_FALSE(page.tasksHeading()->isHidden());
    const int top = heading + 30;
    EXPECT_EQ(Places(page.taskItems()),
              (std::vector<QPoint>{{X(20), top}, {X(20), top + 67}, {X(295), top}, {X(295), top + 67}}));

    for (const tag_MAIN_TOOL_ITEM& item : page.toolItems() + page.taskItems()) {
        SCOPED_TRACE(item.resourceID);
        EXPECT_EQ(item.button->size(), QSize(61, 61));
        EXPECT_EQ(item.label->size(), QSize(155, 61)) << "the minimum width wins";
        const int labelX = RightToLeft() ? item.button->x() - 155 - 20 : item.button->x() + 61 - 1 + 6;
        EXPECT_EQ(item.label->pos(), QPoint(labelX, item.button->y()));
        EXPECT_TRUE(item.label->font().underline());
        EXPECT_EQ(static_cast<QLabel*>(item.label)->buddy(), item.button);
    }
    m_window.show();
    page.show();
    page_test_support::SaveScreenshot(page, QString("start-page-") + (RightToLeft() ? "rtl" : "ltr"));
}

TEST_P(StartPageTest, FiveToolsPutTheLargerHalfInTheFirstColumnAndNoTasksHideTheHeading)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues(kFive));
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    EXPECT_EQ(Places(page.toolItems()),
              (std::vector<QPoint>{{X(20), 20}, {X(20), 87}, {X(20), 154}, {X(295), 20}, {X(295), 87}}));
    EXPECT_TRUE(page.tasksHeading()->isHidden());
    EXPECT_TRUE(page.TaskList().isEmpty());
    EXPECT_TRUE(page.TaskImageList().isEmpty());
    EXPECT_EQ(page.FindBottomMostButtonLocation(page.toolItems()), QPoint(X(RightToLeft() ? 295 : 20), 214));
    EXPECT_EQ(page.FindBottomMostButtonLocation({}), QPoint(550, 0));
}

TEST_P(StartPageTest, ItemsAreFoundByIdAndPlaceAndChosenByButtonOrLabel)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    m_window.show();
    page.show();
    const tag_MAIN_TOOL_ITEM task = page.FindItem(22u);
    ASSERT_TRUE(task.button);
    EXPECT_EQ(task.resourceID, 22u);
    const tag_MAIN_TOOL_ITEM byLabel = page.FindItem(task.label->geometry().bottomRight());
    EXPECT_EQ(byLabel.resourceID, 22u) << "a task's label, its button elsewhere";
    EXPECT_EQ(page.FindItem(task.button->geometry().topLeft()).resourceID, 22u);
    const tag_MAIN_TOOL_ITEM none = page.FindItem(QPoint(275, 470));
    EXPECT_FALSE(none.button);
    EXPECT_EQ(none.resourceID, 0u);
    EXPECT_FALSE(page.FindItem(77u).label);

    QSignalSpy chosen(&page, SIGNAL(ControlSelected(UINT)));
    QTest::mouseClick(static_cast<QPushButton*>(page.FindItem(4u).button), Qt::LeftButton);
    QTest::mouseClick(task.label, Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).value<UINT>(), 4u);
    EXPECT_EQ(chosen.at(1).at(0).value<UINT>(), 22u);
}

TEST_P(StartPageTest, TheStatusLinkAsksForTheWizardOnlyWhenNoBoardIsConnected)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    m_window.show();
    page.show();
    QClickableUrl* link = page.form().hardwareStatusLabel;
    EXPECT_EQ(link->text(), CResourceManager::LoadStringFromID(312)) << "no bridge, no board";
    EXPECT_EQ(link->font().pixelSize(), 11);
    EXPECT_TRUE(link->font().bold());
    QSignalSpy chosen(&page, SIGNAL(ControlSelected(UINT)));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<UINT>(), 11u);

    QSignalSpy enabled(&page, SIGNAL(MessageToMain(UINT, QVariant)));
    page.OnZBSDKBoardStatusChange(false);
    EXPECT_EQ(link->text(), CResourceManager::LoadStringFromID(311));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1) << "the service not running";
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_EQ(enabled.at(0).at(0).value<UINT>(), 6u);
    EXPECT_EQ(enabled.at(0).at(1).toPoint(), QPoint(0, 10)) << "no bridge, no orientation";
    EXPECT_FALSE(page.FindItem(10u).button->isEnabled());
}

TEST_P(StartPageTest, TheItemUnderThePointerIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    m_window.move(300, 200);  // page and screen places differ
    m_window.show();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    QSignalSpy chosen(&page, SIGNAL(ControlSelected(UINT)));
    const auto pointAt = [&](QPoint place) {
        const QPoint target = page.mapToGlobal(place);
        QCursor::setPos(target);
        return zbtest::Eventually([&] { return QCursor::pos() == target; }, 20000);
    };
    const tag_MAIN_TOOL_ITEM task = page.FindItem(22u);
    ASSERT_TRUE(pointAt(task.label->geometry().center()));
    page.onItemSelected();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<UINT>(), 22u);

    ASSERT_TRUE(pointAt(QPoint(275, 470)));
    page.onItemSelected();
    EXPECT_EQ(chosen.count(), 1) << "no item under the pointer";
}

TEST_P(StartPageTest, TabWalksEachItemsButtonAndLinkToolsFirstThenTheStatusLineShowingTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
    std::vector<QWidget*> expected;
    for (const tag_MAIN_TOOL_ITEM& item : page.toolItems() + page.taskItems()) {
        expected.push_back(item.button);
        expected.push_back(item.label);
    }
    expected.push_back(page.form().hardwareStatusLabel);
    EXPECT_EQ(page_test_support::TabChainShowingFocus(page), expected);
    for (const tag_MAIN_TOOL_ITEM& item : page.toolItems() + page.taskItems())
        EXPECT_EQ(item.button->toolTip(), static_cast<QLabel*>(item.label)->text());

    // A click leaves no focus frame on a picture button.
    QPushButton* button = static_cast<QPushButton*>(page.FindItem(4u).button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->hasFocus());
}

TEST_P(StartPageTest, ItGoesGroupFirstThenEachItemsLabelAndButtonThenTheHeading)
{
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    std::vector<std::string> gone;
    {
        CStartPage page(boost::shared_ptr<CBoardSettingsHelper>(), &m_window);
        const auto note = [&gone](QObject* object, std::string name) {
            QObject::connect(object, &QObject::destroyed, [&gone, name] { gone.push_back(name); });
        };
        note(page.findChild<QButtonGroup*>(), "group");
        for (const tag_MAIN_TOOL_ITEM& item : page.toolItems() + page.taskItems()) {
            note(item.label, "label " + std::to_string(item.resourceID));
            note(item.button, "button " + std::to_string(item.resourceID));
        }
        note(page.tasksHeading(), "heading");
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"group", "label 100", "button 100", "label 4", "button 4", "label 2",
                                              "button 2", "label 5", "button 5", "label 10", "button 10", "label 11",
                                              "button 11", "label 22", "button 22", "label 9", "button 9",
                                              "heading"}));
}

INSTANTIATE_TEST_SUITE_P(Directions, StartPageTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

using page_test_support::Record;

struct OrientCase {
    const char* name;
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    bool enabled;
};

class StartPageOrientation : public ::testing::TestWithParam<OrientCase> {};

TEST_P(StartPageOrientation, TheItemFollowsTheListedBoards)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    QtTestApplication application{"minimal", "Tunewell"};
    ASSERT_NO_FATAL_FAILURE(InstallCatalogues());
    zbsettings::RegisterSignalTypes();
    RecordingSdkServer server;
    server.SetBoardList(GetParam().boards);
    server.Start();
    boost::shared_ptr<CBoardSettingsHelper> bridge = boost::make_shared<CBoardSettingsHelper>(false);
    const int count = static_cast<int>(GetParam().boards.size());
    ASSERT_TRUE(zbtest::Eventually([&] { return bridge->getZBSDK()->ZBSDKGetBoardCount() == count; }, 20000));
    CStartPage page(bridge, nullptr);
    QSignalSpy enabled(&page, SIGNAL(MessageToMain(UINT, QVariant)));
    page.EnableControls(false);
    EXPECT_EQ(page.FindItem(10u).button->isEnabled(), GetParam().enabled);
    EXPECT_EQ(page.FindItem(10u).label->isEnabled(), GetParam().enabled);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_EQ(enabled.at(0).at(1).toPoint(), QPoint(GetParam().enabled ? 1 : 0, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StartPageOrientation,
    ::testing::Values(OrientCase{"None", {}, false}, OrientCase{"OnlySlates", {Record(1, 64, 0)}, false},
                      OrientCase{"NoneConnected", {Record(1, 143, 5)}, false},
                      OrientCase{"CameraAwaitingCalibration", {Record(1, 150, 11)}, true},
                      OrientCase{"FirstNotSlateIsType16", {Record(1, 64, 0), Record(2, 166, 0)}, false},
                      OrientCase{"AWorkingBoard", {Record(1, 64, 0), Record(2, 143, 0)}, true}),
    [](const ::testing::TestParamInfo<OrientCase>& info) { return std::string(info.param.name); });

}  // namespace start_page_test
