// The slate's display tab: the desktop's screens and the whole surface, the stored rectangle
// matched within 4 pixels, and the chosen entry's rectangle stored with inclusive edges.

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <boost/make_shared.hpp>

#include <memory>

#include "CSettings.h"
#include "CSettingsSlateOrient.h"
#include "CZentaBoard.h"
#include "SettingsGroups.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace slate_orient_test {

struct Rect {
    int left, top, right, bottom;
};

class SlateTab {
public:
    explicit SlateTab(int model = 0) : board(boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(2)))
    {
        board->setSettings(boost::make_shared<CSettings>());
        board->getSettings()->setHardwareModelNumber(static_cast<uint8_t>(model));
        tab = std::make_unique<CSettingsSlateOrient>(board, "Orientation", nullptr);
        box = tab->findChild<QComboBox*>("displayComboBox");
    }
    CSettings& settings() { return *board->getSettings(); }
    void Store(Rect r) { settings().setOrientDisplayRect(CRect(r.left, r.top, r.right, r.bottom)); }
    CRect Stored() { return settings().getOrientSettings().DisplayRect; }
    QStringList Entries() const
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsSlateOrient> tab;
    QComboBox* box;
};

class SlateOrientTest : public WidgetTest {};

TEST_F(SlateOrientTest, OneScreenIsOneEntryAndChoosingItStoresItsInclusiveRectangle)
{
    SlateTab slate;
    EXPECT_EQ(slate.tab->objectName(), "SlateOrientForm");
    ASSERT_NE(slate.box, nullptr);
    EXPECT_EQ(slate.Entries(), QStringList{"Display 1"});
    // The first entry became current while the list was built: nothing was stored.
    slate.settings().setOrientChanged(false);
    slate.Store({0, 0, 0, 0});
    QSignalSpy changed(slate.tab.get(), SIGNAL(SettingsChanged(bool)));
    slate.box->setCurrentIndex(-1);
    EXPECT_EQ(changed.count(), 0);
    slate.box->setCurrentIndex(0);
    EXPECT_EQ(slate.Stored(), CRect(0, 0, 1279, 1023));
    EXPECT_TRUE(slate.settings().getOrientSettings().Changed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed[0][0].toBool());
}

TEST_F(SlateOrientTest, AStoredRectangleWithinFourPixelsOnEveryEdgeSelectsItsScreen)
{
    const struct {
        Rect stored;
        int index;
    } cases[] = {
        {{0, 0, 1279, 1023}, 0},     {{4, 4, 1283, 1027}, 0},    {{-4, -4, 1275, 1019}, 0},
        {{5, 0, 1279, 1023}, -1},    {{0, -5, 1279, 1023}, -1},  {{0, 0, 1284, 1023}, -1},
        {{0, 0, 1279, 1018}, -1},    {{0, 0, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        SlateTab slate;
        slate.Store(c.stored);
        slate.settings().setOrientChanged(false);
        slate.tab->SetControlsToSettings();
        EXPECT_EQ(slate.box->currentIndex(), c.index) << c.stored.left << " " << c.stored.top;
        // The entry already current stores nothing; no match leaves the record alone.
        EXPECT_EQ(slate.Stored(), CRect(c.stored.left, c.stored.top, c.stored.right, c.stored.bottom));
        EXPECT_FALSE(slate.settings().getOrientSettings().Changed);
    }
}

TEST_F(SlateOrientTest, TheCaptionNamesTheSkyquillForModel64)
{
    EXPECT_EQ(SlateTab(64).tab->findChild<QLabel*>("label")->text(), "Select a display for your Skyquill device:");
    EXPECT_EQ(SlateTab(63).tab->findChild<QLabel*>("label")->text(),
              "Select a display for your ZENTA Slate device:");
}

TEST_F(SlateOrientTest, WithoutABoardOrRecordNothingIsFilledOrStored)
{
    CSettingsSlateOrient empty(boost::shared_ptr<CZentaBoard>(), "Orientation", nullptr);
    QComboBox* box = empty.findChild<QComboBox*>("displayComboBox");
    QSignalSpy changed(&empty, SIGNAL(SettingsChanged(bool)));
    empty.SetControlsToSettings();
    box->setCurrentIndex(-1);
    box->setCurrentIndex(0);
    EXPECT_EQ(changed.count(), 0);
    empty.EnableAllControls(false);
    EXPECT_FALSE(box->isEnabled());
    empty.EnableAllControls(true);
    EXPECT_TRUE(box->isEnabled());

    boost::shared_ptr<CZentaBoard> bare = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(2));
    bare->setSettings(boost::shared_ptr<CSettings>());
    CSettingsSlateOrient tab(bare, "Orientation", nullptr);
    tab.SetControlsToSettings();
    tab.findChild<QComboBox*>("displayComboBox")->setCurrentIndex(-1);
    tab.findChild<QComboBox*>("displayComboBox")->setCurrentIndex(0);
}

// Two screens at the origin, 1280 x 1024 and 1024 x 768, joined by Xinerama.
class TwoScreenSlateOrientTest : public WidgetTest {
public:
    static void SetUpTestSuite() { WidgetTest::SetUpTestSuite(2); }
};

TEST_F(TwoScreenSlateOrientTest, TwoScreensGiveThreeEntriesTheLastTheirUnion)
{
    SlateTab slate;
    ASSERT_EQ(slate.Entries(), (QStringList{"Display 1", "Display 2", "Entire Surface"}));
    const struct {
        int index;
        CRect rect;
    } cases[] = {{1, CRect(0, 0, 1023, 767)}, {0, CRect(0, 0, 1279, 1023)}, {2, CRect(0, 0, 1279, 1023)}};
    for (const auto& c : cases) {
        slate.box->setCurrentIndex(c.index);
        EXPECT_EQ(slate.Stored(), c.rect) << c.index;
    }
}

TEST_F(TwoScreenSlateOrientTest, ShowingAMatchBeyondTheFirstEntryStoresAndMarksIt)
{
    SlateTab slate;
    slate.Store({2, -3, 1025, 770});
    slate.settings().setOrientChanged(false);
    QSignalSpy changed(slate.tab.get(), SIGNAL(SettingsChanged(bool)));
    slate.tab->SetControlsToSettings();
    EXPECT_EQ(slate.box->currentIndex(), 1);
    EXPECT_EQ(slate.Stored(), CRect(0, 0, 1023, 767));
    EXPECT_TRUE(slate.settings().getOrientSettings().Changed);
    EXPECT_EQ(changed.count(), 1);
}

// The first screen and the whole surface have one rectangle: the later entry is chosen.
TEST_F(TwoScreenSlateOrientTest, OfTwoMatchingEntriesTheLaterWins)
{
    SlateTab slate;
    slate.Store({1, 1, 1280, 1024});
    slate.tab->SetControlsToSettings();
    EXPECT_EQ(slate.box->currentIndex(), 2);
}

class SlateOrientHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(SlateOrientHelpTest, HelpOpensTheProgramsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        SlateTab slate;
        slate.tab->LaunchHelp();
    }), "TWTunewell");
}

}  // namespace slate_orient_test
