// The workbench without a service: the central grid as the main window installs it, the log view
// and its find bar, the hidden panels and their accessors, the SDK objects and their event sink,
// the empty board list and the service actions, the pictures it shows, the board records'
// defaults, and the settings tab base bound to the board active when a page is built.

#include <QAction>
#include <QGridLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <memory>

#include "AskedPictureChecks.h"
#include "CSettingTabComponentWidget.h"
#include "CZBBeamoraWidget.h"
#include "CZBBellagonWidget.h"
#include "CZBCorvexWidget.h"
#include "CZBDiagActions.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBKaviobarWidget.h"
#include "CZBPellionWidget.h"
#include "CZBQuintrelWidget.h"
#include "CZBRT920barWidget.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSeries600Widget.h"
#include "CZBSettingWidget.h"
#include "DiagnosticsPictures.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "TextEditFindWidget.h"

namespace workbench_test {

class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_application = std::make_unique<QtTestApplication>("minimal", "zbdiagnostics_tests");
        artwork::InitArtwork();
    }
    // Inside the case's own network, where no service of another test can be found.
    void Build()
    {
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
    }
    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_application.reset();
    }
    QWidget* Row(int row) const
    {
        auto* grid = static_cast<QGridLayout*>(m_workbench->centralWidget()->layout());
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        return item ? item->widget() : nullptr;
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
};

TEST_F(WorkbenchTest, TheCentralGridHoldsTheTableThePanelsTheLogAndTheFindBarInRows)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    auto* grid = qobject_cast<QGridLayout*>(m_workbench->centralWidget()->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 1);
    EXPECT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->contentsMargins(), QMargins());
    EXPECT_EQ(Row(0), m_workbench->settingWidget());
    const QWidget* panels[] = {m_workbench->quintrelWidget(),  m_workbench->kaviobarWidget(),
                               m_workbench->rt920barWidget(),  m_workbench->series600Widget(),
                               m_workbench->corvexWidget(),    m_workbench->bellagonWidget(),
                               m_workbench->pellionWidget(),   m_workbench->beamoraWidget()};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(panels[i], nullptr);
        EXPECT_EQ(Row(i + 1), panels[i]);
        EXPECT_TRUE(panels[i]->isHidden());
        EXPECT_EQ(panels[i]->parentWidget(), m_workbench->centralWidget());
    }
    EXPECT_EQ(Row(9), m_workbench->logEditor());
    EXPECT_EQ(Row(10), m_workbench->findWidget());
    EXPECT_EQ(m_workbench->centralWidget()->parentWidget(), m_window.get());
    EXPECT_EQ(m_workbench->mainWindow(), m_window.get());
}

TEST_F(WorkbenchTest, TheLogViewIsReadOnlyUnwrappedAndKeepsItsSelectionVisibleWithoutFocus)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    QTextEdit* log = m_workbench->logEditor();
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_EQ(log->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_FALSE(log->isUndoRedoEnabled());
    const QPalette palette = log->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(palette.brush(QPalette::Inactive, role), palette.brush(QPalette::Active, role));

    TextEditFindWidget* bar = m_workbench->findWidget();
    EXPECT_EQ(bar->textEdit(), log);
    EXPECT_EQ(bar->wholeWordsBox(), nullptr);
    EXPECT_NE(bar->caseSensitiveBox(), nullptr);
    EXPECT_EQ(bar->minimumWidth(), bar->maximumWidth());
    EXPECT_EQ(bar->maximumWidth(), bar->sizeHint().width());
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(WorkbenchTest, WithoutAServiceTheListStaysEmptyAndStartIsOffered)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    EXPECT_FALSE(m_workbench->isServiceRunning());
    EXPECT_FALSE(m_workbench->isServiceConnected());
    EXPECT_TRUE(m_workbench->diagActions()->startAction()->isEnabled());
    EXPECT_FALSE(m_workbench->diagActions()->stopAction()->isEnabled());
    EXPECT_EQ(m_workbench->getActiveBoardNumber(), 0);
    EXPECT_EQ(m_workbench->getCameraSysType(), 4);
    EXPECT_EQ(m_workbench->traceFlag(), 0u);

    QSignalSpy list(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
    m_workbench->checkZBService();
    EXPECT_EQ(list.count(), 0) << "nothing to notice: it never counted as connected";
    m_workbench->updateWorkbench();
    EXPECT_TRUE(m_workbench->getConnectedBoardPropertyList().isEmpty());
    EXPECT_EQ(list.count(), 1) << "the empty list is told to the table";
    EXPECT_EQ(m_workbench->presentBoardCount(), 0);
    m_workbench->processMessage();
}

TEST_F(WorkbenchTest, TheSdkObjectsAndTheSinkAreTheWorkbenchs)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    ASSERT_NE(m_workbench->ZBSDK2(), nullptr);
    ASSERT_NE(m_workbench->ZBSDK2Advanced(), nullptr);
    ASSERT_NE(m_workbench->ZBSDK2BoardSettings(), nullptr);
    ASSERT_NE(m_workbench->ZBSDK2Diag(), nullptr);
    ASSERT_NE(m_workbench->ZBSDK2Test(), nullptr);
    ASSERT_NE(m_workbench->diagUtils(), nullptr);
    EXPECT_NE(qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp()), nullptr);
    EXPECT_EQ(m_workbench->ZBSDK2()->GetZBSDKInternal(), CZBSDK2(false).GetZBSDKInternal())
        << "the process's shared core";
    EXPECT_NE(m_workbench->diagMenuBar(), nullptr);
    EXPECT_NE(m_workbench->diagToolBar(), nullptr);
    EXPECT_NE(m_workbench->diagStatusBar(), nullptr);
}

