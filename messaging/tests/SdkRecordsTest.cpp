// The SDK window, contact and camera target records.
#include <gtest/gtest.h>

#include "CZBSDKCameraTargetList.h"
#include "CZBSDKContactList.h"

namespace {

CZBSDKContact ContactAt(float x, float y, int pointerId = 0)
{
    return CZBSDKContact(CZBSDKWnd(), ZBSDK_CONTACT_DOWN, 0, pointerId, x, y, 0, 0, 0, 0, 0, 0, 0, 0);
}

int PointerIdAt(const CZBSDKContactList& list, int index)
{
    CZBSDKContact contact;
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state;
    int pointerId = -1;
    float x, y;
    if (list.GetAt(index, contact))
        contact.GetEssentialContactData(window, state, pointerId, x, y);
    return pointerId;
}

}  // namespace

TEST(SdkRecords, WindowIsEmptyUntilGivenAnId)
{
    CZBSDKWnd none, zero(0ul), window(0x2a00001ul);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none == zero);
    EXPECT_TRUE(window != none);
    EXPECT_EQ(window.GetWindow(), 0x2a00001ul);
    window.Empty();
    EXPECT_TRUE(window.IsEmpty());
    window.SetWindow(7);
    EXPECT_EQ(window.GetWindow(), 7ul);
}

TEST(SdkRecords, ContactKeepsItsFourteenFieldsInOrder)
{
    CZBSDKContact empty;
    CZBSDKWnd window(5ul);
    ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_UP;
    unsigned long time = 1;
    int pointerId = 1;
    float f[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    empty.GetContactData(window, state, time, pointerId, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
    EXPECT_TRUE(window.IsEmpty());
    EXPECT_EQ(state, 0);
    EXPECT_EQ(time + pointerId, 0u);
    EXPECT_EQ(std::vector<float>(f, f + 10), std::vector<float>(10, 0));

    CZBSDKContact contact(CZBSDKWnd(9ul), ZBSDK_CONTACT_HOVER, 0xFFFFFFFFul, 770, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    contact.SetXY(-1, -2);
    contact.GetContactData(window, state, time, pointerId, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
    EXPECT_EQ(window.GetWindow(), 9ul);
    EXPECT_EQ(state, ZBSDK_CONTACT_HOVER);
    EXPECT_EQ(time, 0xFFFFFFFFul);
    EXPECT_EQ(pointerId & 0xFF, 2) << "board number";
    EXPECT_EQ(pointerId >> 8, 3) << "contact number";
    EXPECT_EQ(std::vector<float>(f, f + 10), std::vector<float>({-1, -2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SdkRecords, ContactListKeepsOrderAndRefusesIndexesOutside)
{
    CZBSDKContactList list;
    list.Add(ContactAt(0, 0, 11));
    list.Add(ContactAt(0, 0, 12));
    EXPECT_EQ(PointerIdAt(list, 1), 12);
    for (int outside : {-1, 2}) {
        CZBSDKContact untouched = ContactAt(0, 0, 99);
        EXPECT_FALSE(list.GetAt(outside, untouched));
        CZBSDKContactList one;
        one.Add(untouched);
        EXPECT_EQ(PointerIdAt(one, 0), 99);
    }

    CZBSDKContactList target;
    target.Add(ContactAt(0, 0, 50));
    target = list;
    EXPECT_EQ(target.GetCount(), 2) << "assignment replaces, not appends";
    EXPECT_EQ(PointerIdAt(target, 0), 11);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    list.Add(ContactAt(0, 0, 13));
    EXPECT_EQ(PointerIdAt(list, 0), 13);
}

TEST(SdkRecords, ContactsWithoutAWindowOrScreenPositionKeepTheirPosition)
{
    CZBSDKContactList list;
    list.Add(ContactAt(100.7f, 50.2f));
    list.Add(ContactAt(1e20f, -3.0f));
    list.ConvertXYFromScreenToWindow();
    CZBSDKContact contact;
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state;
    int pointerId;
    float x, y;
    list.GetAt(0, contact);
    contact.GetEssentialContactData(window, state, pointerId, x, y);
    EXPECT_EQ(x, 100.0f) << "truncated; no window to move it by";
    EXPECT_EQ(y, 50.0f);
    list.GetAt(1, contact);
    contact.GetEssentialContactData(window, state, pointerId, x, y);
    EXPECT_EQ(x, 1e20f);
    EXPECT_EQ(y, -3.0f);
}

TEST(SdkRecords, CameraTargetListsCopyTheirTargets)
{
    CZBSDKCameraTarget zero, target;
    EXPECT_EQ(zero.m_index + zero.m_value, 0);
    EXPECT_EQ(zero.m_firstPosition + zero.m_secondPosition, 0);
    target.m_index = 4;
    target.m_firstPosition = 16384;
    target.m_value = 255;
    CZBSDKCameraTargetList list;
    list.Add(target);
    CZBSDKCameraTargetList copy(list);
    list.Add(target);
    CZBSDKCameraTarget out;
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_FALSE(copy.GetAt(1, out));
    ASSERT_TRUE(copy.GetAt(0, out));
    EXPECT_EQ(out.m_index, 4);
    EXPECT_EQ(out.m_firstPosition, 16384);
    EXPECT_EQ(out.m_value, 255);
}
