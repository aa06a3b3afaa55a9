#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "CDialogs.h"
#include "CPage.h"
#include "CSettingsPage.h"
#include "CZentaBoard.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace {

class ModalPage : public CPage {
public:
    explicit ModalPage(bool modal, QWidget* parent = nullptr) : CPage(parent) { m_bModal = modal; }
};

// A parent that records the keys that reach it.
class KeyParent : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A tab that records what the frame calls on it.
class RecordingTab : public CSettingsPage {
public:
    using CSettingsPage::CSettingsPage;
    std::string calls;
    void SetControlsToSettings() override { calls += "set "; }
    void AdjustControls(ZB_BOARD_TYPE type) override { calls += "adjust" + std::to_string(type) + " "; }
};

// Answers every dialog at once and keeps what it was asked.
class ScriptedDialogs : public CDialogs {
public:
    ScriptedDialogs() { CDialogs::SetCurrent(this); }
    ~ScriptedDialogs() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        asked.push_back({parent, title, text});
        return QMessageBox::Ok;
    }
    struct Box {
        QWidget* parent;
        QString title;
        QString text;
    };
    std::vector<Box> asked;
};

class PageBaseTest : public WidgetTest {};

TEST_F(PageBaseTest, EscapeClosesModalAndPlainPagesOtherKeysReachTheParent)
{
    for (bool modal : {true, false}) {
        KeyParent parent;
        ModalPage page(modal, &parent);
        QSignalSpy closed(&page, SIGNAL(CloseApplication()));
        QTest::keyClick(&page, Qt::Key_Escape);
        QTest::keyClick(&page, Qt::Key_A);
        EXPECT_EQ(closed.count(), 1) << "modal " << modal;
        EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_A}) << "modal " << modal;
    }
}

TEST_F(PageBaseTest, ModalPagePaintsWhiteWithAFrameLineAndTheBar)
{
    ModalPage page(true);
    page.resize(200, 100);
    const QImage picture = Picture(page);
    const QColor barLine(125, 130, 135);
    struct Case {
        int x, y;
        QColor colour;
    } cases[] = {
        {10, 10, Qt::white},
        {199, 10, Qt::black},   // right edge
        {100, 66, Qt::white},   // just above the bar
        {100, 67, barLine},     // the bar's top
        {100, 99, barLine},     // the bar's bottom
        {0, 80, barLine},       // the bar's left
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
    // The gradient darkens from top to bottom.
    EXPECT_GT(picture.pixelColor(100, 70).red(), picture.pixelColor(100, 96).red());
    EXPECT_GT(picture.pixelColor(100, 96).red(), 160 - 1);
}

TEST_F(PageBaseTest, ShortModalPageHasItsBarAtOrAboveItsTop)
{
    ModalPage page(true);
    page.resize(100, 33);
    EXPECT_EQ(Pixel(page, 50, 0), QColor(125, 130, 135));
    page.resize(100, 20);
    EXPECT_EQ(Pixel(page, 50, 19), QColor(125, 130, 135));
    EXPECT_NE(Pixel(page, 50, 5), QColor(Qt::white));
}

TEST_F(PageBaseTest, PlainPagePaintsNothingOfItsOwn)
{
    ModalPage page(false);
    page.resize(100, 60);
    EXPECT_EQ(Pixel(page, 50, 50), page.palette().color(QPalette::Window));
}

TEST_F(PageBaseTest, BaseOperations)
{
    CPage page;
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.ResourceID(), 0);
    EXPECT_TRUE(page.SaveChanges());
    EXPECT_TRUE(page.Children().isEmpty());
}

TEST_F(PageBaseTest, SettingsChangedWithoutArgumentReachesABoolReceiverWithFalse)
{
    CPage page;
    CSettingsPage tab;
    QSignalSpy pageSpy(&page, SIGNAL(SettingsChanged(bool)));
    QSignalSpy tabSpy(&tab, SIGNAL(SettingsChanged(bool)));
    Q_EMIT page.SettingsChanged();
    Q_EMIT tab.SettingsChanged();
    Q_EMIT tab.SettingsChanged(true);
    ASSERT_EQ(pageSpy.count(), 1);
    EXPECT_FALSE(pageSpy.at(0).at(0).toBool());
    ASSERT_EQ(tabSpy.count(), 2);
    EXPECT_FALSE(tabSpy.at(0).at(0).toBool());
    EXPECT_TRUE(tabSpy.at(1).at(0).toBool());
}

TEST_F(PageBaseTest, TabSignalsCarryUintArguments)
{
    zbsettings::RegisterSignalTypes();
    CSettingsPage tab;
    QSignalSpy selected(&tab, SIGNAL(ControlSelected(UINT, UINT)));
    QSignalSpy message(&tab, SIGNAL(MessageToMain(UINT, QVariant)));
    ASSERT_TRUE(selected.isValid());
    ASSERT_TRUE(message.isValid());
    Q_EMIT tab.ControlSelected(13, 2);
    Q_EMIT tab.MessageToMain(7, QVariant(5));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<UINT>(), 13u);
    EXPECT_EQ(selected.at(0).at(1).value<UINT>(), 2u);
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.at(0).at(1).toInt(), 5);
}

TEST_F(PageBaseTest, TabShowAdjustsOnlyVelkaBoardsEveryTime)
{
    struct Case {
        bool hasBoard;
        ZB_BOARD_TYPE type;
        const char* calls;
    } cases[] = {
        {true, ZB_BOARD_TYPE_VELKA, "set adjust3 set adjust3 "},
        {true, ZB_BOARD_TYPE_TOUCH, "set set "},
        {true, ZB_BOARD_TYPE_KAVIO, "set set "},
        {false, ZB_BOARD_TYPE_VELKA, "set set "},
    };
    for (const Case& c : cases) {
        RecordingTab tab(c.hasBoard ? boost::make_shared<CZentaBoard>(c.type) : CZentaBoardPtr(), "Title", nullptr);
        tab.show();
        tab.hide();
        tab.show();
        EXPECT_EQ(tab.calls, c.calls) << c.type << " board " << c.hasBoard;
        EXPECT_TRUE(tab.isVisible());
        EXPECT_EQ(tab.Title(), "Title");
    }
}

TEST_F(PageBaseTest, TabWithoutHelpTopicSaysTheFileCouldNotBeOpened)
{
    ScriptedDialogs dialogs;
    CSettingsPage tab;
    tab.LaunchHelp();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].parent, &tab);
    EXPECT_EQ(dialogs.asked[0].title, "ZENTA Settings");
    EXPECT_EQ(dialogs.asked[0].text, "Could not open the file.");
}

}  // namespace
