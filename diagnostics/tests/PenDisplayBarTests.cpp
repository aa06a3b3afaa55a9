// The pen display's tool bar panel on a workbench of a stand-in service (model 142): the buttons
// as the user meets them, the tools they start with their arguments (stub programs) and the two
// dialogs they open and that are gone once closed.

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "DiagStandIn.h"
#include "CRT920RegisterDlg.h"
#include "CRT920VersionDlg.h"
#include "CZBRT920barWidget.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace pen_display_bar_test {

class PenDisplayBarTest : public diag_stand_in::DiagStandInTest {
protected:
    void TearDown() override
    {
        m_bar.reset();
        DiagStandInTest::TearDown();
    }
    void OpenBar()
    {
        diag_stand_in::StandInBoard board;
        board.model = 142;
        ASSERT_NO_FATAL_FAILURE(Start(board));
        m_bar = std::make_unique<CZBRT920barWidget>(m_workbench.get(), nullptr);
        m_bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_bar.get()));
    }
    // Presses the button, which runs a modal dialog; the dialog it showed, closed again.
    template <typename Dialog>
    bool OpensAndCloses(QPushButton* button, QString* title)
    {
        QPointer<QWidget> shown;
        bool isDialog = false;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            isDialog = qobject_cast<Dialog*>(shown.data()) != nullptr;
            if (shown) {
                *title = shown->windowTitle();
                shown->close();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return isDialog && shown.isNull();
    }
    std::unique_ptr<CZBRT920barWidget> m_bar;
};

RUN_CASES_INSIDE_NET_NAMESPACE(PenDisplayBarTest);

TEST_F(PenDisplayBarTest, TheButtonsStartTheirToolsForTheActiveBoard)
{
    const std::string viewer = Stub("drivers/bin/KavioView");
    const std::string tracker = Stub("drivers/bin/KavioTracker");
    const std::string orient = Stub("drivers/bin/Veraze");
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    EXPECT_EQ(m_bar->groupBox()->title(), "RT920");
    EXPECT_EQ(m_bar->groupBox()->size(), QSize(400, 115));
    EXPECT_EQ(m_bar->frameStyle(), QFrame::Panel | QFrame::Raised);
    EXPECT_GE(m_bar->width(), 980);
    EXPECT_FALSE(m_bar->systemTestButton()->isEnabled());
    SaveScreenshot(*m_bar, "pen-display-bar");
    EXPECT_EQ(zbtest::CutOffTexts(*m_bar).join("\n").toStdString(), "");

    const struct {
        const char* label;
        QPushButton* button;
        launchertest::Call expected;
    } rows[] = {
        {"View", m_bar->viewButton(), {viewer, "1", "0"}},
        {"Calibration", m_bar->calibrationButton(), {orient, "7", "1"}},
        {"Tracker", m_bar->trackerButton(), {tracker, "1", "0"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.button->text(), row.label);
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{row.expected});
    }
    // The disabled button starts nothing.
    QTest::mouseClick(m_bar->systemTestButton(), Qt::LeftButton);
    EXPECT_TRUE(Records().empty());
}

TEST_F(PenDisplayBarTest, VersionAndRegistersOpenAFreshModalDialogEachPress)
{
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    QString title;
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        EXPECT_TRUE(OpensAndCloses<CRT920VersionDlg>(m_bar->versionButton(), &title));
        EXPECT_TRUE(title.isEmpty());
        EXPECT_TRUE(OpensAndCloses<CRT920RegisterDlg>(m_bar->registersButton(), &title));
        EXPECT_EQ(title, "Camera Settings");
    }
    EXPECT_TRUE(m_bar->findChildren<QDialog*>().isEmpty()) << "every dialog deleted itself";
}

}  // namespace pen_display_bar_test
