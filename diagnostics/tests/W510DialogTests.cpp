// The two-camera board's dialogs against the stand-in service and fake cameras: the information
// dialog's query sequence and replies, and the exposure and frame-rate dialogs' scales, settings
// and camera writes with the board service stopped and started again.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "CVariableIntMessage.h"
#include "CW510CameraDlg.h"
#include "CW510ExposureDlg.h"
#include "CW510FrameRateDlg.h"
#include "CZBSDK2AllHandlerImp.h"
#include "W510TestSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace w510_dialog_test {

typedef std::vector<std::string> ProgramCall;
const std::vector<ProgramCall> kStopAndStart = {{"ZENTABoardService", "-stop"}, {"ZENTABoardService", "-start"}};

class W510DialogTest : public w510_test_support::W510StandInTest {
protected:
    template <typename Dialog>
    Dialog* Open()
    {
        Dialog* dialog = new Dialog(m_workbench.get(), m_window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        m_open = dialog;
        return dialog;
    }
    // Waits until the dialog has closed (it deletes itself).
    bool Closed()
    {
        return Within([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return m_open.isNull();
        });
    }

    // The sensor packets (hex bytes), serial-number and firmware requests so far, in the order
    // the stand-in read them.
    std::vector<std::string> CameraRequests()
    {
        const std::vector<Packet> packets = Packets();
        size_t packet = 0;
        std::vector<std::string> requests;
        for (const std::string& bytes : m_server->RawRequests()) {
            const int id = RequestIdOf(bytes);
            if (id == ZBSDKMsg::RAW_DATA && packet < packets.size()) {
                std::ostringstream text;
                for (unsigned char byte : packets[packet++].bytes)
                    text << (text.tellp() ? " " : "") << std::hex << std::setw(2) << std::setfill('0') << int(byte);
                requests.push_back(text.str());
            } else if (id == ZBSDKMsg::KAVIO_GET_SERIAL_NUMBERS) {
                requests.push_back("serial " + std::to_string(ArgumentFromEnd(bytes, 1)));
            } else if (id == ZBSDKMsg::KAVIO_GET_FW_VERSIONS) {
                requests.push_back("firmware " + std::to_string(ArgumentFromEnd(bytes, 1)));
            }
        }
        return requests;
    }

    void SendFirmware(int target, int sector, int major, int minor)
    {
        CSmartPointer<MessageIntf> message;
        CVariableIntMessage::Create(&message, ZBSDKMsg::KAVIO_FW_VERSIONS, 5, 1, target, sector, major, minor);
        m_server->SendToClients(message);
    }
    CZBSDK2AllHandlerImp* Sink() { return static_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp()); }

    // A reply that fills the left exposure box with `marker`: the replies sent before it have
    // been handled once it shows.
    bool Marked(CW510CameraDlg* dialog, int marker)
    {
        SendSensorReply({0x35, 0, 0, 5, static_cast<unsigned char>(marker >> 8), static_cast<unsigned char>(marker)});
        return Within([&] { return dialog->exposureBox(0)->text() == QString::number(marker); });
    }

    bool CamerasWritten()
    {
        return m_nodes->Record("/dev/video0").flashWrites > 0 || m_nodes->Record("/dev/video1").flashWrites > 0;
    }

    QPointer<QDialog> m_open;
};

RUN_CASES_INSIDE_NET_NAMESPACE(W510DialogTest);

TEST_F(W510DialogTest, TheInformationDialogAsksItemByItemAndShowsTheReplies)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    auto* dialog = Open<CW510CameraDlg>();
    EXPECT_FALSE(dialog->refreshButton()->isEnabled());
    ASSERT_TRUE(Within([&] { return dialog->refreshButton()->isEnabled(); }));
    Settle();
    std::vector<std::string> expected;
    for (int item = 1; item <= 5; ++item)
        for (int camera = 0; camera < 2; ++camera)
            expected.push_back("a6 35 0" + std::to_string(camera) + " 00 0" + std::to_string(item));
    for (const char* request : {"serial 0", "serial 1", "firmware 0", "firmware 1", "firmware 0", "firmware 1"})
        expected.push_back(request);
    EXPECT_EQ(CameraRequests(), expected);

    SendSensorReply({0x35, 1, 0x00, 0x04, 0x01, 0x2C});
    EXPECT_TRUE(Within([&] { return dialog->gainBox(1)->text() == QStringLiteral("300"); }));
    SendFirmware(53, 0, 2, 0x30011);
    EXPECT_TRUE(Within([&] { return dialog->firmwareBox(0)->text() == QStringLiteral("2.3.17.0"); }));

    // Ignored: firmware of another target, item 2, camera 2, five bytes; then an empty serial.
    std::vector<QString> before;
    const auto visible = [&] {
        std::vector<QString> texts;
        for (int c = 0; c < 2; ++c)
            for (QLineEdit* box : {dialog->serialNumberBox(c), dialog->firmwareBox(c), dialog->frameRateBox(c),
                                   dialog->startRowBox(c), dialog->gainBox(c)})
                texts.push_back(box->text());
        return texts;
    };
    char serial[] = "W5SER0";
    Sink()->OnKavioCamSerialNumsA(1, static_cast<KAVIO_TARGET>(0), serial, 6);
    EXPECT_EQ(dialog->serialNumberBox(0)->text(), QStringLiteral("W5SER0"));
    before = visible();
    SendFirmware(3, 1, 9, 0x90009);
    SendSensorReply({0x35, 0, 0x00, 0x02, 0x00, 0x07});
    SendSensorReply({0x35, 2, 0x00, 0x01, 0x00, 0x3C});
    SendSensorReply({0x35, 1, 0x00, 0x01, 0x00});
    char empty[] = "";
    Sink()->OnKavioCamSerialNumsA(1, static_cast<KAVIO_TARGET>(0), empty, 0);
    char other[] = "W5SER2";
    Sink()->OnKavioCamSerialNumsA(1, static_cast<KAVIO_TARGET>(2), other, 6);
    ASSERT_TRUE(Marked(dialog, 77));
    EXPECT_EQ(visible(), before);
    SaveScreenshot(*dialog, "w510-camera-information");
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    // Refresh clears the boxes and asks again.
    QTest::mouseClick(dialog->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->gainBox(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->serialNumberBox(0)->text(), QStringLiteral("0"));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(Closed());
}

