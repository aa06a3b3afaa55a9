// What a board property reads of its board: every field from the service (a stand-in server for
// statuses and models the simulators never reach), the defaults when there is no service, and
// the friendly port name's closing parenthesis in a right-to-left layout.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <memory>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "CBoardProperty.h"
#include "ClientServicePort.h"
#include "NetNamespace.h"

namespace boardhelperreadtest {

using boardhelperstandin::Board;

std::unique_ptr<CBoardProperty> PropertyOf(CBoardHelper& helper, int board)
{
    return std::make_unique<CBoardProperty>(board, helper.m_pSDK, helper.m_pSDKAdvanced, helper.m_pSDKBoardSettings,
                                            helper.m_pSDKDiag, helper.m_pSDKTest);
}

TEST(BoardHelperRead, WithoutAServiceAPropertyKeepsItsDefaults)
{
    RUN_INSIDE_NET_NAMESPACE();
    zbtest::ClientServicePort refusing;
    auto application = boardhelperstandin::OffscreenApplication();
    CBoardHelper helper;
    EXPECT_EQ(helper.m_boardCount, 0);
    EXPECT_EQ(helper.m_presentBoardCount, 0);
    EXPECT_EQ(helper.m_selectedBoardNumber, 0);
    EXPECT_EQ(helper.m_newBoardNumber, 0);
    EXPECT_EQ(helper.m_chosenModel, 0);
    EXPECT_FALSE(helper.m_zidConnected);
    ASSERT_NE(helper.m_pHAL, nullptr);

    auto property = PropertyOf(helper, 2);
    EXPECT_FALSE(property->getBoardProperties());
    EXPECT_EQ(property->boardNumber(), 2);
    EXPECT_EQ(property->boardStatus(), ZB_BOARD_CLOSED);
    EXPECT_FALSE(CBoardHelper::isBoardPresent(property->boardStatus()));
    EXPECT_EQ(property->getBoardQCModel(), 0);
    EXPECT_FALSE(property->boardIsUsb());
    EXPECT_FALSE(property->boardIsProjected());
    EXPECT_FALSE(property->boardIsWorking());
    EXPECT_TRUE(property->getBoardPortName().isEmpty());
    EXPECT_TRUE(property->getBoardModelName().isEmpty());
    EXPECT_TRUE(property->getBoardProductName().isEmpty());
    ASSERT_NE(property->getIcon(), nullptr);
    ASSERT_NE(property->getLabel(), nullptr);
    ASSERT_NE(property->getStatus(), nullptr);
}

TEST(BoardHelperRead, EveryFieldComesFromTheServiceAndTheModelTable)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto application = boardhelperstandin::OffscreenApplication();
    boardhelperstandin::StandInServer server;
    server.Serve({Board(1, 0, 157, true), Board(2, 11, 158), Board(3, 4, 143), Board(4, 13, 68, true)},
                 L"USB Controller (ttyACM0)");
    CBoardHelper helper;
    ASSERT_TRUE(boardhelperstandin::HoldsBoards(helper, 4));
    const struct {
        int status;
        int model;
        bool projected, working;
        const char* modelName;
        const char* productName;
    } expected[] = {
        {0, 157, true, true, "ZBID 4260i", "ZENTA Board 8000 ruveva interactive display"},
        {11, 158, false, true, "ZBX520 (KQ8)", ""},
        {4, 143, false, false, "ZB6", "ZENTA Board 600 rodize interactive whiteboard"},
        {13, 68, true, false, "", ""},
    };
    for (int board = 1; board <= 4; ++board) {
        SCOPED_TRACE(board);
        const auto& e = expected[board - 1];
        auto property = PropertyOf(helper, board);
        EXPECT_TRUE(property->getBoardProperties());
        EXPECT_EQ(property->boardNumber(), board);
        EXPECT_EQ(property->boardStatus(), ZB_BOARD_STATUS(e.status));
        EXPECT_EQ(property->getBoardQCModel(), e.model);
        EXPECT_EQ(property->boardIsProjected(), e.projected);
        EXPECT_EQ(property->boardIsWorking(), e.working);
        EXPECT_TRUE(property->boardIsUsb());
        EXPECT_EQ(property->getBoardPortName(), "USB Controller (ttyACM0)");
        EXPECT_EQ(property->getBoardModelName(), e.modelName);
        EXPECT_EQ(property->getBoardProductName(), e.productName);
    }
}

TEST(BoardHelperRead, ARightToLeftLayoutMovesTheClosingParenthesisOfThePortNameToItsFront)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto application = boardhelperstandin::OffscreenApplication();
    boardhelperstandin::StandInServer server;
    CBoardHelper helper;
    const struct {
        Qt::LayoutDirection direction;
        const wchar_t* port;
        const char* shown;
    } cases[] = {
        {Qt::RightToLeft, L"USB Controller (ttyACM0)", "(USB Controller (ttyACM0"},
        {Qt::RightToLeft, L"COM3", "COM3"},
        {Qt::RightToLeft, L"(", "("},
        {Qt::LeftToRight, L"USB Controller (ttyACM0)", "USB Controller (ttyACM0)"},
    };
    for (const auto& c : cases) {
        server.Serve({Board(1, 0, 153)}, c.port);
        ASSERT_TRUE(boardhelperstandin::HoldsBoards(helper, 1));
        QApplication::setLayoutDirection(c.direction);
        auto property = PropertyOf(helper, 1);
        EXPECT_EQ(property->getBoardPortName(), c.shown) << c.direction;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(BoardHelperRead, LabelsShowTheirPicturesAndTextAndOutliveNoPageThatTookThem)
{
    RUN_INSIDE_NET_NAMESPACE();
    zbtest::ClientServicePort refusing;
    auto application = boardhelperstandin::OffscreenApplication();
    LinkmedicQt::InitPictures();
    CBoardHelper helper;
    auto property = PropertyOf(helper, 1);
    property->setIcon(":/Resources/Touch-based.png");
    property->setStatus(":/Resources/statusOK.png");
    property->setLabel("ZENTA Board");
    ASSERT_NE(property->getIcon()->pixmap(), nullptr);
    EXPECT_FALSE(property->getIcon()->pixmap()->isNull());
    EXPECT_LE(property->getIcon()->pixmap()->width(), 70);
    EXPECT_LE(property->getIcon()->pixmap()->height(), 50);
    ASSERT_NE(property->getStatus()->pixmap(), nullptr);
    EXPECT_EQ(property->getStatus()->pixmap()->size(), QSize(20, 20));
    EXPECT_EQ(property->getLabel()->text(), "ZENTA Board");

    // A page that laid the label out deletes it with itself; the property goes afterwards.
    auto page = std::make_unique<QWidget>();
    property->getLabel()->setParent(page.get());
    page.reset();
    EXPECT_EQ(property->getLabel(), nullptr);
    property.reset();
}

}  // namespace boardhelperreadtest
