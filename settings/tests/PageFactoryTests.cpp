// A board's tabs from the page factories: which, in which order, under which titles, and what
// each tab is asked after it is made.

#include <QPushButton>
#include <QSignalSpy>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "CAnnotationArray.h"
#include "CDefaultManager.h"
#include "CNoBoardPageFactory.h"
#include "CPageFactory.h"
#include "CSettings.h"
#include "CSettingsAdvanced.h"
#include "CSettingsFulcraPenTray.h"
#include "CSettingsHardware.h"
#include "CSettingsOrient.h"
#include "CSettingsOutput.h"
#include "CSettingsPellionPenTray.h"
#include "CSettingsPodiumPenTray.h"
#include "CSettingsProximity.h"
#include "CSettingsSlateOrient.h"
#include "CSettingsSlatePenTray.h"
#include "CZentaBoard.h"
#include "PageTestSupport.h"
#include "WidgetTest.h"

namespace page_factory_test {

struct Flags {
    bool hardware;
    unsigned char orient;
    bool mouse, output, advanced;
    unsigned char buttons;
    bool iconStrip, videoToUSB, proximity;
};

const char kHardware[] = "Hardware Info & Settings";
const char kOrient[] = "Orientation/Alignment Settings";
const char kMouse[] = "Mouse and Gesture Settings";
const char kOutput[] = "Arrange Video Output";
const char kAdvanced[] = "Advanced Settings";
const char kPens[] = "Pen and Button Settings";
const char kIconStrip[] = "Set Up Underlay and Icon Strip";
const char kVideoToUSB[] = "Video and Input Touch Settings";
const char kProximity[] = "Proximity Settings";

class PageFactoryTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_board->setType(ZB_BOARD_TYPE_VELKA);
    }

    CSettingsPageList Build(CPageFactory& factory, const Flags& f, boost::shared_ptr<CZentaBoard> board)
    {
        CSettingsPageList pages(new CAtlArray<boost::shared_ptr<CSettingsPage>>);
        factory.AddPagesToList(board, pages, &m_parent, f.hardware, f.orient, f.mouse, f.output, f.advanced, f.buttons,
                               f.iconStrip, f.videoToUSB, f.proximity);
        return pages;
    }

    static std::vector<std::string> Titles(const CSettingsPageList& pages)
    {
        std::vector<std::string> titles;
        for (unsigned i = 0; i < pages->GetCount(); ++i)
            titles.push_back(pages->GetAt(i)->Title().toStdString());
        return titles;
    }

    // A pen tray shows its factory pens in the record it keeps for Defaults.
    static bool FactoryPens(const boost::shared_ptr<CSettingsPage>& tab)
    {
        tag_PEN_AND_BUTTON_SETTINGS kept{};
        if (auto* tray = dynamic_cast<const CPenTrayPictureTab*>(tab.get()))
            kept = tray->DefaultSettings();
        else if (auto* podium = dynamic_cast<const CSettingsPodiumPenTray*>(tab.get()))
            kept = podium->DefaultSettings();
        else if (auto* slate = dynamic_cast<const CSlatePenTrayTab*>(tab.get()))
            kept = slate->DefaultSettings();
        else if (auto* fulcra = dynamic_cast<const CSettingsFulcraPenTray*>(tab.get()))
            kept = fulcra->DefaultSettings();
        return kept.PenArray && kept.PenArray->GetCount() == 4;
    }
    // Whether the tab's value controls are off: the orientation tab's own, another tab's whole self;
    // the hardware tab has none.
    static bool ControlsOff(const boost::shared_ptr<CSettingsPage>& tab)
    {
        if (auto* orient = dynamic_cast<CSettingsOrient*>(tab.get()))
            return !orient->findChild<QWidget*>("quickButton")->isEnabled();
        return page_test_support::ControlsOff(*tab);
    }
    // The hardware tab shows the battery only once adjusted for a slate.
    static bool AdjustedForASlate(const boost::shared_ptr<CSettingsPage>& tab)
    {
        return !dynamic_cast<CSettingsHardware&>(*tab).findChild<QWidget*>("batteryWidget")->isHidden();
    }

    QWidget m_parent;
    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(1);
};