TEST_F(W510DialogTest, TheExposureReplyPlacesTheSlider)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(33));
    struct Case {
        int reply;
        int position;
        bool defaultEnabled;
    };
    const Case cases[] = {{20, 4, true}, {17, 3, false}, {15, 3, false}, {60, 12, true}, {0, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("exposure " + std::to_string(c.reply));
        auto* dialog = Open<CW510ExposureDlg>();
        // Threshold 33 is off the steps: 40 at position 4.
        EXPECT_EQ(dialog->thresholdSlider()->value(), 4);
        EXPECT_EQ(dialog->thresholdBox()->text(), QStringLiteral("40"));
        EXPECT_FALSE(dialog->thresholdDefaultButton()->isEnabled());
        EXPECT_EQ(dialog->exposureSlider()->value(), 3) << "before any reply";
        SendSensorReply({0x35, 0, 0, 5, 0, static_cast<unsigned char>(c.reply)});
        EXPECT_TRUE(Within([&] { return dialog->exposureBox()->text() == QString::number(c.reply); }));
        EXPECT_EQ(dialog->exposureSlider()->value(), c.position);
        EXPECT_EQ(dialog->exposureDefaultButton()->isEnabled(), c.defaultEnabled);
        if (c.reply == 20) {
            SaveScreenshot(*dialog, "w510-exposure");
        EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
        }
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(Closed());
    }
    EXPECT_TRUE(SettingsWritten().empty()) << "Cancel writes nothing";
}

TEST_F(W510DialogTest, OkAfterExposure17WritesExposure15IntoBothCameras)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(40));
    auto* dialog = Open<CW510ExposureDlg>();
    SendSensorReply({0x35, 0, 0, 5, 0, 17});
    ASSERT_TRUE(Within([&] { return dialog->exposureBox()->text() == QStringLiteral("17"); }));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    for (const char* node : {"/dev/video0", "/dev/video1"})
        EXPECT_EQ(FlashRecord(node).GetExposureValue(), 15) << node;
    EXPECT_EQ(Starts(2), kStopAndStart);
    EXPECT_EQ(PausesAfterStops(), 1u);
    const std::vector<std::vector<int>> settings = SettingsWritten();
    EXPECT_EQ(settings, (std::vector<std::vector<int>>{{58, 1, 0}, {59, 1, 40}}));
}

TEST_F(W510DialogTest, AThresholdOnlyChangeWritesTheSettingsAndRestartsTheServiceButNoCamera)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(0));
    auto* dialog = Open<CW510ExposureDlg>();
    EXPECT_TRUE(dialog->standardModeButton()->isChecked());
    SendSensorReply({0x35, 0, 0, 5, 0, 15});
    ASSERT_TRUE(Within([&] { return dialog->exposureBox()->text() == QStringLiteral("15"); }));
    dialog->thresholdSlider()->setFocus();
    QTest::keyClick(dialog->thresholdSlider(), Qt::Key_Right);
    EXPECT_EQ(dialog->thresholdBox()->text(), QStringLiteral("45"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(SettingsWritten(), (std::vector<std::vector<int>>{{58, 1, 0}, {59, 1, 45}}));
    EXPECT_EQ(Starts(2), kStopAndStart);
    EXPECT_FALSE(CamerasWritten());
}

TEST_F(W510DialogTest, UnchangedValuesOrNoReplyLeaveTheServiceAndTheCameras)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(40));
    // 15 and 40 as read; then no reply at all (the slider at 15's position).
    for (bool reply : {true, false}) {
        SCOPED_TRACE(reply ? "reply 15" : "no reply");
        auto* dialog = Open<CW510ExposureDlg>();
        if (reply) {
            SendSensorReply({0x35, 0, 0, 5, 0, 15});
            ASSERT_TRUE(Within([&] { return dialog->exposureBox()->text() == QStringLiteral("15"); }));
        }
        const size_t written = SettingsWritten().size();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        ASSERT_TRUE(Closed());
        const std::vector<std::vector<int>> settings = SettingsWritten();
        ASSERT_EQ(settings.size(), written + 2) << "58 and 59 on every OK";
        EXPECT_EQ(std::vector<std::vector<int>>(settings.end() - 2, settings.end()),
                  (std::vector<std::vector<int>>{{58, 1, 0}, {59, 1, 40}}));
    }
    EXPECT_TRUE(NothingStarted());
    EXPECT_EQ(PausesAfterStops(), 0u);
    EXPECT_FALSE(CamerasWritten());
}

