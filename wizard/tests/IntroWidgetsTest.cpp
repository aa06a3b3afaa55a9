// The intro page as built, before any scan: its title and watermark, the texts and places of its
// widgets on the grid, the progress bar as the page's field, and the board table's looks.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>

#include <array>

#include "IntroPage.h"
#include "LinkmedicTestSupport.h"

namespace introwidgetstest {

using linkmedictest::LinkmedicStubTest;

using linkmedictest::GridPlace;

QLabel* LabelAt(QGridLayout& grid, int row, int column)
{
    QLayoutItem* item = grid.itemAtPosition(row, column);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

TEST_F(LinkmedicStubTest, TheIntroPageLaysOutItsTextsProgressAndBoardTableBeforeTheScan)
{
    LinkmedicQt& wizard = MakeWizard();
    IntroPage& page = Intro();
    EXPECT_EQ(page.title(), "Introduction");
    EXPECT_FALSE(page.pixmap(QtWizard::WatermarkPixmap).isNull());
    auto* grid = qobject_cast<QGridLayout*>(page.layout());
    ASSERT_NE(grid, nullptr);

    const struct {
        int row, column;
        const char* text;
        std::array<int, 4> place;
    } labels[] = {
        {0, 0, "<b>Welcome to the ZENTA Connection Wizard</b>", {0, 0, 1, 4}},
        {1, 0, "Scanning your system...", {1, 0, 1, 4}},
        {3, 1, "ZENTA Board Service                               ", {3, 1, 1, 1}},
        {4, 1, "", {4, 1, 1, 2}},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        QLabel* label = LabelAt(*grid, l.row, l.column);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(l.text));
        EXPECT_EQ(GridPlace(*grid, label), l.place);
    }
    EXPECT_EQ(LabelAt(*grid, 3, 1)->text().size(), 50);
    EXPECT_TRUE(LabelAt(*grid, 0, 0)->wordWrap());
    EXPECT_TRUE(grid->itemAt(grid->indexOf(LabelAt(*grid, 3, 1)))->alignment() & Qt::AlignLeft);
    QLabel* boardIcon = LabelAt(*grid, 3, 0);
    ASSERT_NE(boardIcon, nullptr);
    ASSERT_NE(boardIcon->pixmap(), nullptr);
    EXPECT_EQ(boardIcon->pixmap()->size(), QSize(20, 20));
    EXPECT_EQ(grid->itemAtPosition(3, 3), nullptr) << "the status picture comes with the scan";

    auto* progress = page.findChild<QProgressBar*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(GridPlace(*grid, progress), (std::array<int, 4>{2, 0, 1, 4}));
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 5);
    EXPECT_EQ(wizard.field("mProgressBar"), QVariant(progress->value()));
    EXPECT_FALSE(page.isComplete());

    QTableView& table = *page.boardTable();
    EXPECT_EQ(grid->indexOf(&table), -1) << "the table comes with the listing";
    EXPECT_EQ(table.model()->rowCount(), 1);
    EXPECT_EQ(table.model()->columnCount(), 3);
    EXPECT_EQ(table.columnWidth(0), 25);
    EXPECT_EQ(table.columnWidth(1), 400);
    EXPECT_EQ(table.columnWidth(2), 25);
    EXPECT_EQ(table.minimumSize(), QSize(455, 120));
    EXPECT_EQ(table.maximumSize(), QSize(455, 120));
    EXPECT_FALSE(table.showGrid());
    EXPECT_TRUE(table.horizontalHeader()->isHidden());
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(grid->rowMinimumHeight(5), 3 * table.rowHeight(0));
}

}  // namespace introwidgetstest
