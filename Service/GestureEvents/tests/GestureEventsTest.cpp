// Gesture events: pointer ids, type names and fresh events.

#include <gtest/gtest.h>

#include "GestureEvents.h"

namespace {

TEST(GestureEventsTest, PointerIdsCarryContactIndexAndBoard)
{
    const struct {
        int contact, board, pointerId;
    } cases[] = {{0, 1, 1}, {3, 2, 3 * 256 + 2}, {1, 255, 511}, {127, 0, 127 * 256}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.pointerId, GetPointerId(c.contact, c.board)) << c.contact << "/" << c.board;
        EXPECT_EQ(c.contact, GetContactId(c.pointerId)) << c.pointerId;
    }
}

TEST(GestureEventsTest, TypeNamesAreTheLoggedTextsAndUnknownValuesHaveNone)
{
    EXPECT_STREQ("GEST_NONE", GestureTypeName(GEST_NONE));
    EXPECT_STREQ("GEST_POINT", GestureTypeName(GEST_POINT));
    EXPECT_STREQ("GEST_TWOFINGERTAP", GestureTypeName(GEST_TWOFINGERTAP));
    EXPECT_STREQ("GEST_MULTIFINGERSWIPE", GestureTypeName(GEST_MULTIFINGERSWIPE));
    EXPECT_EQ(nullptr, GestureTypeName(12));
    EXPECT_EQ(nullptr, GestureTypeName(-1));
}

TEST(GestureEventsTest, AFreshExtendedEventHasZeroPoints)
{
    _GESTURE_EVENT_EX event;
    for (const CContactPoint* p : {&event.ptContact, &event.ptSource, &event.ptDelta, &event.ptFirst, &event.ptSecond}) {
        EXPECT_EQ(0u, p->Time());
        EXPECT_EQ(0, p->Id());
        EXPECT_EQ(0.0f, p->X());
        EXPECT_EQ(0.0f, p->Y());
    }
    EXPECT_EQ(GEST_NONE, event.eType);
}

TEST(GestureEventsTest, ContactPointAtMovesOnlyThePosition)
{
    const CContactPoint p(77, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    const CContactPoint moved = ContactPointAt(p, 40.5f, -3.0f);
    EXPECT_EQ(77u, moved.Time());
    EXPECT_EQ(5, moved.Id());
    EXPECT_EQ(40.5f, moved.X());
    EXPECT_EQ(-3.0f, moved.Y());
    for (int n = 3; n <= CContactPoint::kMeasureCount; ++n)
        EXPECT_EQ(float(n), moved.Measure(n)) << n;
}

}  // namespace