TEST_F(W510DialogTest, AdvancedModeWritesCalibrationType1)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(0));
    auto* dialog = Open<CW510ExposureDlg>();
    QTest::mouseClick(dialog->advancedModeButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->advancedModeButton()->isChecked());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(SettingsWritten(), (std::vector<std::vector<int>>{{58, 1, 1}, {59, 1, 40}}));
}

TEST_F(W510DialogTest, TheStoredModeAndThresholdAreShownAndWrittenBack)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(45, true, true, 1));
    auto* dialog = Open<CW510ExposureDlg>();
    EXPECT_TRUE(dialog->advancedModeButton()->isChecked());
    EXPECT_FALSE(dialog->standardModeButton()->isChecked());
    EXPECT_EQ(dialog->thresholdSlider()->value(), 5);
    EXPECT_EQ(dialog->thresholdBox()->text(), QStringLiteral("45"));
    EXPECT_TRUE(dialog->thresholdDefaultButton()->isEnabled());
    QTest::mouseClick(dialog->standardModeButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(SettingsWritten(), (std::vector<std::vector<int>>{{58, 1, 0}, {59, 1, 45}}));
    EXPECT_TRUE(NothingStarted()) << "45 as read, and no exposure reply";
}

TEST_F(W510DialogTest, AFailedEnumerationWarnsAndStartsTheService)
{
    ASSERT_NO_FATAL_FAILURE(StartW510(40, true, false));
    auto* dialog = Open<CW510ExposureDlg>();
    SendSensorReply({0x35, 0, 0, 5, 0, 17});
    ASSERT_TRUE(Within([&] { return dialog->exposureBox()->text() == QStringLiteral("17"); }));
    m_boxShot = "w510-enumeration-warning";
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].title, QStringLiteral("WARNING"));
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("Failed to enumerate boards.\n"));
    EXPECT_EQ(Starts(2), kStopAndStart);
}

TEST_F(W510DialogTest, TheFrameRateDialogWrites60AfterReply45AndNothingWithoutReply)
{
    ASSERT_NO_FATAL_FAILURE(StartW510());
    // No reply: 60 at position 4, and OK writes nothing.
    auto* dialog = Open<CW510FrameRateDlg>();
    EXPECT_EQ(dialog->frameRateSlider()->value(), 4);
    EXPECT_FALSE(dialog->defaultButton()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(NothingStarted());
    EXPECT_FALSE(CamerasWritten());

    dialog = Open<CW510FrameRateDlg>();
    // 40 moves the slider; 45 is off the steps: position 4, "Default" as it was.
    SendSensorReply({0x35, 0, 0, 1, 0, 45});
    SendSensorReply({0x35, 0, 0, 1, 0, 40});
    ASSERT_TRUE(Within([&] { return dialog->frameRateSlider()->value() == 2; }));
    EXPECT_TRUE(dialog->defaultButton()->isEnabled());
    dialog->close();
    ASSERT_TRUE(Closed());
    dialog = Open<CW510FrameRateDlg>();
    int replies = 0;
    const QMetaObject::Connection counting = QObject::connect(
        Sink(), &CZBSDK2AllHandlerImp::RawDataFromControllerReceived, [&replies] { ++replies; });
    SendSensorReply({0x35, 0, 0, 1, 0, 45});
    SendSensorReply({0x35, 0, 0, 2, 0, 30});
    const bool handled = Within([&] { return replies == 2; });
    QObject::disconnect(counting);
    ASSERT_TRUE(handled);
    EXPECT_EQ(dialog->frameRateSlider()->value(), 4);
    EXPECT_FALSE(dialog->defaultButton()->isEnabled());
    SaveScreenshot(*dialog, "w510-frame-rate");
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    for (const char* node : {"/dev/video0", "/dev/video1"})
        EXPECT_EQ(FlashRecord(node).GetFrameRate(), 60) << node;
    EXPECT_EQ(Starts(2), kStopAndStart);
}

}  // namespace w510_dialog_test
