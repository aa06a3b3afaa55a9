// The pencil dialog against a stand-in service: it asks the service to forward the controller's
// pencil packets while it is open and stops that when it closes, for the board active when it
// was opened; a service that is not there leaves the sensor buttons disabled.

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <vector>

#include "CPencilDiagnosticWidget.h"
#include "CPencilDlg.h"
#include "CPencilUserIOModeWidget.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "WidgetChecks.h"

namespace pencil_dialog_stand_in_test {

class PencilStandInTest : public diag_stand_in::DiagStandInTest {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CPencilDlg*>());
        diag_stand_in::DiagStandInTest::TearDown();
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(PencilStandInTest);

TEST_F(PencilStandInTest, ForwardingOfPencilPacketsIsAskedOnOpeningAndStoppedOnClosing)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(155)));
    auto* dialog = new CPencilDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Another board chosen meanwhile changes nothing of where the packets go.
    m_workbench->setActiveBoardNumber(2);
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::REQUEST_RAW_DATA, 3), (std::vector<std::vector<int>>{{1, 171, 1}}));
    EXPECT_FALSE(dialog->leftSensorButton()->isEnabled()) << "no answer came";
    EXPECT_FALSE(dialog->rightSensorButton()->isEnabled());

    QPointer<CPencilDlg> watched(dialog);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::REQUEST_RAW_DATA, 3), (std::vector<std::vector<int>>{{1, 171, 1}, {1, 171, 0}}));
    std::vector<int> boards;
    for (const Packet& packet : Packets())
        boards.push_back(packet.board);
    EXPECT_EQ(boards, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PencilStandInTest, TheDialogShowsTwoTabsTheSensorsAndFourGreyedPencilsInItsOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(144)));
    auto* dialog = new CPencilDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Pencil");
    ASSERT_EQ(dialog->tabWidget()->count(), 2);
    EXPECT_EQ(dialog->tabWidget()->tabText(0), "Status");
    EXPECT_EQ(dialog->tabWidget()->tabText(1), "Diagnostic Messages");
    ASSERT_EQ(dialog->findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(dialog->findChildren<QGroupBox*>().front()->title(), "Pencil Sensors");
    EXPECT_EQ(dialog->leftSensorButton()->text(), " Left\n Sensor\n ");
    EXPECT_EQ(dialog->rightSensorButton()->text(), "Right\n Sensor\n ");
    EXPECT_EQ(dialog->leftSensorButton()->toolTip(), "Left Sensor Status");
    EXPECT_EQ(dialog->rightSensorButton()->toolTip(), "Right Sensor Status");
    EXPECT_EQ(dialog->leftSensorButton()->size(), QSize(80, 72));
    EXPECT_TRUE(dialog->leftSensorButton()->isCheckable());
    EXPECT_EQ(dialog->messagesTab()->textEdit()->height(), 246);
    EXPECT_TRUE(dialog->messagesTab()->textEdit()->isReadOnly());

    // Black, Blue, Red and Green from left to right, greyed; no other slot yet.
    CPencilDiagnosticWidget* status = dialog->statusTab();
    const char* colours[] = {"Black", "Red", "Green", "Blue"};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(status->isPencilAdded(id));
        EXPECT_FALSE(status->bodyLabel(id)->isEnabled());
        EXPECT_FALSE(status->eraserLabel(id)->isEnabled());
        EXPECT_EQ(status->bodyLabel(id)->toolTip(), QString("%1 Pencil Indicator").arg(colours[id]));
        EXPECT_EQ(status->inkTipLabel(id)->toolTip(), QString("%1 Pencil Ink Tip Indicator").arg(colours[id]));
        EXPECT_EQ(status->bodyLabel(id)->pixmap()->toImage(),
                  QPixmap(QString(":/imgs/%1PencilBody.png").arg(colours[id])).toImage());
    }
    for (int id = 4; id < CPencilDiagnosticWidget::kSlots; ++id)
        EXPECT_FALSE(status->isPencilAdded(id)) << id;
    // Every picture of the columns is a drawing, the low battery's too.
    const auto drawn = [](const QLabel* label) {
        return label->pixmap() && !label->pixmap()->isNull() && !zbtest::OneColour(label->pixmap()->toImage());
    };
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(drawn(status->eraserLabel(id)));
        EXPECT_TRUE(drawn(status->bodyLabel(id)));
        EXPECT_TRUE(drawn(status->inkTipLabel(id)));
        EXPECT_TRUE(drawn(status->batteryLabel(id)));
    }
    status->setPencilStatus(3, 0x00, true);
    EXPECT_TRUE(drawn(status->batteryLabel(3))) << "low battery";
    EXPECT_NE(status->batteryLabel(3)->pixmap()->toImage(), status->batteryLabel(2)->pixmap()->toImage());
    status->setPencilStatus(3, 0x00, false);
    const auto x = [&](int id) { return status->bodyLabel(id)->mapTo(status->contentWidget(), QPoint()).x(); };
    EXPECT_LT(x(0), x(3));
    EXPECT_LT(x(3), x(1));
    EXPECT_LT(x(1), x(2));
    EXPECT_EQ(status->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(status->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    SaveScreenshot(*dialog, "pencil-dialog-opened");
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
    dialog->close();
}

}  // namespace pencil_dialog_stand_in_test
