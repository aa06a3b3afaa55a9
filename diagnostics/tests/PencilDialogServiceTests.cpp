// The pencil dialog against the real service and simulated camera-bar controllers (device types
// 0x03 and 0x62): the packets it sends on opening, on sensor clicks and on closing, as the
// controller's frame log holds them, and what the controller's pencil replies and messages show.

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <string>
#include <vector>

#include "CPencilDiagnosticWidget.h"
#include "CPencilDlg.h"
#include "CPencilUserIOModeWidget.h"
#include "SimulatedDiagBoard.h"
#include "WidgetChecks.h"

namespace pencil_dialog_service_test {

using zbtest::LoggedFrame;
using zbtest::SimulatorReply;
using Bytes = std::vector<uint8_t>;

class PencilServiceTest : public SimulatedDiagBoardTest, public ::testing::WithParamInterface<SimulatedCameraBar> {
protected:
    uint8_t Type() const { return GetParam().deviceType; }

    // The controller answers a receiver-state query with `state`, echoes a receiver state set and
    // confirms a report mode with the host-report mode.
    void Start(uint8_t state)
    {
        ASSERT_NO_FATAL_FAILURE(
            StartProtocol2(zbtest::QuickStandardProtocol2Profile(Type()), GetParam().model, GetParam().model == 155));
        const uint8_t type = Type();
        m_simulator->SetHandler(0xAB, [type, state](const LoggedFrame& heard) -> std::vector<SimulatorReply> {
            const Bytes& p = heard.payload;
            if (p.size() == 3 && p[2] == 1)
                return {{0xAB, {type, 0x00, 0x01, state}}};
            if (p.size() == 4 && p[2] == 1)
                return {{0xAB, {type, 0x00, 0x01, p[3]}}};
            if (p.size() == 4 && p[2] == 2)
                return {{0xAB, {type, 0x00, 0x02, 0x02}}};
            return {};
        });
    }
    CPencilDlg* Open()
    {
        auto* dialog = new CPencilDlg(m_workbench.get(), m_window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    // The pencil packets the controller heard, as payloads after the command byte.
    std::vector<Bytes> PencilPackets() const
    {
        std::vector<Bytes> packets;
        for (const LoggedFrame& f : m_simulator->Log().Entries())
            if (f.IsFrom(0xAB))
                packets.push_back(f.payload);
        return packets;
    }
    bool PencilPacketsBecome(const std::vector<Bytes>& expected)
    {
        return Within([&] { return PencilPackets() == expected; });
    }
    // A dialog a failed case left open goes before the workbench it uses.
    void TearDown() override
    {
        if (m_window)
            qDeleteAll(m_window->findChildren<CPencilDlg*>());
        SimulatedDiagBoardTest::TearDown();
    }
    static std::string Dump(const std::vector<Bytes>& packets)
    {
        std::string text;
        for (const Bytes& p : packets) {
            for (uint8_t b : p)
                text += std::to_string(b) + " ";
            text += "| ";
        }
        return text;
    }
};

TEST_P(PencilServiceTest, OpeningQueryingClickingAndClosingSendTheirPacketsAndTheButtonsFollowTheController)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(0x02));
    const uint8_t t = Type();
    CPencilDlg* dialog = Open();
    QPushButton* left = dialog->leftSensorButton();
    QPushButton* right = dialog->rightSensorButton();

    // Left on, right off, as the controller answered.
    ASSERT_TRUE(Within([&] { return left->isEnabled() && right->isEnabled(); })) << m_simulator->Log().Text();
    EXPECT_TRUE(left->isChecked());
    EXPECT_EQ(left->text(), " Left\n Sensor\n Enabled");
    EXPECT_FALSE(right->isChecked());
    EXPECT_EQ(right->text(), "Right\n Sensor\n Disabled");
    EXPECT_EQ(PencilPackets(), (std::vector<Bytes>{{t, 0, 2, 0x02}, {t, 0, 1}})) << Dump(PencilPackets());
    SaveScreenshot(*dialog, std::string("pencil-dialog-") + GetParam().name);
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    // A click waits, without its state word, for the controller's answer.
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_FALSE(right->isEnabled());
    EXPECT_EQ(right->text(), "Right\n Sensor\n ");
    ASSERT_TRUE(Within([&] { return right->isEnabled(); })) << m_simulator->Log().Text();
    EXPECT_TRUE(right->isChecked());
    EXPECT_EQ(right->text(), "Right\n Sensor\n Enabled");
    QTest::mouseClick(left, Qt::LeftButton);
    ASSERT_TRUE(Within([&] { return left->isEnabled(); })) << m_simulator->Log().Text();
    EXPECT_FALSE(left->isChecked());
    EXPECT_EQ(left->text(), " Left\n Sensor\n Disabled");

