// The registry of applications and windows: its intrusive list, lookups, replacement, the
// marker application, unregistration and focus bookkeeping.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "LinkedList.h"
#include "SdkRegistryTestSupport.h"

namespace {

using sdktest::AddApp;
using sdktest::TestApp;

struct Item : LinkedListItem {
    explicit Item(int v, int* destroyed = nullptr) : value(v), destroyedCount(destroyed) {}
    ~Item() override
    {
        if (destroyedCount)
            ++*destroyedCount;
    }
    int value;
    int* destroyedCount;
};

std::vector<int> ListValues(const LinkedList& list)
{
    std::vector<int> values;
    for (LinkedListItem* item = list.GetHead(); item; item = item->GetNext())
        values.push_back(static_cast<Item*>(item)->value);
    return values;
}

TEST(SdkRegistryList, InsertsFirstDeletesAnywhereAndMovesToHead)
{
    int destroyed = 0;
    LinkedList list;
    Item* one = new Item(1, &destroyed);
    Item* two = new Item(2, &destroyed);
    Item* three = new Item(3, &destroyed);
    EXPECT_FALSE(list.InsertItem(nullptr));
    list.InsertItem(one);
    list.InsertItem(two);
    list.InsertItem(three);
    EXPECT_EQ(ListValues(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.GetPreviousItem(one), two);
    EXPECT_EQ(list.GetPreviousItem(three), nullptr);

    EXPECT_TRUE(list.MoveToHead(one));
    EXPECT_EQ(ListValues(list), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(list.MoveToHead(one));

    Item stranger(9);
    EXPECT_FALSE(list.DeleteItem(&stranger));
    EXPECT_FALSE(list.MoveToHead(&stranger));
    EXPECT_FALSE(list.DeleteItem(nullptr));
    EXPECT_TRUE(list.DeleteItem(three));  // in the middle
    EXPECT_EQ(ListValues(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(list.DeleteItem(one));  // the first
    EXPECT_EQ(ListValues(list), (std::vector<int>{2}));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.ItemExists(two));
    EXPECT_FALSE(list.ItemExists(one == nullptr ? nullptr : &stranger));
}

TEST(SdkRegistryList, DestroysWhatItStillHolds)
{
    int destroyed = 0;
    {
        LinkedList list;
        list.InsertItem(new Item(1, &destroyed));
        list.InsertItem(new Item(2, &destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(SdkRegistryLookups, IdZeroProcessZeroAndEmptyWindowFindNothing)
{
    ZBrdSDK registry;
    TestApp* zero = AddApp(registry, 0);
    zero->AddWindow(0x40);
    zero->SetProcessID(0);
    ZBrdSDKLockAppData lock(registry);
    ZBHeedraAppList& apps = registry.HeedraAppList();
    EXPECT_EQ(apps.HeedraAppFromID(0), nullptr);
    EXPECT_EQ(apps.HeedraAppFromProcID(0), nullptr);
    EXPECT_EQ(apps.HeedraWindowFromHWND(CZBSDKWnd()), nullptr);
    EXPECT_EQ(apps.HeedraAppFromHWND(CZBSDKWnd(0x40)), zero);
}

TEST(SdkRegistryLookups, FirstMatchInListOrder)
{
    ZBrdSDK registry;
    TestApp* older = AddApp(registry, 7);
    older->AddWindow(0x10);
    older->SetProcessID(300);
    TestApp* newer = AddApp(registry, 8);
    newer->AddWindow(0x20);
    ZBHeedraWindow* newerWindow = newer->AddWindow(0x10);
    ZBrdSDKLockAppData lock(registry);
    ZBHeedraAppList& apps = registry.HeedraAppList();
    EXPECT_EQ(apps.HeedraAppFromID(7), older);
    EXPECT_EQ(apps.HeedraAppFromProcID(300), older);
    EXPECT_EQ(apps.HeedraWindowFromHWND(CZBSDKWnd(0x10)), newerWindow);  // the last added comes first
    EXPECT_EQ(registry.GetWindowCountForAllApps(), 3);
}

TEST(SdkRegistryChanges, AnApplicationWhoseClientWindowIsRegisteredReplacesTheRegisteringOne)
{
    bool replacedGone = false, otherGone = false;  // before the registry, whose apps set them when it ends
    ZBrdSDK registry;
    TestApp* replaced = AddApp(registry, 1, CZBSDKWnd(0x1), &replacedGone);
    replaced->AddWindow(0x99);
    AddApp(registry, 2, CZBSDKWnd(0x1), &otherGone);  // the other's client window, not a registered one
    EXPECT_FALSE(replacedGone);
    TestApp* newcomer = AddApp(registry, 3, CZBSDKWnd(0x99));
    EXPECT_TRUE(replacedGone);
    EXPECT_FALSE(otherGone);
    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(registry.HeedraAppList().First(), newcomer);
    EXPECT_EQ(registry.HeedraAppList().GetCount(), 2);
}

TEST(SdkRegistryChanges, TheMarkerApplicationIsSearchedFirstAndStaysFirstWhenSwitchedOff)
{
    ZBrdSDK registry;
    TestApp* marker = AddApp(registry, 1);
    ZBHeedraWindow* markerWindow = marker->AddWindow(0x50);
    TestApp* other = AddApp(registry, 2);
    other->AddWindow(0x50);
    registry.SetMarkerApp(1, true);
    {
        ZBrdSDKLockAppData lock(registry);
        EXPECT_EQ(registry.HeedraAppList().First(), marker);
        EXPECT_EQ(registry.HeedraAppList().GetMarkerApp(), marker);
        EXPECT_EQ(registry.FindWindowFromPnt(CZBSDKWnd(0x50), tagPOINT{1, 1}, 0, 1, nullptr), markerWindow);
    }
    registry.SetMarkerApp(1, false);
    registry.SetMarkerApp(42, true);  // nobody
    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(registry.HeedraAppList().First(), marker);
    EXPECT_EQ(registry.HeedraAppList().GetMarkerApp(), nullptr);
    EXPECT_EQ(registry.HeedraAppList().GetCount(), 2);
}

TEST(SdkRegistryChanges, AttachedProcessCountFollowsProcessIdentifiers)
{
    const int before = ZBHeedraApp::GetAttachedProcessCount();
    ZBrdSDK registry;
    TestApp* app = AddApp(registry, 1);
    app->SetProcessID(77);
    app->SetProcessID(77);
    EXPECT_EQ(registry.GetAttachedProcessCount(), before + 1);
    app->SetProcessID(0);
    EXPECT_EQ(registry.GetAttachedProcessCount(), before);
    app->SetProcessID(78);
    registry.UnregisterHeedraApp(1);
    EXPECT_EQ(registry.GetAttachedProcessCount(), before);
}

class SdkRegistryUnregistration : public ::testing::Test {
protected:
    ZBrdSDK registry;
    bool appGone = false;
    TestApp* app = AddApp(registry, 5, CZBSDKWnd(), &appGone);
    ZBHeedraWindow* window = app->AddWindow(0x70);
    TestApp* bystander = AddApp(registry, 6);
    ZBHeedraWindow* bystanderWindow = bystander->AddWindow(0x80);
};

TEST_F(SdkRegistryUnregistration, AnApplicationTakesItsFocusCaptureWindowCapturesAndRawDataAlong)
{
    registry.SetMacWindowWithFocus(CZBSDKWnd(0x70), 5, true);
    registry.SetCaptureWindow(CZBSDKWnd(0x70));
    registry.SetCaptureContacts(5, 1, ZB_CF_CAPTURE_ALL, 9);
    registry.SetCaptureContacts(6, 1, ZB_CF_CAPTURE_ALL, 1);
    registry.AppRequestRawData(5, 1, 162);
    registry.SetOrientApp(app);

    registry.UnregisterHeedraApp(5);

    EXPECT_TRUE(appGone);
    EXPECT_EQ(registry.GetMacWindowWithFocus(), nullptr);
    EXPECT_TRUE(registry.GetCaptureWindow().IsEmpty());
    EXPECT_EQ(registry.OrientApp(), nullptr);
    EXPECT_EQ(registry.GetCaptureContacts(1, 0), bystander);
    unsigned char data[3] = {};
    registry.SendRequestedRawData(1, 162, data, 3);  // nobody left to get it
    EXPECT_TRUE(bystander->calls.empty());
    EXPECT_EQ(registry.GetWindowCountForAllApps(), 1);
}

TEST_F(SdkRegistryUnregistration, ByPointerDoesTheSame)
{
    registry.SetMacWindowWithFocus(CZBSDKWnd(0x70), 5, true);
    registry.SetCaptureContacts(5, 2, ZB_CF_CAPTURE_PEN, 3);
    registry.AppRequestRawData(5, 2, 93);
    registry.UnregisterHeedraApp(app);
    EXPECT_TRUE(appGone);
    EXPECT_EQ(registry.GetMacWindowWithFocus(), nullptr);
    EXPECT_EQ(registry.GetCaptureContacts(2, 1), nullptr);
    registry.UnregisterHeedraApp(static_cast<ZBHeedraApp*>(nullptr));
}

TEST_F(SdkRegistryUnregistration, EveryApplicationOfTheIdentifierGoes)
{
    bool twinGone = false;
    AddApp(registry, 5, CZBSDKWnd(), &twinGone);
    registry.UnregisterHeedraApp(5);
    EXPECT_TRUE(appGone);
    EXPECT_TRUE(twinGone);
    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(registry.HeedraAppList().GetCount(), 1);
}

TEST_F(SdkRegistryUnregistration, AWindowTakesTheFocusAndCaptureWindowAlong)
{
    registry.SetMacWindowWithFocus(CZBSDKWnd(0x70), 5, true);
    registry.SetCaptureWindow(CZBSDKWnd(0x70));
    registry.UnregisterHeedraWindow(5, CZBSDKWnd(0x70));
    EXPECT_EQ(registry.GetMacWindowWithFocus(), nullptr);
    EXPECT_TRUE(registry.GetCaptureWindow().IsEmpty());
    EXPECT_FALSE(appGone);
    EXPECT_EQ(registry.GetWindowCountForAllApps(), 1);

    registry.UnregisterHeedraWindow(6, CZBSDKWnd(0x70));  // not that application's
    registry.UnregisterHeedraWindow(static_cast<ZBHeedraWindow*>(nullptr));
    EXPECT_EQ(registry.GetWindowCountForAllApps(), 1);
}

TEST_F(SdkRegistryUnregistration, ReplacementForgetsTheReplacedApplicationEverywhere)
{
    // The registry keeps no pointer to an application that replacement destroyed.
    registry.SetMacWindowWithFocus(CZBSDKWnd(0x70), 5, true);
    registry.SetCaptureContacts(5, 1, ZB_CF_CAPTURE_ALL, 4);
    registry.AppRequestRawData(5, 1, 162);
    AddApp(registry, 9, CZBSDKWnd(0x70));
    EXPECT_TRUE(appGone);
    EXPECT_EQ(registry.GetMacWindowWithFocus(), nullptr);
    EXPECT_EQ(registry.GetCaptureContacts(1, 0), nullptr);
    unsigned char data[1] = {};
    registry.SendRequestedRawData(1, 162, data, 1);
}

// The board's lock-free flag of a whole capture follows every change of its capture list: only a
// head that takes fingers at the top priority sets it, and the application's going clears it.
TEST_F(SdkRegistryUnregistration, TheCapturedWholeFlagFollowsEveryCaptureChange)
{
    constexpr unsigned int kTop = ZBrdSDK::WHOLE_CAPTURE_PRIORITY;
    const std::atomic<bool>& board1 = registry.CapturedWholeFlag(1);
    const std::atomic<bool>& board2 = registry.CapturedWholeFlag(2);
    const struct {
        const char* name;
        std::function<void()> change;
        bool whole1, whole2;
    } steps[] = {
        {"top priority, every contact", [&] { registry.SetCaptureContacts(5, 1, ZB_CF_CAPTURE_ALL, kTop); }, true,
         false},
        {"a lower priority behind it", [&] { registry.SetCaptureContacts(6, 1, ZB_CF_CAPTURE_ALL, 3); }, true, false},
        {"the head stops", [&] { registry.SetCaptureContacts(5, 1, ZB_CF_NONE, kTop); }, false, false},
        {"pens only at the top", [&] { registry.SetCaptureContacts(5, 2, ZB_CF_CAPTURE_PEN, kTop); }, false, false},
        {"fingers at the top", [&] { registry.SetCaptureContacts(5, 2, ZB_CF_CAPTURE_FINGER, kTop); }, false, true},
        {"the bystander's captures go", [&] { registry.ClearCaptureContactsForApp(6); }, false, true},
        {"the application goes", [&] { registry.UnregisterHeedraApp(5); }, false, false},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(board1.load(), step.whole1) << step.name;
        EXPECT_EQ(board2.load(), step.whole2) << step.name;
    }
    // A board asking later gets the current state, and the same flag as before.
    registry.SetCaptureContacts(6, 3, ZB_CF_CAPTURE_ALL, kTop);
    EXPECT_TRUE(registry.CapturedWholeFlag(3).load());
    EXPECT_EQ(&registry.CapturedWholeFlag(1), &board1);
}

TEST_F(SdkRegistryUnregistration, ThePeriodicCheckRemovesNothing)
{
    registry.SetOrientApp(app);
    registry.CheckRegisteredWindows();
    EXPECT_FALSE(appGone);
    EXPECT_EQ(registry.OrientApp(), app);
    EXPECT_EQ(registry.GetWindowCountForAllApps(), 2);
}

TEST(SdkRegistryFocus, AMarkerWindowGivesTheFocusBackWhenItLosesIt)
{
    ZBrdSDK registry;
    TestApp* editor = AddApp(registry, 1);
    ZBHeedraWindow* editorWindow = editor->AddWindow(0x11);
    TestApp* marker = AddApp(registry, 2);
    marker->AddWindow(0x22);
    registry.SetMarkerApp(2, true);

    EXPECT_TRUE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x11), 1, true));
    EXPECT_TRUE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x22), 2, true));
    EXPECT_NE(registry.GetMacWindowWithFocus(), editorWindow);
    EXPECT_TRUE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x22), 2, false));
    EXPECT_EQ(registry.GetMacWindowWithFocus(), editorWindow);
}

TEST(SdkRegistryFocus, OutcomesOfFocusReports)
{
    ZBrdSDK registry;
    TestApp* app = AddApp(registry, 1);
    ZBHeedraWindow* window = app->AddWindow(0x11);
    app->AddWindow(0x12);
    EXPECT_FALSE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x11), 3, true));   // no application
    EXPECT_FALSE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x99), 1, true));   // no window
    EXPECT_TRUE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x11), 1, true));
    EXPECT_FALSE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x12), 1, false));  // not the focus
    EXPECT_EQ(registry.GetMacWindowWithFocus(), window);
    EXPECT_TRUE(registry.SetMacWindowWithFocus(CZBSDKWnd(0x11), 1, false));
    EXPECT_EQ(registry.GetMacWindowWithFocus(), nullptr);

    registry.SetMacWindowLevel(CZBSDKWnd(0x11), 1, 4);
    EXPECT_EQ(window->GetWindowLevel(), 4);
}

}  // namespace
