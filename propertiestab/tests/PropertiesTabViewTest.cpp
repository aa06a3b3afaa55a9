// The properties tab view and its pages on screen: button stacking, the selected page and the
// save button, the fourth group button, scrolling a page that does not fit.
#include <QImage>
#include <QPushButton>

#include "CPropertiesTab.h"
#include "CQtPropertiesTabConfigurator.h"
#include "PropertiesTabItemView.h"
#include "PropertiesTabTestSupport.h"
#include "PropertiesTabView.h"
#include "SDBrushConfigure.h"

namespace properties_tab_view_test {

// Counts the save requests; the rest of the host's side is not used by the view.
class SaveCounter : public SilentNotifier {
public:
    void OnSaveToolSettings() override { ++saves; }

    int saves = 0;
};

class ViewTest : public OffscreenWidgetTest {
protected:
    ViewTest()
    {
        m_view.Setup("Save Tool Properties");
        m_view.resize(250, 400);
        m_view.show();
    }
    PropertiesTabItemView* AddPage(const QString& name)
    {
        auto* page = new PropertiesTabItemView;
        page->setObjectName(name);
        m_view.addPropertyGroup(name, page);
        return page;
    }
    QList<QPushButton*> GroupButtons() const
    {
        QList<QPushButton*> buttons = m_view.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        buttons.removeOne(SaveButton());
        return buttons;
    }
    QPushButton* SaveButton() const
    {
        for (QPushButton* button : m_view.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->text() == "Save Tool Properties")
                return button;
        return nullptr;
    }

    PropertiesTabView m_view;
};

TEST_F(ViewTest, ButtonsStackAboveTheSelectedPageAndTheSaveButton)
{
    PropertiesTabItemView* fill = AddPage("Fill Effects");
    PropertiesTabItemView* line = AddPage("Line Style");
    AddPage("Text Style");
    const QList<QPushButton*> buttons = GroupButtons();
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->geometry(), QRect(0, 25 * i, 250, 25)) << i;
        EXPECT_EQ(buttons[i]->font().weight(), i == 0 ? 75 : 50) << i;
        const QPalette& palette = buttons[i]->palette();
        EXPECT_EQ(palette.brush(buttons[i]->backgroundRole()).color() == palette.color(QPalette::Highlight), i == 0)
            << "only the selected button takes the highlight, " << i;
    }
    EXPECT_EQ(m_view.selectedPropertyGroup(), "Fill Effects");
    EXPECT_TRUE(fill->isVisible());
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(fill->geometry(), QRect(0, 80, 250, 319));
    KeepScreenshot(m_view, "view-three-pages");

    m_view.setSaveToolSettingsVisible(true);
    EXPECT_EQ(fill->height(), 319 - 43);
    ASSERT_NE(SaveButton(), nullptr);
    EXPECT_TRUE(SaveButton()->isVisible());
    EXPECT_EQ(SaveButton()->y(), 399 - 34);
    EXPECT_EQ(SaveButton()->x(), (249 - SaveButton()->width()) / 2);
    EXPECT_FALSE(SaveButton()->isEnabled());
    m_view.setSaveToolSettingsEnabled(true);
    EXPECT_TRUE(SaveButton()->isEnabled());
    KeepScreenshot(m_view, "view-save-button");

    LeftClick(buttons[1], QPoint(5, 5));
    EXPECT_EQ(m_view.selectedPropertyGroup(), "Line Style");
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(fill->isVisible());
    EXPECT_EQ(buttons[1]->font().weight(), 75);
}

TEST_F(ViewTest, SaveFlagsLayOutOnlyWhenTheyChange)
{
    PropertiesTabItemView* page = AddPage("Line Style");
    m_view.setSaveToolSettingsVisible(true);
    m_view.setSaveToolSettingsEnabled(true);
    const QRect laidOut = page->geometry();
    page->setGeometry(0, 0, 10, 10);
    m_view.setSaveToolSettingsVisible(true);
    m_view.setSaveToolSettingsEnabled(true);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 10, 10));
    m_view.setSaveToolSettingsEnabled(false);
    EXPECT_EQ(page->geometry(), laidOut);
}

