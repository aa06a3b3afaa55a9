// The intro page's scan as a user meets it: against the real service with boards on controller
// simulators (their rows, the "not listed" row, Next by model), without boards, and with the
// service absent (the launcher's stub records "-start" and no service window appears).

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>

#include "CBoardHelper.h"
#include "IntroPage.h"
#include "LinkmedicTestSupport.h"

namespace introservicetest {

using linkmedictest::kNamespaceMs;
using linkmedictest::LinkmedicServiceTest;
using linkmedictest::LinkmedicStubTest;
using linkmedictest::SimulatedBoard;

QWidget* At(IntroPage& page, int row, int column)
{
    auto* grid = qobject_cast<QGridLayout*>(page.layout());
    QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? item->widget() : nullptr;
}

bool Shows(QWidget* widget, const char* picture)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !label->pixmap())
        return false;
    return label->pixmap()->toImage() == QIcon(picture).pixmap(20, 20).toImage();
}

int ProgressOf(IntroPage& page)
{
    return page.findChild<QProgressBar*>()->value();
}

class IntroScan : public LinkmedicServiceTest {};

TEST_F(IntroScan, TwoBoardsAreListedAboveTheLastRowAndNextLeadsByTheirModels)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    SimulatedBoard absent;
    absent.absent = true;
    SimulatedBoard series6;
    series6.model = 143;
    SimulatedBoard display;
    display.profile = zbtest::QuickNewerPenTrayProfile();
    ASSERT_NO_FATAL_FAILURE(StartService({absent, series6, display}));
    EnterPage(0);
    ASSERT_TRUE(ScanEnded()) << Log();

    QTableView& table = *Intro().boardTable();
    QAbstractItemModel& rows = *table.model();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.index(0, 1).data().toString(), "ZENTA Board 600 rodize interactive whiteboard");
    EXPECT_EQ(rows.index(1, 1).data().toString(), "ZENTA Board 8000 ruveva interactive display");
    EXPECT_EQ(rows.index(2, 1).data().toString(), "My ZENTA product is not listed");
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(rows.index(row, 2).data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
    EXPECT_FALSE(rows.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << "a touch-based board";
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(Helper().m_boardCount, 3);
    EXPECT_EQ(Helper().m_presentBoardCount, 2);
    EXPECT_EQ(Helper().m_boardPropertyList.size(), 3);
    // A model-157 board is listed: no row is chosen for the user.
    EXPECT_FALSE(table.selectionModel()->currentIndex().isValid());
    EXPECT_TRUE(table.selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(ProgressOf(Intro()), 5);
    EXPECT_TRUE(Shows(At(Intro(), 3, 3), ":/Resources/statusOK.png"));
    EXPECT_TRUE(Screenshot("intro-two-boards"));

    ChooseRow(table, 0);
    EXPECT_EQ(Next(), 12);
    EXPECT_EQ(Helper().m_selectedBoardNumber, 2);
    Wizard().back();
    EXPECT_EQ(ProgressOf(Intro()), 0) << "coming back starts the scan afresh";
    EXPECT_FALSE(Intro().boardTable()->isVisible());
    EXPECT_TRUE(qobject_cast<QLabel*>(At(Intro(), 4, 1))->text().isEmpty());
    ASSERT_TRUE(ScanEnded()) << "coming back scans again";
    ASSERT_EQ(Intro().boardTable()->model()->rowCount(), 3) << "the new scan's boards only";
    ChooseRow(*Intro().boardTable(), 1);
    EXPECT_EQ(Next(), 22);
    EXPECT_EQ(Helper().m_selectedBoardNumber, 3);
}

TEST_F(IntroScan, WithoutBoardsOnlyTheChosenLastRowIsListedAndNextLeadsToHardwareNotFound)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService({}));
    EnterPage(0);
    ASSERT_TRUE(ScanEnded()) << Log();
    QTableView& table = *Intro().boardTable();
    ASSERT_EQ(table.model()->rowCount(), 1);
    EXPECT_EQ(table.model()->index(0, 1).data().toString(), "My ZENTA product is not listed");
    EXPECT_EQ(table.selectionModel()->currentIndex().row(), 0);
    EXPECT_TRUE(table.selectionModel()->isRowSelected(0, QModelIndex()));
    auto* text = qobject_cast<QLabel*>(At(Intro(), 4, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No ZENTA products found");
    EXPECT_TRUE(Screenshot("intro-no-board"));
    EXPECT_EQ(Next(), 1);
    EXPECT_EQ(Helper().m_selectedBoardNumber, 0);
    EXPECT_TRUE(Screenshot("hardware-not-found"));
}

TEST_F(LinkmedicStubTest, AServiceThatDoesNotStartLeadsToTechnicalSupport)
{
    const std::string service = ServiceStub();
    EnterPage(0);
    EXPECT_FALSE(Intro().isComplete()) << "incomplete while it scans";
    ASSERT_TRUE(ScanEnded());
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{service, "-start"}}));
    EXPECT_TRUE(Intro().serviceFailed());
    EXPECT_TRUE(Shows(At(Intro(), 3, 3), ":/Resources/statusBad.png"));
    auto* first = qobject_cast<QLabel*>(At(Intro(), 4, 0));
    auto* second = qobject_cast<QLabel*>(At(Intro(), 5, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), "The ZENTA Board Service did not start.");
    EXPECT_EQ(second->text(), "Contact ZENTA Technical Support.\n\nPress Next for details.");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(ProgressOf(Intro()), 2);
    EXPECT_FALSE(Intro().boardTable()->isVisible());
    EXPECT_TRUE(Screenshot("intro-service-failed"));
    EXPECT_EQ(Next(), 7);
    EXPECT_TRUE(Screenshot("technical-support"));
}

TEST_F(LinkmedicStubTest, AServiceProgramThatIsMissingIsNamedOnStandardError)
{
    testing::internal::CaptureStderr();
    EnterPage(0);
    const bool ended = ScanEnded();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(errors.find("cannot start the board service: " + Drivers() + "/ZENTABoardService"), std::string::npos)
        << errors;
    EXPECT_TRUE(Intro().serviceFailed());
}

}  // namespace introservicetest