TEST_F(PageFactoryTest, TheFlagsNameTheTabsInTheirOrder)
{
    const struct {
        Flags flags;
        std::vector<std::string> titles;
    } cases[] = {
        {{true, 1, true, true, true, 4, false, false, false}, {kPens, kOrient, kMouse, kOutput, kAdvanced, kHardware}},
        {{true, 2, true, true, true, 2, true, false, false},
         {kPens, kOrient, kMouse, kOutput, kAdvanced, kIconStrip, kHardware}},
        {{true, 1, true, true, true, 0, false, false, false}, {kHardware, kOrient, kMouse, kOutput, kAdvanced}},
        {{true, 0, false, false, false, 0, false, false, false}, {kHardware}},
        {{false, 0, false, false, false, 0, false, false, false}, {}},
        {{true, 1, true, true, true, 6, true, true, true},
         {kPens, kOrient, kMouse, kOutput, kAdvanced, kIconStrip, kVideoToUSB, kProximity, kHardware}},
        {{true, 3, false, false, false, 9, false, false, false}, {kHardware}},
        {{true, 1, true, false, false, 9, false, false, false}, {kOrient, kMouse, kHardware}},
        {{false, 1, false, false, false, 1, false, false, false}, {kPens, kOrient}},
    };
    CPageFactory factory;
    for (const auto& c : cases) {
        const CSettingsPageList pages = Build(factory, c.flags, m_board);
        EXPECT_EQ(Titles(pages), c.titles) << int(c.flags.buttons) << " " << int(c.flags.orient);
        for (unsigned i = 0; i < pages->GetCount(); ++i)
            EXPECT_EQ(pages->GetAt(i)->parentWidget(), &m_parent);
    }
    // The family and slate tabs are theirs.
    CSettingsPageList fulcra = Build(factory, {false, 2, false, false, false, 4, false, false, false}, m_board);
    EXPECT_TRUE(dynamic_cast<CSettingsFulcraPenTray*>(fulcra->GetAt(0).get()));
    EXPECT_TRUE(dynamic_cast<CSettingsSlateOrient*>(fulcra->GetAt(1).get()));
    EXPECT_TRUE(dynamic_cast<CSettingsPellionPenTray*>(
        Build(factory, {false, 0, false, false, false, 6, false, false, false}, m_board)->GetAt(0).get()));
    EXPECT_TRUE(dynamic_cast<CSettingsSlatePenTray*>(
        Build(factory, {false, 0, false, false, false, 2, false, false, false}, m_board)->GetAt(0).get()));
    // No list, nothing made.
    factory.AddPagesToList(m_board, CSettingsPageList(), &m_parent, true, 1, true, true, true, 1, true, true, true);
}

