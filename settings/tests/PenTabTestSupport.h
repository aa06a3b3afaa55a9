#pragma once
// Helpers of the RK315 and Fulcra tab tests: the fixture with the tab's children and dots, the
// program-wide calligraphic ink seen from two boards, the address a tab's help opens, and the main
// window on a stand-in service showing a board's settings page.

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "LauncherTestSupport.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SignalWiring.h"
#include "Tunewell.h"
#include "WidgetTest.h"

namespace pen_tab_test_support {

class PenTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
    }
    void TearDown() override
    {
        CSettings::m_bCalligraphicInkDefault = false;
        WidgetTest::TearDown();
    }

    template <class T>
    static T* Child(QWidget& tab, const char* name)
    {
        T* child = tab.findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    static QPushButton* Button(QWidget& tab, const char* name) { return Child<QPushButton>(tab, name); }
    static QImage Icon(QPushButton* button) { return button->icon().pixmap(button->iconSize()).toImage(); }
    // The colour in the middle of the button's dot.
    static QColor Dot(QPushButton* button) { return Icon(button).pixelColor(15, button->height() / 2); }

    // The first board's box, clicked, is the second board's value and waits for Apply.
    static void ExpectOneCalligraphicInk(CSettingsPage& tab, const boost::shared_ptr<CZentaBoard>& first,
                                         CSettingsPage& other, const boost::shared_ptr<CZentaBoard>& second)
    {
        QSignalSpy changed(&tab, SIGNAL(SettingsChanged(bool)));
        Child<QCheckBox>(tab, "calligraphicInkCheckbox")->click();
        EXPECT_TRUE(second->getSettings()->getPenAndButtonSettings().CalligraphicInkDefault);
        EXPECT_TRUE(first->getSettings()->penAndButtonSettingsChanged());
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
        other.SetControlsToSettings();
        EXPECT_TRUE(Child<QCheckBox>(other, "calligraphicInkCheckbox")->isChecked());
    }
};

class PenTabHelpTest : public launchertest::LauncherTest {
protected:
    // The address the browser was asked for while `openHelp` ran.
    std::string AddressOpened(const std::function<void()>& openHelp)
    {
        QtTestApplication application("minimal", "zbsettings_tests");
        const std::string opener = Stub("path/xdg-open");
        openHelp();
        const std::vector<launchertest::Call> calls = Calls(1);
        EXPECT_EQ(calls.size(), 1u);
        return calls.size() == 1 && calls[0].size() == 2 && calls[0][0] == opener ? calls[0][1] : std::string();
    }
};

// The main window on a stand-in service that lists no boards, with the board, working, added to its
// list and its settings page shown at the first tab. Inside a network namespace of the test's own.
class MainWindowOnStandIn {
public:
    explicit MainWindowOnStandIn(const boost::shared_ptr<CZentaBoard>& board)
    {
        zbsettings::RegisterSignalTypes();
        m_server.SetBoardList({});
        m_server.Start();
        SetTunewellExit(&NoExit);
        m_window.reset(new Tunewell);
        m_window->show();
        board->getSettings()->setHardwareBoardStatus(ZB_BOARD_STATUS(0));
        m_window->BoardList()->addObject(board);
        m_window->onBoardSelected(UINT(board->getBoardNumber()), 0);
    }
    ~MainWindowOnStandIn()
    {
        m_window.reset();
        SetTunewellExit(nullptr);
    }

    Tunewell& Window() { return *m_window; }
    RecordingSdkServer& Server() { return m_server; }
    // The tab shown now: the board page makes its tabs again on every filling.
    template <class Tab>
    Tab* ShownTab()
    {
        for (Tab* tab : m_window->findChildren<Tab*>())
            if (tab->isVisible())
                return tab;
        return nullptr;
    }

private:
    static void NoExit(int) {}

    QtTestApplication m_application{"minimal", "Tunewell"};
    RecordingSdkServer m_server;
    std::unique_ptr<Tunewell> m_window;
};

}  // namespace pen_tab_test_support
