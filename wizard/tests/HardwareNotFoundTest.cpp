// The hardware-not-found page: its fixed product table (texts, pictures, widths), the model each
// product stands in for and the page it leads to, and the intro page's news of a VUR or a ZID
// device on USB.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QTableView>

#include <memory>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "ClientServicePort.h"
#include "HardwareNotFound.h"
#include "IntroPage.h"
#include "LinkmedicQt.h"

namespace hardwarenotfoundtest {

class HardwareNotFoundPage : public ::testing::Test {
protected:
    void SetUp() override { LinkmedicQt::InitPictures(); }

    void Choose(int row)
    {
        QTableView* table = m_page.productTable();
        table->selectionModel()->setCurrentIndex(table->model()->index(row, 1),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    zbtest::ClientServicePort m_noService;
    std::unique_ptr<QtTestApplication> m_application = boardhelperstandin::OffscreenApplication();
    CBoardHelper m_helper;
    // Built first, as the wizard builds it: the page connects to its signals.
    IntroPage m_intro{&m_helper, nullptr};
    HardwareNotFound m_page{&m_helper, nullptr};
};

TEST_F(HardwareNotFoundPage, EachProductStandsInForItsModelAndLeadsToItsPage)
{
    const struct {
        int row;
        unsigned char model;
        int page;
    } cases[] = {
        {0, 255, 2}, {1, 255, 2}, {2, 255, 3},  {3, 255, 3},  {4, 255, 2},  {5, 255, 3},  {6, 153, 18},
        {7, 255, 3}, {8, 167, 30}, {9, 150, 10}, {10, 255, 3}, {11, 255, 3}, {12, 166, 33}, {13, 255, 2},
    };
    for (const auto& c : cases) {
        m_helper.m_chosenModel = 0;
        Choose(c.row);
        EXPECT_EQ(m_page.nextId(), c.page) << c.row;
        EXPECT_EQ(m_helper.m_chosenModel, c.model) << c.row;
    }
    // Choosing again overwrites the stored model.
    Choose(9);
    ASSERT_EQ(m_page.nextId(), 10);
    Choose(13);
    EXPECT_EQ(m_page.nextId(), 2);
    EXPECT_EQ(m_helper.m_chosenModel, 255);
}

TEST_F(HardwareNotFoundPage, NextWithoutAChoiceStoresNoModelOfItsOwnAndLeadsToConnectionType)
{
    ASSERT_FALSE(m_page.productTable()->selectionModel()->currentIndex().isValid());
    EXPECT_EQ(m_page.nextId(), 2);
    EXPECT_EQ(m_helper.m_chosenModel, 255);
}

TEST_F(HardwareNotFoundPage, AVurDeviceSelectsTheInteractiveDisplayWhichThenLeadsToVideoToUsb)
{
    Q_EMIT m_intro.anICPconnected(true);
    const QModelIndex current = m_page.productTable()->selectionModel()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(current.row(), 7);
    EXPECT_TRUE(m_page.productTable()->selectionModel()->isRowSelected(7, QModelIndex()));
    EXPECT_EQ(m_page.nextId(), 27);
    EXPECT_EQ(m_helper.m_chosenModel, 157);
    // The other products keep their routes.
    Choose(6);
    EXPECT_EQ(m_page.nextId(), 18);
}

TEST_F(HardwareNotFoundPage, AZidDeviceSetsTheHelpersFlagBeforeThePageIsShown)
{
    ASSERT_FALSE(m_helper.m_zidConnected);
    Q_EMIT m_intro.anTessalyZIDConnected(true);
    EXPECT_TRUE(m_helper.m_zidConnected);
    EXPECT_FALSE(m_page.isVisible());
}

TEST_F(HardwareNotFoundPage, TheTableListsTheFourteenProductsWithTheirPicturesAtTheirWidths)
{
    QTableView* table = m_page.productTable();
    QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 14);
    ASSERT_EQ(model->columnCount(), 2);
    const char* texts[] = {"Front Projection ZENTA Board 600 rodize",
                           "Rear Projection ZENTA Board series",
                           "ZENTA Podium RK260/RK270/RK318W Interactive Pen Display",
                           "ZENTA Podium VP712/VP718 Interactive Pen Display",
                           "ZENTA Podium RT920 Interactive Pen Display",
                           "ZENTA Board Interactive Display Frame",
                           "ZENTA Board 800 roroze interactive whiteboard",
                           "ZENTA Board 8000 ruveva interactive display",
                           "Beamora 70xe interactive projector",
                           "Front Projection ZENTA Board W510 series",
                           "ZENTA Board 270 interactive whiteboard",
                           "ZENTA Board interactive display overlay 230 series",
                           "Beamora 50xe interactive projector",
                           "Other ZENTA Product"};
    for (int row = 0; row < 14; ++row) {
        EXPECT_EQ(model->index(row, 1).data().toString(), texts[row]) << row;
        const QIcon picture = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_EQ(picture.isNull(), row == 13) << row;
    }
    EXPECT_EQ(table->columnWidth(0), 30);
    EXPECT_EQ(table->columnWidth(1),
              table->fontMetrics().width("ZENTA Podium RK260/RK270/RK318W Interactive Pen Display") + 50);
    EXPECT_TRUE(table->horizontalHeader()->isHidden());
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m_page.title(), "No ZENTA Products Found");
    EXPECT_FALSE(m_page.pixmap(QtWizard::WatermarkPixmap).isNull());
}

}  // namespace hardwarenotfoundtest