TEST_F(PageFactoryTest, EachTabIsGivenItsGroupsFactoryValuesAndOnlyTheBoardsOwnGroupsItsFamily)
{
    CPageFactory factory;
    const CSettingsPageList pages = Build(factory, {true, 1, true, true, true, 1, true, true, true}, m_board);
    ASSERT_EQ(pages->GetCount(), 9u);
    // The mouse tab: adjusted for a VELKA board without touch recognition, and given its factory
    // record, which its defaults button writes.
    QWidget& mouse = *pages->GetAt(2);
    EXPECT_TRUE(mouse.findChild<QWidget*>("aboutTouchLbl")->isHidden());
    m_board->getSettings()->setMouseDoubleClickZone(7);
    mouse.findChild<QPushButton*>("defaultsButton")->click();
    EXPECT_EQ(m_board->getSettings()->getMouseSettings().DoubleClickZone,
              CDefaultManager().getDefaultMouseSettings(m_board).DoubleClickZone);
    // The video output tab keeps the factory record for its Defaults button.
    m_board->getSettings()->setVideoOutputSettings({2, 3, true, false, true, false});
    dynamic_cast<CSettingsOutput&>(*pages->GetAt(3)).form().defaultsButton->click();
    const tag_VIDEO_OUTPUT_SETTINGS output = m_board->getSettings()->getVideoOutputSettings();
    EXPECT_EQ(output.NumberColumns, 1.0f);
    EXPECT_EQ(output.NumberRows, 1.0f);
    EXPECT_FALSE(output.OverrideVideoOutput || output.OrientMultipleDisplays);
    EXPECT_TRUE(output.OverrideVideoOutputEnabled && output.Changed);
    // The advanced tab keeps the factory record for its Defaults button.
    m_board->getSettings()->setAdvancedSettings({true, true, true, true, false});
    dynamic_cast<CSettingsAdvanced&>(*pages->GetAt(4)).form().defaultsButton->click();
    const tag_ADVANCED_SETTINGS axes = m_board->getSettings()->getAdvancedSettings();
    EXPECT_FALSE(axes.SwapVerticalAndHorizontal || axes.FlipHorizontal || axes.FlipVertical || axes.AutoAdjustAxis);
    EXPECT_TRUE(axes.Changed);
    // The pen tray tab keeps the factory record for its Defaults button.
    m_board->getSettings()->setPenAndButtonEraserThickness(75);
    pages->GetAt(0)->findChild<QPushButton*>("defaultsButton")->click();
    EXPECT_EQ(m_board->getSettings()->getPenAndButtonSettings().EraserThickness, 50);
    const unsigned proximity = 7;
    // The proximity tab keeps the factory record for its Defaults button.
    m_board->getSettings()->setProximitySettings({60, false, false, false});
    dynamic_cast<CSettingsProximity&>(*pages->GetAt(proximity)).form().defaultsButton->click();
    const tag_PROXIMITY_SETTINGS written = m_board->getSettings()->getProximitySettings();
    EXPECT_EQ(written.ReEnableTimeOut, 10);
    EXPECT_TRUE(written.IsOn);
    EXPECT_TRUE(written.Changed);
    // The orientation tab: adjusted for a VELKA board other than model 143 (no wide choice) and
    // given its factory record, which its defaults button writes.
    QWidget& orient = *pages->GetAt(1);
    EXPECT_TRUE(orient.findChild<QWidget*>("radioButton_2")->isHidden());
    m_board->getSettings()->setOrientPrecision(42);
    orient.findChild<QPushButton*>("defaultsButton")->click();
    EXPECT_EQ(m_board->getSettings()->getOrientSettings().Precision,
              CDefaultManager().getDefaultOrientSettings(m_board).Precision);
    // The hardware tab is adjusted for the board's type.
    EXPECT_FALSE(AdjustedForASlate(pages->GetAt(8)));
    m_board->setType(ZB_BOARD_TYPE(2));
    EXPECT_TRUE(AdjustedForASlate(Build(factory, {true, 0, false, false, false, 0, false, false, false}, m_board)->GetAt(0)));
    m_board->setType(ZB_BOARD_TYPE_VELKA);
    for (unsigned char buttons = 2; buttons <= 8; ++buttons)
        EXPECT_TRUE(FactoryPens(Build(factory, {false, 2, false, false, false, buttons, false, false, false}, m_board)
                                    ->GetAt(0)))
            << int(buttons);
}

