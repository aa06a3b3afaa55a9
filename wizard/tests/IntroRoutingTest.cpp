// Where the intro page's Next leads: by the chosen board's model (a stand-in server serves boards
// of every model the table names, behind a board that is not present), to the hardware-not-found
// page from the last row, and to technical support without a row.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <list>
#include <memory>
#include <vector>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "IntroPage.h"
#include "NetNamespace.h"

namespace introroutingtest {

using boardhelperstandin::Board;

struct Route {
    int model;
    int page;
};

const std::vector<Route>& Routes()
{
    static const std::vector<Route> routes = {
        {143, 12}, {144, 14}, {150, 8},  {153, 22}, {155, 14}, {156, 22}, {157, 22}, {165, 22}, {166, 34},
        {167, 28}, {168, 22}, {131, 7},  {158, 7},  {64, 7},   {63, 7},   {169, 7},  {0, 7},    {255, 7},
    };
    return routes;
}

void Choose(IntroPage& page, int row)
{
    QTableView* table = page.boardTable();
    table->selectionModel()->setCurrentIndex(table->model()->index(row, 1),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

class IntroRouting : public ::testing::Test {
protected:
    // Board 1 not present, then one present board per route, the port names all alike; the
    // page's lists rebuilt from them and its table holding a row per present board and the last.
    void ServeEveryRoute()
    {
        m_application = boardhelperstandin::OffscreenApplication();
        m_server = std::make_unique<boardhelperstandin::StandInServer>();
        m_helperObject = std::make_unique<CBoardHelper>();
        m_pageObject = std::make_unique<IntroPage>(m_helperObject.get(), nullptr);
        std::list<tagZBSDK_BOARD_SETTINGS> boards = {Board(1, ZB_BOARD_DEVICE_NOT_PRESENT, 143)};
        int number = 1;
        for (const Route& route : Routes())
            boards.push_back(Board(++number, ZB_BOARD_OPEN, static_cast<uint8_t>(route.model)));
        m_server->Serve(boards, L"USB (ttyACM0)");
        ASSERT_TRUE(boardhelperstandin::HoldsBoards(*m_helperObject, number));
        m_pageObject->CheckHardwareStatus();
        ASSERT_EQ(m_helperObject->m_presentBoardCount, static_cast<int>(Routes().size()));
        m_pageObject->boardTable()->model()->insertRows(0, m_helperObject->m_presentBoardCount);
    }

    void TearDown() override
    {
        m_pageObject.reset();
        m_helperObject.reset();
        m_server.reset();
        m_application.reset();
    }

    // Made inside the case's namespaces.
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<boardhelperstandin::StandInServer> m_server;
    std::unique_ptr<CBoardHelper> m_helperObject;
    std::unique_ptr<IntroPage> m_pageObject;
};

TEST_F(IntroRouting, EachModelLeadsToItsProductsFirstPageAndSelectsItsBoard)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(ServeEveryRoute());
    for (size_t row = 0; row < Routes().size(); ++row) {
        Choose(*m_pageObject, static_cast<int>(row));
        EXPECT_EQ(m_pageObject->nextId(), Routes()[row].page) << "model " << Routes()[row].model;
        EXPECT_EQ(m_helperObject->m_selectedBoardNumber, static_cast<int>(row) + 2) << "model " << Routes()[row].model;
    }
}

TEST_F(IntroRouting, TheLastRowLeadsToHardwareNotFoundAndNoRowToSupport)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(ServeEveryRoute());
    Choose(*m_pageObject, m_helperObject->m_presentBoardCount);
    EXPECT_EQ(m_pageObject->nextId(), 1);
    EXPECT_EQ(m_helperObject->m_selectedBoardNumber, 0);

    Choose(*m_pageObject, 0);
    ASSERT_EQ(m_pageObject->nextId(), 12);
    m_pageObject->boardTable()->selectionModel()->clear();
    EXPECT_EQ(m_pageObject->nextId(), 7) << "no current row";
    EXPECT_EQ(m_helperObject->m_selectedBoardNumber, 0) << "each call starts from no board";
}

TEST(IntroRoutingWithoutBoards, TheOnlyRowIsTheLastOne)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto application = boardhelperstandin::OffscreenApplication();
    boardhelperstandin::StandInServer server;
    server.Serve({}, L"");
    CBoardHelper helper;
    IntroPage page(&helper, nullptr);
    ASSERT_TRUE(linkmedictest::Within([&] { return helper.m_pSDKAdvanced->ZBSDKIsConnected(); }));
    page.CheckHardwareStatus();
    EXPECT_EQ(helper.m_boardCount, 0);
    EXPECT_TRUE(helper.m_boardPropertyList.isEmpty());
    Choose(page, 0);
    EXPECT_EQ(page.nextId(), 1);
}

}  // namespace introroutingtest