TEST_F(WorkbenchTest, EveryPictureItShowsIsDrawn)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    // Everything the workbench and its find bar asked for, and the indicators as shown.
    for (const char* name : {"eraser_on.png", "pen_black.png", "pen_blue.png", "pen_red.png", "pen_green.png",
                             "eraser_off.png", "pen_off.png", "stop.png", "start.png", "closeSearch.png",
                             "FindPrevious.png", "FindNext.png"})
        EXPECT_FALSE(artwork::NaturalSize(QStringLiteral(":/imgs/") + name).isEmpty()) << name;
    EXPECT_EQ(zbtest::UndrawnAskedPictures(), QStringList());
    EXPECT_GE(artwork::AskedPictures().size(), 12);
}

TEST_F(WorkbenchTest, PanelAccessorsGiveTheirButtonsInTheirFirstStates)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    CZBKaviobarWidget* kavio = m_workbench->kaviobarWidget();
    EXPECT_EQ(kavio->systemTypeBtn()->text(), "System Type");
    EXPECT_EQ(kavio->enumerationBtn()->text(), "Enumeration");
    EXPECT_FALSE(kavio->enumerationBtn()->isEnabled());
    EXPECT_EQ(m_workbench->corvexWidget()->CorvexExposureBtn()->text(), "Settings");
    EXPECT_FALSE(m_workbench->corvexWidget()->CorvexExposureBtn()->isEnabled());

    for (bool enable : {false, true}) {
        m_workbench->series600Widget()->EnableVelkaStep(enable);
        EXPECT_EQ(m_workbench->series600Widget()->velkaStepBtn()->isEnabled(), enable);
        m_workbench->pellionWidget()->setProximityTestBtnEnabled(enable);
        EXPECT_EQ(m_workbench->pellionWidget()->proximityTestBtn()->isEnabled(), enable);
    }
    m_workbench->quintrelWidget()->setCurrentBoardNumber(3);
    EXPECT_EQ(m_workbench->quintrelWidget()->currentBoardNumber(), 3);
}

TEST_F(WorkbenchTest, ARecordBuiltWithoutAServiceHoldsItsDefaults)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    CZBDiagBoardProperty record(2, m_workbench->ZBSDK2(), m_workbench->ZBSDK2Advanced(),
                                m_workbench->ZBSDK2BoardSettings(), m_workbench->ZBSDK2Diag());
    EXPECT_EQ(record.boardNumber(), 2);
    EXPECT_EQ(record.boardStatus(), ZB_BOARD_STATUS(1));
    EXPECT_FALSE(record.boardIsWorking());
    EXPECT_FALSE(record.boardIsUsb());
    EXPECT_TRUE(record.getBoardPortName().isEmpty());
    EXPECT_EQ(record.getBoardQCModel(), 0);
    EXPECT_FALSE(record.getBoardProperties());
}

// A page that counts what it was asked to apply.
class CountingPage : public CSettingTabComponentWidget {
public:
    using CSettingTabComponentWidget::CSettingTabComponentWidget;
    void applyChanges() override { ++applied; }
    int applied = 0;
};

TEST_F(WorkbenchTest, ASettingsPageKeepsTheBoardThatWasActiveWhenItWasBuilt)
{
    RUN_INSIDE_NET_NAMESPACE();
    Build();
    QWidget parent;
    CSettingTabComponentWidget none(m_workbench.get(), nullptr, &parent);
    EXPECT_EQ(none.boardNumber(), 0) << "no board selected";
    EXPECT_EQ(none.parentWidget(), &parent);
    none.applyChanges();  // the base writes nothing

    m_workbench->setActiveBoardNumber(3);
    CountingPage page(m_workbench.get(), nullptr, &parent);
    m_workbench->setActiveBoardNumber(1);
    EXPECT_EQ(page.boardNumber(), 3) << "another board chosen later does not retarget it";
    CSettingTabComponentWidget* asDialogSeesIt = &page;
    asDialogSeesIt->applyChanges();
    EXPECT_EQ(page.applied, 1);
}

}  // namespace workbench_test
