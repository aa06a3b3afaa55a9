// The SDK catalogue shared by the service and the client library, checked against the service's
// own readers.
#include <gtest/gtest.h>

#include "CZBSDKServerObject.h"
#include "ZBSDKCatalogue.h"

namespace {

TEST(SdkCatalogue, EveryBlockingRequestIsAnsweredByTheNextIdAndBackAgain)
{
    int served = 0, written = 0;
    for (const ZBSDKCatalogue::Entry& entry : ZBSDKCatalogue::ENTRIES) {
        const int id = ZBSDKCatalogue::Id(entry.offset);
        EXPECT_LT(id, ZBSDKCatalogue::TABLE_SIZE);
        served += ZBSDKCatalogue::ServiceReads(id) ? 1 : 0;
        written += ZBSDKCatalogue::ServiceWrites(id) ? 1 : 0;
        if (entry.kind != ZBSDKCatalogue::BLOCKING_REQUEST)
            continue;
        EXPECT_EQ(ZBSDKCatalogue::ReplyOf(id), id + 1) << id;
        const ZBSDKCatalogue::Entry* reply = ZBSDKCatalogue::Find(id + 1);
        ASSERT_NE(reply, nullptr) << id;
        EXPECT_EQ(reply->kind, ZBSDKCatalogue::REPLY) << id;
        EXPECT_EQ(reply->pairOffset, entry.offset) << id;
    }
    // The catalogue's requests to the service: 178 ids; 82 ids carry events.
    EXPECT_EQ(served, 178);
    EXPECT_EQ(written, 82);
}

TEST(SdkCatalogue, UnusedAndForeignIdsAreNotListed)
{
    for (int id : {-1, 0, 1, 4, 5, 28, 188, 245, 258, ZBSDKCatalogue::TABLE_SIZE})
        EXPECT_EQ(ZBSDKCatalogue::Find(id), nullptr) << id;
    EXPECT_EQ(ZBSDKCatalogue::ReplyOf(ZBSDKCatalogue::Id(5)), -1);  // an event
}

TEST(SdkCatalogue, TheServiceReadersAreCatalogueRequests)
{
    using Ids = CZBSDKServerObject;
    EXPECT_EQ(Ids::TABLE_SIZE, ZBSDKCatalogue::TABLE_SIZE);
    for (int id : {Ids::GET_VERSION_REQUEST_ID, Ids::FLUSH_REQUEST_ID, Ids::BOARD_SETTINGS_REQUEST_ID,
                   Ids::GET_MY_APP_ID_REQUEST_ID})
        EXPECT_EQ(ZBSDKCatalogue::ReplyOf(id), id + 1) << id;
    EXPECT_TRUE(ZBSDKCatalogue::ServiceReads(Ids::PREPARE_REPORT_ID));
    EXPECT_TRUE(ZBSDKCatalogue::ServiceWrites(Ids::BOARD_SETTINGS_CHANGE_ID));
    EXPECT_TRUE(ZBSDKCatalogue::ServiceReads(Ids::BOARD_SETTINGS_CHANGE_ID));
}

}  // namespace
