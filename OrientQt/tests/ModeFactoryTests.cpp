// The program's mode factory: each request kind gives an object of its own mode class, built for
// the requested board.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"
#include "cobase.h"
#include "coenginemodes.h"

namespace mode_factory_test {

// A stand-in service with board 1 that lays the orientation out on one display.
class ModeFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = 1;
        board.modelNumber = 100;
        m_server.SetBoardList({board});
        m_server.SetReply(ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS,
                          [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                              CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS + 1,
                                                                  blocking, 2, 1, 1);
                          });
        m_server.Start();
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return m_advanced.ZBSDKIsConnected() && m_sdk.ZBSDKGetBoardCount() == 1; }, 20000));
    }

    QtTestApplication m_application{"minimal", "Veraze"};
    RecordingSdkServer m_server;
    CZBSDK2 m_sdk;
    CZBSDK2Advanced m_advanced{nullptr};
};

RUN_CASES_INSIDE_NET_NAMESPACE(ModeFactoryTest);

}  // namespace mode_factory_test

using namespace mode_factory_test;
using K = CCOModeKind;

TEST_F(ModeFactoryTest, EachKindBuildsItsClass)
{
    CCOTableData table;
    // The modes' runs are their own tests' part.
    struct Whole {
        K kind;
        CO_PRECISION precision;
        const char* className;
        int model;
    };
    const Whole wholes[] = {
        {K::Orient, CO_PRECISION_2_POINTS, "COrient", 0},
        {K::TessalyOrient, CO_PRECISION_36_POINTS_SPIRAL, "CTessalyOrient", 0},
        {K::TessalyAlignment, CO_PRECISION_2_POINTS, "CTessalyAlignment", 0},
        {K::VelkaOrient, CO_PRECISION_2_POINTS, "CVelkaOrient", 0},
        {K::FPPodiumCalibration, CO_PRECISION_2_POINTS, "CFPPodiumCalibration", 0},
        {K::LargeWallCalibration, CO_PRECISION_15_POINTS, "CLargeWallCalibration", 0},
        {K::TessalyBoomSetting, CO_PRECISION_2_POINTS, "CTessalyBoomSetting", 0},
        {K::CalvenneCalibration, CO_PRECISION_2_POINTS, "CCalvenneCalibration", 0},
        {K::BellagonCalibration, CO_PRECISION_15_POINTS, "CBellagonCalibration", 0},
        {K::TableOrientation, CO_PRECISION_2_POINTS, "CTableOrientation", 0},
        {K::TableCalibration, CO_PRECISION_2_POINTS, "CTableCalibration", 0},
        {K::CorvexCalibration, CO_PRECISION_9_POINTS, "CCorvexCalibration", 0},
        {K::KavioCalibration, CO_PRECISION_2_POINTS, "CKavioCalibration", 139},
        {K::KavioCameraEnumeration, CO_PRECISION_2_POINTS, "CKavioCameraEnumeration", 139},
    };
    CCOModeFactory factory;
    for (const Whole& whole : wholes) {
        CCOModeRequest request;
        request.kind = whole.kind;
        request.board = 1;
        request.model = whole.model;
        request.precision = whole.precision;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode) << whole.className;
        EXPECT_STREQ(whole.className, mode->metaObject()->className());
    }
    EXPECT_EQ(0, factory.processMode(nullptr));
    EXPECT_FALSE(factory.proceedWithOrient(nullptr));
}