TEST_F(ViewTest, TheFourthButtonSelectsItsGroupToo)
{
    for (const char* name : {"One", "Two", "Three", "Four"})
        AddPage(name);
    const QList<QPushButton*> buttons = GroupButtons();
    ASSERT_EQ(buttons.size(), 4);
    LeftClick(buttons[3], QPoint(5, 5));
    EXPECT_EQ(m_view.selectedPropertyGroup(), "Four");
    m_view.removePropertyGroup("One");
    LeftClick(GroupButtons()[0], QPoint(5, 5));
    EXPECT_EQ(m_view.selectedPropertyGroup(), "Two") << "a button serves its own group after removals";
    m_view.removePropertyGroup("Two");
    EXPECT_EQ(m_view.selectedPropertyGroup(), "Three");
    m_view.removeAllPropertyGroups();
    EXPECT_TRUE(m_view.selectedPropertyGroup().isEmpty());
    EXPECT_TRUE(GroupButtons().isEmpty());
}

TEST_F(ViewTest, WithNoGroupMeetingTheMaskOnlyTheSaveButtonShowsAtFourteen)
{
    boost::shared_ptr<CPropertiesTab> tab(new CPropertiesTab(&m_view));
    CAtlString title(L"Line Style");
    auto* page = new PropertiesTabItemView;
    CPropertiesTabGroupPtr group(new CPropertiesTabGroup(title, PROPTABITEM_LINE_STYLE, 0x1, page));
    tab->AddPropertyGroup(group);
    tab->SetSaveToolSettingsVisible(true);
    CQtPropertiesTabConfigurator configurator;
    configurator.SetPropertiesTab(tab);
    configurator.LayoutPropertiesTab(0x2);
    EXPECT_TRUE(GroupButtons().isEmpty());
    ASSERT_NE(SaveButton(), nullptr);
    EXPECT_EQ(SaveButton()->y(), 14);
    EXPECT_TRUE(SaveButton()->isVisible());
    KeepScreenshot(m_view, "view-no-group");
    delete page;
}

TEST_F(ViewTest, TheSaveButtonReachesTheNotifierOnlyOnceThereIsOne)
{
    m_view.setSaveToolSettingsVisible(true);
    m_view.setSaveToolSettingsEnabled(true);
    ASSERT_NE(SaveButton(), nullptr);
    LeftClick(SaveButton(), QPoint(3, 3));
    auto counter = boost::shared_ptr<SaveCounter>(new SaveCounter);
    boost::shared_ptr<IPropertiesChangeNotifier> notifier = counter;
    m_view.SetChangeNotifier(notifier);
    LeftClick(SaveButton(), QPoint(3, 3));
    EXPECT_EQ(counter->saves, 1);
}

TEST_F(ViewTest, ALayoutBeforeATabOrViewDoesNothingAndNoGroupsKeepTheFlags)
{
    CQtPropertiesTabConfigurator configurator;
    configurator.LayoutPropertiesTab(~0ull);
    boost::shared_ptr<CPropertiesTab> tab(new CPropertiesTab);
    tab->SetSaveToolSettingsVisible(true);
    configurator.SetPropertiesTab(tab);
    configurator.LayoutPropertiesTab(~0ull);
    EXPECT_FALSE(m_view.isSaveToolSettingsVisible());

    m_view.setSaveToolSettingsEnabled(true);
    tab->SetUIView(&m_view);
    m_view.setSuppressLayout(true);
    configurator.LayoutPropertiesTab(~0ull);
    EXPECT_FALSE(m_view.isSaveToolSettingsVisible()) << "a tab without groups hands over no flags";
    EXPECT_TRUE(m_view.isSaveToolSettingsEnabled());
    EXPECT_TRUE(m_view.isSuppressingLayout()) << "the suppression it had";
}

