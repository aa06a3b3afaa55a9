// A walk through the wizard's first pages as a user meets them, against the real service with two
// boards on controller simulators: the intro page's scan and its list, the hardware-not-found page
// that the last row leads to, a product chosen there, and back to the intro page, which scans
// again; the same pages at twice the scale; and every page of the page table entered in turn with
// the first board chosen. No text cut off, every picture drawn; one screenshot per page in the
// case's output folder.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include <cstdlib>
#include <string>

#include "CBoardHelper.h"
#include "HardwareNotFound.h"
#include "IntroPage.h"
#include "LinkmedicTestSupport.h"
#include "PictureChecks.h"
#include "WidgetChecks.h"

namespace linkmedicwalkthrough {

using linkmedictest::kNamespaceMs;
using linkmedictest::SimulatedBoard;

class LinkmedicWalkThrough : public linkmedictest::LinkmedicServiceTest {
protected:
    void StartWithTwoBoards()
    {
        SimulatedBoard display;
        display.profile = zbtest::QuickNewerPenTrayProfile();
        ASSERT_NO_FATAL_FAILURE(StartService({SimulatedBoard(), display}));
    }
    // The page as a user sees it, and its screenshot.
    void CheckAndSave(const std::string& name)
    {
        const QStringList cutOff = zbtest::CutOffTexts(Wizard());
        EXPECT_TRUE(cutOff.isEmpty()) << name << ":\n" << cutOff.join('\n').toStdString();
        const QImage shown = Wizard().grab().toImage();
        EXPECT_FALSE(zbtest::OneColour(shown)) << name;
        EXPECT_TRUE(Screenshot(name)) << name;
    }
    // The page's table and the pictures of its first column, which every row but the last has.
    static void ExpectPicturesDrawn(QTableView& table, int rowsWithPicture)
    {
        for (int row = 0; row < rowsWithPicture; ++row) {
            const QIcon icon = table.model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
            EXPECT_FALSE(zbtest::OneColour(icon.pixmap(25, 25).toImage())) << row;
        }
    }
    void Walk(const std::string& suffix)
    {
        EnterPage(0);
        ASSERT_TRUE(ScanEnded()) << Log();
        QTableView& boards = *Intro().boardTable();
        ASSERT_EQ(boards.model()->rowCount(), 3);
        ExpectPicturesDrawn(boards, 2);
        CheckAndSave("intro" + suffix);

        ChooseRow(boards, 2);
        ASSERT_EQ(Next(), 1);
        auto* notFound = static_cast<HardwareNotFound*>(Wizard().currentPage());
        ExpectPicturesDrawn(*notFound->productTable(), 13);
        CheckAndSave("hardware-not-found" + suffix);
        ChooseRow(*notFound->productTable(), 9);
        EXPECT_EQ(Next(), 10);
        EXPECT_EQ(Helper().m_chosenModel, 150);

        Wizard().back();
        Wizard().back();
        ASSERT_EQ(Wizard().currentId(), 0);
        ASSERT_TRUE(ScanEnded()) << Log();
        CheckAndSave("intro-again" + suffix);
    }
};

TEST_F(LinkmedicWalkThrough, TheIntroAndHardwareNotFoundPagesWithTwoBoards)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwoBoards());
    ASSERT_NO_FATAL_FAILURE(Walk(""));
}

TEST_F(LinkmedicWalkThrough, TheSamePagesKeepTheirTextsAtTwiceTheScale)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    setenv("QT_SCALE_FACTOR", "2", 1);
    ASSERT_NO_FATAL_FAILURE(StartWithTwoBoards());
    ASSERT_NO_FATAL_FAILURE(Walk("-scale-2"));
}

TEST_F(LinkmedicWalkThrough, EveryPageOfThePageTableWithTheFirstBoardChosen)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwoBoards());
    for (int id = 0; id <= 38; ++id) {
        SCOPED_TRACE(id);
        EnterPage(id, [](CBoardHelper& helper) { helper.m_selectedBoardNumber = 1; });
        ASSERT_EQ(Wizard().currentId(), id);
        if (id == 0)
            ASSERT_TRUE(ScanEnded()) << Log();
        QApplication::processEvents();
        const std::string number = (id < 10 ? "0" : "") + std::to_string(id);
        CheckAndSave("page" + number + "-" + Wizard().currentPage()->metaObject()->className());
    }
}

}  // namespace linkmedicwalkthrough
