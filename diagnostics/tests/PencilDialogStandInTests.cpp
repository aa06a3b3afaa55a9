// The pencil dialog against a stand-in service: it asks the service to forward the controller's
// pencil packets while it is open and stops that when it closes, for the board active when it
// was opened; a service that is not there leaves the sensor buttons disabled.

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "CPencilDlg.h"
#include "DiagStandIn.h"

namespace pencil_dialog_stand_in_test {

class PencilStandInTest : public DiagStandInTest {
protected:
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CPencilDlg*>());
        DiagStandInTest::TearDown();
    }
};

TEST_F(PencilStandInTest, ForwardingOfPencilPacketsIsAskedOnOpeningAndStoppedOnClosing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartStandIn(155));
    auto* dialog = new CPencilDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Another board chosen meanwhile changes nothing of where the packets go.
    m_workbench->setActiveBoardNumber(2);
    Settle();
    EXPECT_EQ(Sent(ZBSDKMsg::REQUEST_RAW_DATA, 3), (std::vector<std::vector<int>>{{1, 171, 1}}));
    EXPECT_FALSE(dialog->leftSensorButton()->isEnabled()) << "no answer came";
    EXPECT_FALSE(dialog->rightSensorButton()->isEnabled());

    QPointer<CPencilDlg> watched(dialog);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
    Settle();
    EXPECT_EQ(Sent(ZBSDKMsg::REQUEST_RAW_DATA, 3), (std::vector<std::vector<int>>{{1, 171, 1}, {1, 171, 0}}));
    std::vector<int> boards;
    for (const Packet& packet : Packets())
        boards.push_back(packet.board);
    EXPECT_EQ(boards, (std::vector<int>{1, 1, 1, 1}));
}

}  // namespace pencil_dialog_stand_in_test
