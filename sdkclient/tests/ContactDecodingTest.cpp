// Contact events reaching the program's handlers, with positions converted to the coordinates of
// a real window on the test's own X server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ClientTestSupport.h"
#include "NetNamespace.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

// Qt's names before Xlib's macros hit them (CursorShape): files after this one in a batch
// include Qt through the platform headers.
#include <QString>

// Last: its macros clash with names of the headers above.
#include <X11/Xlib.h>

using namespace sdkclienttest;

namespace {

constexpr int kLeft = 100, kTop = 50;

// Every call as "name x y z pointer", and the destination window seen inside it.
struct Contacts : CZBSDK2EventHandler, CZBSDK2AdvancedEventHandler {
    bool OnMessageReceived() override { return true; }
    void Note(const char* name, int x, int y, int z, int pointer)
    {
        calls.push_back(std::string(name) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(z) + " " + std::to_string(pointer));
        destinations.push_back(core->GetXYDestinationWnd().GetWindow());
    }
    void OnXYDown(int x, int y, int z, int p) override { Note("down", x, y, z, p); }
    void OnXYMove(int x, int y, int z, int p) override { Note("move", x, y, z, p); }
    void OnXYUp(int x, int y, int z, int p) override { Note("up", x, y, z, p); }
    void OnXYHover(int x, int y, int z, int p) override { Note("hover", x, y, z, p); }
    void OnXYNonProjectedDown(int x, int y, int z, int p) override { Note("np-down", x, y, z, p); }
    void OnXYNonProjectedHover(int x, int y, int z, int p) override { Note("np-hover", x, y, z, p); }
    void OnXYDownRaw(int x, int y, int z, int p) override { Note("raw-down", x, y, z, p); }
    void OnXYUpRaw(int x, int y, int z, int p) override { Note("raw-up", x, y, z, p); }

    CZBSDKInternal* core = nullptr;
    std::vector<std::string> calls;
    std::vector<unsigned long> destinations;
};

struct Contacts3 : CZBSDK3EventHandler {
    void OnXYMove(CZBSDKWnd& wnd, int x, int y, int, int) override
    {
        calls.push_back(std::to_string(wnd.GetWindow()) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void OnXYHover(CZBSDKWnd& wnd, int x, int y, int, int) override { OnXYMove(wnd, x, y, 0, 0); }
    std::vector<std::string> calls;
};

class ContactDecoding : public ::testing::Test {
protected:
    // Inside the namespace: a window at (kLeft, kTop) of the test's own X server, which DISPLAY
    // names, and a core whose queue the test drains.
    void Prepare()
    {
        x = std::make_unique<zbtest::XvfbServer>();
        ASSERT_TRUE(x->Running()) << x->Error();
        setenv("DISPLAY", x->Display().c_str(), 1);
        display = XOpenDisplay(x->Display().c_str());
        ASSERT_NE(display, nullptr);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        window = XCreateWindow(display, DefaultRootWindow(display), kLeft, kTop, 300, 200, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapWindow(display, window);
        XSync(display, False);
        core = UnconnectedCore();
        contacts.core = core.get();
        core->SetZBSDK2EventHandler(&contacts);
        core->SetZBSDK2AdvancedEventHandler(&contacts);
        core->AddZBSDK3EventHandler(&contacts3);
    }
    void TearDown() override
    {
        core.reset();
        if (display) {
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }
    void Deliver(const std::vector<CSmartPointer<MessageBufferIntf>>& events)
    {
        for (const auto& event : events)
            core->OnMessageReceived(event);
        core->ProcessData(-1);
    }

    std::unique_ptr<zbtest::XvfbServer> x;
    Display* display = nullptr;
    Window window = 0;
    Contacts contacts;
    Contacts3 contacts3;
    std::unique_ptr<CZBSDKInternal> core;
};

TEST_F(ContactDecoding, APolylineForAWindowArrivesInItsCoordinatesWithItsWindowKnownOnlyMeanwhile)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(30000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const int id = ZBSDKMsg::ON_XY_TO_WINDOW;
    Deliver({ContactEvent(id, 150, 80, 9, 1, ZBSDK_CONTACT_DOWN, window),
             ContactEvent(id, 160, 95, 9, 1, ZBSDK_CONTACT_MOVE, window),
             ContactEvent(id, 170, 110, 9, 1, ZBSDK_CONTACT_UP, window),
             ContactEvent(id, 180, 120, 0, 1, ZBSDK_CONTACT_HOVER, window),
             ContactEvent(id, 180, 120, 0, 1, 7, window)});
    EXPECT_EQ(contacts.calls, (std::vector<std::string>{"down 50 30 9 1", "move 60 45 9 1", "up 70 60 9 1",
                                                        "hover 80 70 0 1"}));
    EXPECT_EQ(contacts.destinations, std::vector<unsigned long>(4, window));
    EXPECT_TRUE(core->GetXYDestinationWnd().IsEmpty());
    const std::string w = std::to_string(window);
    EXPECT_EQ(contacts3.calls, (std::vector<std::string>{w + " 60 45", w + " 80 70"}));
}

TEST_F(ContactDecoding, ProjectedContactsUseTheMainWindowAndHoverCallsNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(30000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    CZBSDKWnd main(window);
    core->AttachHWND(main, false);
    const int id = ZBSDKMsg::ON_XY;
    Deliver({ContactEvent(id, 101, 52, 0, 3, ZBSDK_CONTACT_DOWN), ContactEvent(id, 120, 60, 0, 3, ZBSDK_CONTACT_HOVER),
             ContactEvent(id, 130, 70, 0, 3, ZBSDK_CONTACT_UP)});
    EXPECT_EQ(contacts.calls, (std::vector<std::string>{"down 1 2 0 3", "up 30 20 0 3"}));
    EXPECT_EQ(contacts.destinations, std::vector<unsigned long>(2, 0));
    EXPECT_TRUE(contacts3.calls.empty());
}

TEST_F(ContactDecoding, NonProjectedAndRawContactsArriveAsSent)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(30000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Deliver({ContactEvent(ZBSDKMsg::ON_XY_NON_PROJECTED, 5, 6, 7, 8, ZBSDK_CONTACT_DOWN),
             ContactEvent(ZBSDKMsg::ON_XY_NON_PROJECTED, 5, 6, 7, 8, ZBSDK_CONTACT_HOVER),
             ContactEvent(ZBSDKMsg::ON_XY_RAW, 1000, 2000, 0, 2, ZBSDK_CONTACT_DOWN),
             ContactEvent(ZBSDKMsg::ON_XY_RAW, 1000, 2000, 0, 2, ZBSDK_CONTACT_UP),
             // A contact event with too few fields reaches nobody.
             EmptyEvent(ZBSDKMsg::ON_XY_RAW)});
    EXPECT_EQ(contacts.calls, (std::vector<std::string>{"np-down 5 6 7 8", "np-hover 5 6 7 8",
                                                        "raw-down 1000 2000 0 2", "raw-up 1000 2000 0 2"}));
}

}  // namespace
