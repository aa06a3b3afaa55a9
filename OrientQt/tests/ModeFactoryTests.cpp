// The program's mode factory: each request kind gives an object of its own mode class, built for
// the requested board; the modes still to come run without a dialog and say so in one line.

#include <gtest/gtest.h>

#include <QApplication>

#include <list>
#include <memory>
#include <string>
#include <utility>

#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtMessageCheck.h"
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

TEST_F(ModeFactoryTest, EachKindBuildsItsClassWhoseRunShowsNothingAndSaysSo)
{
    CCOTableData table;
    const struct {
        K kind;
        const char* className;
        const char* mode;  // as the run names it
    } cases[] = {
        {K::BellagonCalibration, "CBellagonCalibration", "the camera-bar calibration"},
        {K::CorvexCalibration, "CCorvexCalibration", "the two-camera calibration"},
        {K::CalvenneCalibration, "CCalvenneCalibration", "the touch-frame calibration"},
        {K::TableOrientation, "CTableOrientation", "the table orientation"},
        {K::TableCalibration, "CTableCalibration", "the table calibration"},
        {K::TessalyBoomSetting, "CTessalyBoomSetting", "the boom setting"},
        {K::TessalyAlignment, "CTessalyAlignment", "the light-curtain alignment"},
    };
    CCOModeFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        CCOModeRequest request;
        request.kind = c.kind;
        request.board = 1;
        request.table = &table;
        request.tableProfile = QVector<unsigned char>(10000, 0);
        request.specifiedScreen = QRect(0, 0, 1024, 768);
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ(c.className, mode->metaObject()->className());
        const std::string line = std::string("Veraze: ") + c.mode + " is not available in this build";
        zbtest::ExpectQtWarnings said({line});
        EXPECT_EQ(0, factory.processMode(mode.get()));
        EXPECT_EQ(1u, said.Seen()) << line;
        EXPECT_FALSE(factory.proceedWithOrient(mode.get())) << "no dialog asks for more";
    }
    {
        // The standard mode is built whole; its run is the orientation tests' part.
        CCOModeRequest request;
        request.kind = K::Orient;
        request.board = 1;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ("COrient", mode->metaObject()->className());
    }
    for (const auto& built : {std::make_pair(K::KavioCalibration, "CKavioCalibration"),
                              std::make_pair(K::KavioCameraEnumeration, "CKavioCameraEnumeration")}) {
        // The camera boards' calibration and enumeration are built whole.
        CCOModeRequest request;
        request.kind = built.first;
        request.board = 1;
        request.model = 139;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ(built.second, mode->metaObject()->className());
    }
    {
        // And the large wall's calibration, with its panel and window.
        CCOModeRequest request;
        request.kind = K::LargeWallCalibration;
        request.board = 1;
        request.model = 149;
        request.precision = CO_PRECISION_15_POINTS;
        request.horizontalOverride = 2;
        request.resizable = true;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ("CLargeWallCalibration", mode->metaObject()->className());
    }
    {
        // So is the projector's pen orientation, on the 36-point spiral.
        CCOModeRequest request;
        request.kind = K::TessalyOrient;
        request.board = 1;
        request.precision = CO_PRECISION_36_POINTS_SPIRAL;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ("CTessalyOrient", mode->metaObject()->className());
    }
    // The corner-touch orientation and the podium calibration too.
    for (const auto& whole : {std::make_pair(K::VelkaOrient, "CVelkaOrient"),
                              std::make_pair(K::FPPodiumCalibration, "CFPPodiumCalibration")}) {
        CCOModeRequest request;
        request.kind = whole.first;
        request.board = 1;
        request.table = &table;
        std::unique_ptr<CCOBase> mode(factory.createMode(request));
        ASSERT_NE(nullptr, mode);
        EXPECT_STREQ(whole.second, mode->metaObject()->className());
    }
    EXPECT_EQ(0, factory.processMode(nullptr));
    EXPECT_FALSE(factory.proceedWithOrient(nullptr));
}