TEST(PropertiesChangeNotifier, TheDefaultBrushQueryAcceptsAndChangesNothing)
{
    SaveCounter host;
    SDBrushConfigure fill;
    fill.SetActiveBrushType(eSDBrushTypeHatch);
    const SDBrushConfigure before = fill;
    EXPECT_TRUE(host.OnQueryBrush(eSDBrushTypeTexture, fill));
    EXPECT_EQ(fill, before);
}

// A page of the given height holding controls of the given heights.
class PageTest : public OffscreenWidgetTest {
protected:
    void Build(int height, std::initializer_list<int> heights)
    {
        for (int h : heights) {
            auto* control = new QWidget(&m_page);
            control->setGeometry(0, int(m_controls.size()) * 300, 100, h);
            m_controls.push_back(control);
        }
        m_page.resize(250, height);
        m_page.show();
        m_page.doLayout();
    }
    QList<QPushButton*> ScrollButtons() const { return m_page.findChildren<QPushButton*>(); }
    int FirstTop() const { return m_controls.front()->y(); }

    PropertiesTabItemView m_page;
    std::vector<QWidget*> m_controls;
};

TEST_F(PageTest, ControlsStackWithoutTheHiddenOnes)
{
    Build(400, {100, 50, 30});
    m_controls[1]->hide();
    m_page.doLayout();
    EXPECT_EQ(m_controls[0]->geometry(), QRect(10, 10, 230, 100));
    EXPECT_EQ(m_controls[2]->geometry(), QRect(10, 120, 230, 30));
    for (QPushButton* button : ScrollButtons())
        EXPECT_FALSE(button->isVisible());
    KeepScreenshot(m_page, "page-stacked");
}

TEST_F(PageTest, TheFrameShadesTheInsideAndLeavesTheCornersOut)
{
    Build(200, {});
    const QImage picture = m_page.grab().toImage();
    const QColor background = m_page.palette().color(QPalette::Window);
    const QColor middle = picture.pixelColor(125, 100);
    EXPECT_NEAR(middle.red(), background.red() * 240 / 255, 2) << "a soft black of alpha 15";
    EXPECT_NEAR(middle.blue(), background.blue() * 240 / 255, 2);
    EXPECT_EQ(picture.pixelColor(1, 198), background) << "the rounded corners";
    EXPECT_EQ(picture.pixelColor(248, 198), background);
}

TEST_F(PageTest, ScrollButtonsShowWhenOnePixelShort)
{
    Build(230, {100, 100});
    for (QPushButton* button : ScrollButtons())
        EXPECT_FALSE(button->isVisible());
    m_page.resize(250, 229);
    const QList<QPushButton*> buttons = ScrollButtons();
    ASSERT_EQ(buttons.size(), 2);
    for (QPushButton* button : buttons)
        EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(buttons[0]->geometry(), QRect(225, 5, 20, 20));
    EXPECT_EQ(buttons[1]->geometry(), QRect(225, 204, 20, 20));
    KeepScreenshot(m_page, "page-scroll-buttons");
}

TEST_F(PageTest, ScrollingStopsAtTheEnds)
{
    Build(160, {100, 100});
    const QList<QPushButton*> buttons = ScrollButtons();
    ASSERT_EQ(buttons.size(), 2);
    LeftClick(buttons[1], QPoint(5, 5));
    EXPECT_EQ(FirstTop(), -70 + 10) << "the 70 pixels of overflow, not the increment";
    LeftClick(buttons[1], QPoint(5, 5));
    EXPECT_EQ(FirstTop(), -70 + 10);
}

TEST_F(PageTest, ScrollingUpGoesBackToTheTop)
{
    Build(200, {150, 150, 150});
    m_page.setScrollIncrement(200);
    m_page.scrollDownPressed();
    EXPECT_EQ(FirstTop(), -200 + 10);
    m_page.setScrollIncrement(150);
    m_page.scrollUpPressed();
    EXPECT_EQ(FirstTop(), -50 + 10);
    m_page.scrollUpPressed();
    EXPECT_EQ(FirstTop(), 10);
    m_page.scrollUpPressed();
    EXPECT_EQ(FirstTop(), 10);
}

}  // namespace properties_tab_view_test
