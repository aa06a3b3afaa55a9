// The test pages' SDK event handlers: registered with the helper's five SDK objects, the latest
// registration wins, and events reach the page in the GUI thread. A stand-in's board list pushes
// make the events.

#include <gtest/gtest.h>

#include <QApplication>

#include <thread>
#include <vector>

#include "Guide1TestSupport.h"
#include "QtWizardPage.h"
#include "TestPageSupport.h"

namespace guide1handlerstest {

using guide1test::Guide1StandInTest;
using guide1test::Within;

// A page that notes the thread of every board status event it takes.
class NotingPage : public QtWizardPage, public CTestPageEventHandlers {
public:
    explicit NotingPage(CBoardHelper& helper) : QtWizardPage(nullptr), m_helper(helper) {}
    void Register() { RegisterEventHandlers(m_helper, *this); }
    void OnZBSDKBoardStatusChange() override { threads.push_back(std::this_thread::get_id()); }

    std::vector<std::thread::id> threads;

private:
    CBoardHelper& m_helper;
};

TEST_F(Guide1StandInTest, TheLatestRegisteredPageTakesTheEventsInTheGuiThread)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(StartStandIn({ZB_BOARD_OPEN}));
    NotingPage first(Helper());
    NotingPage second(Helper());
    first.Register();
    ASSERT_NO_FATAL_FAILURE(Push({ZB_BOARD_OPEN, ZB_BOARD_OPEN}));
    ASSERT_TRUE(Within([&] { return !first.threads.empty(); }));
    for (const std::thread::id thread : first.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());

    second.Register();
    first.threads.clear();
    ASSERT_NO_FATAL_FAILURE(Push({ZB_BOARD_OPEN}));
    ASSERT_TRUE(Within([&] { return !second.threads.empty(); }));
    EXPECT_TRUE(first.threads.empty());

    // The orientation page registers itself on entry and displaces the page before.
    Helper().m_selectedBoardNumber = 1;
    Reenter(26);
    second.threads.clear();
    ASSERT_NO_FATAL_FAILURE(Push({ZB_BOARD_OPEN, ZB_BOARD_OPEN}));
    QApplication::processEvents();
    EXPECT_TRUE(second.threads.empty());
}

}  // namespace guide1handlerstest