TEST_F(PageFactoryTest, AnEmptyBoardsTabsAreNeverAdjusted)
{
    CPageFactory factory;
    const CSettingsPageList pages =
        Build(factory, {true, 1, true, true, true, 0, true, true, true}, boost::shared_ptr<CZentaBoard>());
    ASSERT_EQ(pages->GetCount(), 8u);
    EXPECT_FALSE(AdjustedForASlate(pages->GetAt(0)));
    EXPECT_FALSE(pages->GetAt(1)->findChild<QWidget*>("radioButton_2")->isHidden());
    EXPECT_FALSE(pages->GetAt(2)->findChild<QWidget*>("aboutTouchLbl")->isHidden());
    // Every pen and button family takes the factory pens of a board without a record.
    CNoBoardPageFactory noBoard;
    for (CPageFactory* each : {&factory, static_cast<CPageFactory*>(&noBoard)})
        for (unsigned char buttons = 1; buttons <= 8; ++buttons) {
            const CSettingsPageList tabs =
                Build(*each, {true, 0, false, false, false, buttons, false, false, false}, boost::shared_ptr<CZentaBoard>());
            ASSERT_EQ(Titles(tabs), (std::vector<std::string>{kPens, kHardware})) << int(buttons);
            if (buttons >= 2)
                EXPECT_TRUE(FactoryPens(tabs->GetAt(0))) << int(buttons);
        }
    CSettingsPageList fixed(new CAtlArray<boost::shared_ptr<CSettingsPage>>);
    noBoard.AddPagesToList(boost::shared_ptr<CZentaBoard>(), fixed, &m_parent);
    EXPECT_EQ(fixed->GetCount(), 6u);
}

TEST_F(PageFactoryTest, ABoardWithoutDataHasItsOwnGroupsTabsTurnedOff)
{
    CNoBoardPageFactory factory;
    const CSettingsPageList pages = Build(factory, {true, 1, true, true, true, 1, true, true, true}, m_board);
    ASSERT_EQ(pages->GetCount(), 9u);
    // The hardware tab, last, has no controls to turn off.
    const std::vector<bool> enabled = {false, false, false, false, false, true, true, true, true};
    for (unsigned i = 0; i < pages->GetCount(); ++i)
        EXPECT_EQ(!ControlsOff(pages->GetAt(i)), enabled[i]) << i;
    // The pen tray: turned off and without its wireless pen.
    EXPECT_FALSE(pages->GetAt(0)->findChild<QWidget*>("defaultsButton")->isEnabled());
    EXPECT_TRUE(pages->GetAt(0)->findChild<QWidget*>("halcyraPenButton")->isHidden());
    // A family's tab, the slate's orientation: controls on.
    const CSettingsPageList slate = Build(factory, {false, 2, false, false, false, 2, false, false, false}, m_board);
    EXPECT_TRUE(slate->GetAt(0)->isEnabled());
    EXPECT_TRUE(slate->GetAt(1)->isEnabled());

    // The fixed set.
    CSettingsPageList fixed(new CAtlArray<boost::shared_ptr<CSettingsPage>>);
    factory.AddPagesToList(m_board, fixed, &m_parent);
    EXPECT_EQ(Titles(fixed), (std::vector<std::string>{kPens, kOrient, kMouse, kOutput, kAdvanced, kHardware}));
    for (unsigned i = 0; i + 1 < fixed->GetCount(); ++i)
        EXPECT_TRUE(ControlsOff(fixed->GetAt(i))) << i;
}

// A pen the board lacks opens no properties window: nothing is marked.
TEST_F(PageFactoryTest, APenIsCustomizedOnlyWhenTheBoardHasIt)
{
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    CDefaultManager().getDefaultPenAnnotations(pens);
    m_board->getSettings()->setPenAndButtonPenArray(pens);
    m_board->getSettings()->setPenAndButtonChanged(false);
    CSettingsPage tab(m_board, "tab", &m_parent);
    QSignalSpy changed(&tab, SIGNAL(SettingsChanged(bool)));
    EXPECT_FALSE(tab.customizePen(ZB_BOARD_PEN(4)));
    EXPECT_FALSE(tab.customizePen(ZB_BOARD_PEN(-1)));
    EXPECT_FALSE(m_board->getSettings()->penAndButtonSettingsChanged());
    EXPECT_EQ(changed.count(), 0);
    CSettingsPage none(boost::shared_ptr<CZentaBoard>(), "tab", &m_parent);
    EXPECT_FALSE(none.customizePen(ZB_PEN_BLACK));
}

}  // namespace page_factory_test