    QPointer<CPencilDlg> watched(dialog);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Within([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    })) << "deleted when closed";
    EXPECT_TRUE(PencilPacketsBecome({{t, 0, 2, 0x02}, {t, 0, 1}, {t, 0, 1, 0x03}, {t, 0, 1, 0x01},
                                     {t, 0, 2, 0x01}, {t, 0, 1, 0x03}}))
        << Dump(PencilPackets());
}

TEST_P(PencilServiceTest, ReportModesPencilReportsAndMessagesShowAsTheDialogReadsThem)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(0x03));
    const uint8_t t = Type();
    CPencilDlg* dialog = Open();
    CPencilDiagnosticWidget* status = dialog->statusTab();
    ASSERT_TRUE(Within([&] { return dialog->leftSensorButton()->isEnabled(); })) << m_simulator->Log().Text();
    const auto reportModeSets = [&] {
        return m_simulator->Log().Count([](const LoggedFrame& f) { return f.IsFrom(0xAB) && f.payload.size() == 4 &&
                                                                         f.payload[2] == 2 && f.payload[3] == 2; });
    };
    ASSERT_EQ(reportModeSets(), 1u);

    // Another mode makes the dialog ask for its own again; its own does not. A click after each
    // reply marks the point: its packet goes out after whatever the reply made the dialog send.
    QPushButton* left = dialog->leftSensorButton();
    const auto clickLeftOff = [&](size_t clicks) {
        QTest::mouseClick(left, Qt::LeftButton);
        ASSERT_TRUE(m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(0xAB) && f.payload == Bytes{t, 0, 1, 0x01}; }, clicks,
            kWaitMs))
            << m_simulator->Log().Text();
        ASSERT_TRUE(Within([&] { return left->isEnabled() && !left->isChecked(); }));
    };
    ASSERT_NO_FATAL_FAILURE(clickLeftOff(1));
    struct ModeCase {
        uint8_t mode;
        size_t setsAfter;
    };
    const ModeCase modes[] = {{0x03, 2}, {0x00, 3}, {0x02, 3}, {0x01, 4}};
    size_t clicks = 1;
    for (const ModeCase& c : modes) {
        SCOPED_TRACE(int(c.mode));
        m_simulator->SendFrame(0xAB, {t, 0x00, 0x02, c.mode});
        m_simulator->SendFrame(0xAB, {t, 0x00, 0x01, 0x03});
        ASSERT_TRUE(Within([&] { return left->isEnabled() && left->isChecked(); }));
        ASSERT_NO_FATAL_FAILURE(clickLeftOff(++clicks));
        EXPECT_EQ(reportModeSets(), c.setsAfter);
    }

    // Pencil 1 (red) reports: both tips pressed, battery low.
    QPixmap badBattery(":/imgs/BadPencilPower.png");
    ASSERT_FALSE(badBattery.isNull());
    EXPECT_FALSE(status->bodyLabel(1)->isEnabled());
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x01, 0x85});
    ASSERT_TRUE(Within([&] { return status->bodyLabel(1)->isEnabled(); })) << m_simulator->Log().Text();
    EXPECT_EQ(status->eraserLabel(1)->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(status->inkTipLabel(1)->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(status->batteryLabel(1)->pixmap()->toImage(), badBattery.toImage());
    EXPECT_FALSE(status->bodyLabel(2)->isEnabled()) << "other pencils stay greyed";

    // A status without its status byte, ids beyond the eight slots and a reply of another device
    // change nothing; pencil 5 gets a column of its own, once.
    const int width = status->contentWidget()->width();
    ASSERT_EQ(status->rowLayout()->count(), 4);
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x02});
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x08, 0x01});
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x7F, 0x01});
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x88, 0x01});
    m_simulator->SendFrame(0xAB, {0x05, 0x00, 0x00, 0x03, 0x01});
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x05, 0x04});
    ASSERT_TRUE(Within([&] { return status->isPencilAdded(5); })) << m_simulator->Log().Text();
    EXPECT_FALSE(status->bodyLabel(2)->isEnabled());
    EXPECT_FALSE(status->bodyLabel(3)->isEnabled());
    EXPECT_EQ(status->rowLayout()->count(), 5);
    EXPECT_EQ(status->contentWidget()->width(), width + 64);
    EXPECT_EQ(status->eraserLabel(5)->toolTip(), "Undefined Pencil 5 Eraser Tip Indicator");
    EXPECT_EQ(status->bodyLabel(5)->toolTip(), "Undefined Pencil 5 Indicator");
    EXPECT_EQ(status->batteryLabel(5)->toolTip(), "Undefined Pencil 5 Battery Indicator");
    EXPECT_EQ(status->inkTipLabel(5)->toolTip(), "Undefined Pencil 5 Ink Tip Indicator");
    EXPECT_EQ(status->bodyLabel(5)->pixmap()->toImage(), QPixmap(":/imgs/BlackPencilBody.png").toImage());
    EXPECT_EQ(status->eraserLabel(5)->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(status->inkTipLabel(5)->frameStyle(), int(QFrame::NoFrame));
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x05, 0x01});
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x00, 0x01, 0x00});
    ASSERT_TRUE(Within([&] { return status->eraserLabel(1)->frameStyle() == QFrame::NoFrame; }));
    EXPECT_EQ(status->rowLayout()->count(), 5) << "a second report adds nothing";
    EXPECT_EQ(status->contentWidget()->width(), width + 64);
    EXPECT_EQ(status->inkTipLabel(5)->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_NE(status->batteryLabel(1)->pixmap()->toImage(), badBattery.toImage());
    for (int id = 6; id < CPencilDiagnosticWidget::kSlots; ++id)
        EXPECT_FALSE(status->isPencilAdded(id)) << id;
    dialog->tabWidget()->setCurrentIndex(0);
    SaveScreenshot(*dialog, std::string("pencil-status-") + GetParam().name);
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    // A receiver-state reply too short for its state byte leaves the buttons as they are.
    m_simulator->SetHandler(0xAB, {});
    QTest::mouseClick(dialog->rightSensorButton(), Qt::LeftButton);
    ASSERT_FALSE(dialog->rightSensorButton()->isEnabled());
    m_simulator->SendFrame(0xAB, {t, 0x00, 0x01});
    // Messages: the hint first, then the latest message only, control characters dropped.
    CPencilUserIOModeWidget* messages = dialog->messagesTab();
    EXPECT_EQ(messages->textEdit()->toPlainText(), dialog->messageText());
    EXPECT_TRUE(dialog->messageText().startsWith("To view the Pencil's diagnostic messages"));
    EXPECT_FALSE(messages->clearButton()->isEnabled());
    m_simulator->SendFrame(0x40, {0x03, 0x04, 0x4F, 0x07, 0x4B, 0x0A});
    ASSERT_TRUE(Within([&] { return messages->textEdit()->toPlainText() == "OK\n"; }))
        << messages->textEdit()->toPlainText().toStdString();
    EXPECT_FALSE(dialog->rightSensorButton()->isEnabled()) << "the short reply was taken";
    EXPECT_EQ(dialog->messageText(), "OK\n");
    EXPECT_TRUE(messages->clearButton()->isEnabled());
    dialog->tabWidget()->setCurrentIndex(1);
    SaveScreenshot(*dialog, std::string("pencil-messages-") + GetParam().name);
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
    // Another sender's message is not the pencil's; a count beyond the bytes reads what came.
    m_simulator->SendFrame(0x40, {0x01, 0x02, 0x58, 0x59});
    m_simulator->SendFrame(0x40, {0x03, 0x14, 0x41, 0xE9, 0x42});
    ASSERT_TRUE(Within([&] { return messages->textEdit()->toPlainText() != "OK\n"; }));
    EXPECT_EQ(messages->textEdit()->toPlainText(), QString::fromLatin1("A\xE9" "B"));
    QTest::mouseClick(messages->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(messages->textEdit()->toPlainText().isEmpty());
    dialog->close();
}

INSTANTIATE_TEST_SUITE_P(CameraBars, PencilServiceTest, ::testing::ValuesIn(kSimulatedCameraBars),
                         SimulatedCameraBarName);

}  // namespace pencil_dialog_service_test
