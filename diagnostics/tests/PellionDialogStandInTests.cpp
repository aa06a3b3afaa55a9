// The large camera-board panel and its register dialogs against the stand-in service, for what
// the simulated boards cannot give: the programs the panel starts, boards outside the family, the
// capability events choosing the register dialog, and the dialogs' answers byte by byte (word
// parameters, lens records whole, split, too long, of another camera type; the ASIC start
// positions and record versions with their greying), and the forwarding asked and undone.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "C2IBufMessage.h"
#include "CKavioVersionDialog.h"
#include "CProximityDetectDlg.h"
#include "CPellionASICRegisterDlg.h"
#include "CPellionRegisterDlg.h"
#include "CVariableIntMessage.h"
#include "CZBDiagTiming.h"
#include "CZBPellionWidget.h"
#include "DiagStandIn.h"
#include "NetNamespace.h"
#include "PanelDialogSupport.h"

namespace pellion_dialog_stand_in_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::kWaitMs;
using diag_stand_in::OfModel;
using Bytes = std::vector<unsigned char>;
using Starts = std::vector<launchertest::Call>;
using Reg = CPellionRegisterDlg;
using Asic = CPellionASICRegisterDlg;

void AppendFloat(Bytes& bytes, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(bits >> shift));
}

// `count` record values k + base + 0.5.
Bytes LensRecord(int count, int base)
{
    Bytes record;
    for (int k = 0; k < count; ++k)
        AppendFloat(record, static_cast<float>(base + k) + 0.5f);
    return record;
}

QString Value(int base, int k)
{
    return QString::number(static_cast<double>(static_cast<float>(base + k) + 0.5f), 'g', 6);
}

Bytes Join(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes Slice(const Bytes& bytes, size_t from, size_t to)
{
    return Bytes(bytes.begin() + from, bytes.begin() + to);
}

class PellionDialogStandInTest : public DiagStandInTest {
protected:
    void StartBoard(int model)
    {
        ASSERT_NO_FATAL_FAILURE(Start(OfModel(model)));
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->show();
        m_panel = m_workbench->pellionWidget();
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The stand-in passes the controller's B3 answer to its clients.
    void Answer(const Bytes& bytes)
    {
        CSmartPointer<MessageIntf> message;
        C2IBufMessage::Create(&message, ZBSDKMsg::RAW_DATA, 1, 179, const_cast<unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()));
        m_server->SendToClients(message);
    }
    void Capability(int capability, int value)
    {
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::BOARD_CAPABILITIES, 3, 1, capability, value);
        m_server->SendToClients(event);
    }
    // A shown dialog of the kind, its widgets built.
    template <class D>
    std::unique_ptr<D> OpenDialog()
    {
        auto dialog = std::make_unique<D>(m_workbench.get(), m_window.get());
        dialog->initUI();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // Every answer before the marker has been handled once the marker's Gain of camera 3 shows.
    void AwaitAnswers(Reg& dialog)
    {
        ++m_marker;
        Answer({0x3B, 0x08, 0x06, 0x00, static_cast<unsigned char>(m_marker)});
        ASSERT_TRUE(Within([&] { return dialog.valueBox(3, Reg::Gain)->text() == QString::number(m_marker); }));
    }
    std::vector<std::vector<int>> Forwarding() { return Sent(ZBSDKMsg::REQUEST_RAW_DATA, 3); }
    void Press(CZBPellionWidget::Button which) { QTest::mouseClick(m_panel->button(which), Qt::LeftButton); }

    CZBPellionWidget* m_panel = nullptr;
    int m_marker = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(PellionDialogStandInTest);

TEST_F(PellionDialogStandInTest, PanelLayoutAndTheProgramsItStarts)
{
    const std::string view = Stub("drivers/bin/KavioView");
    const std::string tracker = Stub("drivers/bin/KavioTracker");
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string updater = Stub("drivers/bin/ZENTAFirmwareUpdater");
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    EXPECT_EQ(m_panel->frameStyle(), 0x22);
    EXPECT_EQ(m_panel->minimumSize(), QSize(980, 130));
    EXPECT_EQ(m_panel->groupBox()->title(), "ZBX520/ZBID4600i");
    EXPECT_EQ(m_panel->groupBox()->size(), QSize(750, 115));
    const char* texts[] = {"View",   "Calibration", "Tracker", "Statistics",     "Calibration + Enum", "Version",
                           "Errors", "Reset",       "Registers", "Proximity Test", "Flash"};
    for (int which = 0; which < CZBPellionWidget::ButtonCount; ++which) {
        QPushButton* button = m_panel->button(CZBPellionWidget::Button(which));
        EXPECT_EQ(button->text(), texts[which]);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << texts[which];
    }
    SaveScreenshot(*m_panel, "pellion-panel-stand-in");

    const struct {
        CZBPellionWidget::Button button;
        launchertest::Call expected;
    } starts[] = {
        {CZBPellionWidget::ViewBtn, {view, "1", "0"}},
        {CZBPellionWidget::CalibrationBtn, {orient, "7", "1"}},
        {CZBPellionWidget::TrackerBtn, {tracker, "1", "0"}},
        {CZBPellionWidget::EnumerationBtn, {orient, "7", "1"}},
        {CZBPellionWidget::FlashBtn, {updater}},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.expected.front());
        Press(s.button);
        EXPECT_EQ(Calls(1), (Starts{s.expected}));
    }
    AwaitRequests();
    std::vector<Packet> packets = Packets();
    ASSERT_EQ(packets.size(), 1u) << "only Calibration + Enum sends";
    EXPECT_EQ(packets[0].bytes, (Bytes{0xAA, 0x64, 0x00}));
    EXPECT_EQ(packets[0].board, 1);
    EXPECT_EQ(packets[0].kind, 0);

    Press(CZBPellionWidget::StatisticsBtn);
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::QUERY_HARDWARE_PARAMETER, 2), (std::vector<std::vector<int>>{{1, 0}}));
}

TEST_F(PellionDialogStandInTest, VersionAndProximityTestRunTheirDialogsModallyOnThePanel)
{
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    bool version = false;
    panel_dialog_test::WhenModal<CKavioVersionDialog>([&](CKavioVersionDialog* dialog) {
        version = dialog->parent() == m_panel;
        SaveScreenshot(*dialog, "pellion-version-dialog");
    });
    Press(CZBPellionWidget::VersionBtn);
    EXPECT_TRUE(version);

    bool proximity = false;
    panel_dialog_test::WhenModal<CProximityDetectDlg>([&](CProximityDetectDlg* dialog) {
        proximity = dialog->parent() == m_panel && m_panel->proximityDialog() == dialog;
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    Press(CZBPellionWidget::ProximityTestBtn);
    EXPECT_TRUE(proximity);
    EXPECT_EQ(m_panel->proximityDialog(), nullptr) << "deleted once closed";
    AwaitRequests();
    EXPECT_EQ(Sent(ZBSDKMsg::START_PROXIMITY_DATA, 1), (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(Sent(ZBSDKMsg::STOP_PROXIMITY_DATA, 1), (std::vector<std::vector<int>>{{1}}));
}

TEST_F(PellionDialogStandInTest, ABoardOutsideTheFamilySendsNothingAndGetsTheOrdinaryDialog)
{
    CZBDiagTiming::TestTiming timing(10);
    const std::string orient = Stub("drivers/bin/Veraze");
    ASSERT_NO_FATAL_FAILURE(StartBoard(139));
    Capability(2, 1);
    ASSERT_TRUE(Within([&] { return m_workbench->isASICCamera(); }));

    Press(CZBPellionWidget::ResetBtn);
    Press(CZBPellionWidget::ErrorsBtn);
    Press(CZBPellionWidget::EnumerationBtn);
    EXPECT_EQ(Calls(1), (Starts{{orient, "7", "1"}})) << "Calibration + Enum still calibrates";
    EXPECT_FALSE(m_workbench->isProcessedData()) << "no error query, no trace";

    bool ordinary = false;
    panel_dialog_test::WhenModal<Reg>([&](Reg* dialog) {
        ordinary = qobject_cast<Asic*>(dialog) == nullptr;
        dialog->valueBox(1, Reg::Rows)->setText("7");
        QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->getValuesButton()->isEnabled()) << "the reading ended at once";
        EXPECT_FALSE(dialog->requestTimer()->isActive());
        EXPECT_EQ(dialog->valueBox(1, Reg::Rows)->text(), "0");
        Settle(200);
    });
    Press(CZBPellionWidget::RegistersBtn);
    EXPECT_TRUE(ordinary) << "the ASIC dialog is for the family only";
    AwaitRequests();
    EXPECT_TRUE(Packets().empty());
}

TEST_F(PellionDialogStandInTest, TheCapabilityEventsChooseTheRegisterDialog)
{
    ASSERT_NO_FATAL_FAILURE(StartBoard(157));
    const struct {
        int value;  // -1: no answer yet
        bool asic;
    } cases[] = {{-1, false}, {1, true}, {0, false}, {2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.value >= 0) {
            Capability(2, c.value);
            ASSERT_TRUE(Within([&] { return m_workbench->isASICCamera() == c.asic; }));
        }
        bool asic = !c.asic;
        panel_dialog_test::WhenModal<Reg>([&](Reg* dialog) { asic = qobject_cast<Asic*>(dialog) != nullptr; });
        Press(CZBPellionWidget::RegistersBtn);
        EXPECT_EQ(asic, c.asic);
        EXPECT_EQ(m_panel->registerDialog(), nullptr);
    }
    Capability(3, 0);
    ASSERT_TRUE(Within([&] { return !m_panel->proximityTestBtn()->isEnabled(); }));
    Capability(3, 1);
    ASSERT_TRUE(Within([&] { return m_panel->proximityTestBtn()->isEnabled(); }));
}

TEST_F(PellionDialogStandInTest, TheDialogAsksForwardingWhileItLivesAndReadsTwentyRequests)
{
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    auto dialog = OpenDialog<Reg>();
    AwaitRequests();
    EXPECT_EQ(Forwarding(), (std::vector<std::vector<int>>{{1, 179, 1}}));
    EXPECT_EQ(dialog->windowTitle(), "Camera Sensor Settings");

    QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
    EXPECT_TRUE(Packets().empty()) << "the first request waits one period";
    ASSERT_TRUE(Within([&] { return dialog->getValuesButton()->isEnabled(); }));
    AwaitRequests();
    const std::vector<Packet> packets = Packets();
    ASSERT_EQ(packets.size(), 20u);
    const unsigned char ids[] = {0, 8, 1, 6, 9};
    for (size_t i = 0; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].bytes, (Bytes{0xB3, 0x3B, static_cast<unsigned char>(1 << (i / 5)), ids[i % 5]})) << i;

    dialog.reset();
    AwaitRequests();
    EXPECT_EQ(Forwarding(), (std::vector<std::vector<int>>{{1, 179, 1}, {1, 179, 0}})) << "undone on close";
}

TEST_F(PellionDialogStandInTest, WordAnswersFillTheirCamerasFieldAndOthersAreIgnored)
{
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    auto dialog = OpenDialog<Reg>();
    const struct {
        Bytes answer;
        int camera;  // -1: nothing changes
        Reg::Field field;
        const char* text;
    } cases[] = {
        {{0x37, 0x04, 0x08, 0x01, 0xE0}, 2, Reg::Rows, "480"},
        {{0x39, 0x01, 0x00, 0x00, 0x10}, 0, Reg::StartRow, "16"},
        {{0x3B, 0x08, 0x01, 0x12, 0x34}, 3, Reg::IntegrationRows, "4660"},
        {{0x3B, 0x02, 0x06, 0x00, 0xC8}, 1, Reg::Gain, "200"},
        {{0x3B, 0x03, 0x08, 0x00, 0x05}, 0, Reg::Rows, "5"},
        {{0x37, 0x04, 0x08, 0x02}, -1, Reg::Rows, nullptr},
        {{0x41, 0x02, 0x08, 0x00, 0x09}, -1, Reg::Rows, nullptr},
        {{0x3B, 0x02, 0x02, 0x00, 0x09}, -1, Reg::Rows, nullptr},
        {{0x3B, 0x02, 0x30, 0x00, 0x09}, -1, Reg::Rows, nullptr},
    };
    for (const auto& c : cases) {
        Answer(c.answer);
        ASSERT_NO_FATAL_FAILURE(AwaitAnswers(*dialog));
    }
    EXPECT_EQ(dialog->valueBox(2, Reg::Rows)->text(), "480") << "4 bytes change nothing";
    EXPECT_EQ(dialog->valueBox(1, Reg::Rows)->text(), "0") << "camera type 0x41 and ids 2, 0x30 are ignored";
    for (const auto& c : cases)
        if (c.camera >= 0)
            EXPECT_EQ(dialog->valueBox(c.camera, c.field)->text(), c.text);
    SaveScreenshot(*dialog, "pellion-register-words");

    CZBDiagTiming::TestTiming timing(10);
    QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->valueBox(2, Reg::Rows)->text(), "0") << "a new reading starts from 0";
    EXPECT_EQ(dialog->valueBox(3, Reg::IntegrationRows)->text(), "0");
    EXPECT_EQ(dialog->valueBox(3, Reg::Gain)->text(), "0");
}

TEST_F(PellionDialogStandInTest, LensRecordsWholeSplitLongAndOfAnotherCameraType)
{
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    auto dialog = OpenDialog<Reg>();
    // Three pieces: shown after the third only.
    const Bytes first = LensRecord(14, 10);
    Answer(Join({0x3B, 0x01, 0x09, 56}, Slice(first, 0, 20)));
    Answer(Join({0x3B, 0x01, 0x09, 36}, Slice(first, 20, 40)));
    ASSERT_NO_FATAL_FAILURE(AwaitAnswers(*dialog));
    EXPECT_EQ(dialog->valueBox(0, Reg::Undistortion1)->text(), "0") << "two pieces of three";
    Answer(Join({0x3B, 0x01, 0x09, 16}, Slice(first, 40, 56)));
    ASSERT_TRUE(Within([&] { return dialog->valueBox(0, Reg::ColumnRangeHigh)->text() == Value(10, 13); }));
    const struct {
        Reg::Field field;
        int k;
    } offsets[] = {{Reg::Undistortion1, 0}, {Reg::Undistortion3, 2},  {Reg::Distortion1, 3},    {Reg::Distortion3, 5},
                   {Reg::XOpticalCenter, 6}, {Reg::YOpticalCenter, 7}, {Reg::FocalLength, 8},   {Reg::Undistortion4, 9},
                   {Reg::Undistortion6, 11}, {Reg::ColumnRangeLow, 12}, {Reg::ColumnRangeHigh, 13}};
    for (const auto& o : offsets)
        EXPECT_EQ(dialog->valueBox(0, o.field)->text(), Value(10, o.k)) << o.k;

    // Whole in one answer, camera 2; then a record of 60 bytes, camera 3: its first 56 count.
    Answer(Join({0x3B, 0x04, 0x09, 56}, LensRecord(14, 30)));
    ASSERT_TRUE(Within([&] { return dialog->valueBox(2, Reg::FocalLength)->text() == Value(30, 8); }));
    Answer(Join({0x39, 0x08, 0x09, 60}, LensRecord(15, 40)));
    ASSERT_TRUE(Within([&] { return dialog->valueBox(3, Reg::ColumnRangeHigh)->text() == Value(40, 13); }));

    // Camera type 0x41: nothing shown, and the buffer is empty for the next record.
    Answer(Join({0x41, 0x02, 0x09, 56}, LensRecord(14, 50)));
    Answer(Join({0x3B, 0x02, 0x09, 56}, LensRecord(14, 60)));
    ASSERT_TRUE(Within([&] { return dialog->valueBox(1, Reg::Undistortion1)->text() == Value(60, 0); }));
    EXPECT_EQ(dialog->valueBox(1, Reg::ColumnRangeHigh)->text(), Value(60, 13));
}

TEST_F(PellionDialogStandInTest, AsicStartPositionsAndRecordsOfVersionOneAndTwo)
{
    ASSERT_NO_FATAL_FAILURE(StartBoard(165));
    auto dialog = OpenDialog<Asic>();
    EXPECT_EQ(dialog->valueBox(0, Asic::ColumnRangeLow), nullptr) << "no column range here";
    EXPECT_EQ(dialog->fieldLabel(0, Asic::StartRow)->text(), "Center Start Row:");
    EXPECT_EQ(dialog->fieldLabel(0, Asic::XOpticalCenter)->text(), "X axis principle pt:");

    Answer({0x3B, 0x01, 0x00, 0x10, 0x20, 0x01, 0x40, 0x30});
    Answer({0x3B, 0x02, 0x00, 0x10, 0x20, 0x01, 0x40});  // 7 bytes: ignored
    ASSERT_TRUE(Within([&] { return dialog->asicValueBox(0, Asic::RightStartRow)->text() == "48"; }));
    EXPECT_EQ(dialog->asicValueBox(0, Asic::LeftStartRow)->text(), "16");
    EXPECT_EQ(dialog->valueBox(0, Asic::StartRow)->text(), "32");
    EXPECT_EQ(dialog->asicValueBox(0, Asic::CenterStartCol)->text(), "320");
    ASSERT_NO_FATAL_FAILURE(AwaitAnswers(*dialog));
    EXPECT_EQ(dialog->asicValueBox(1, Asic::LeftStartRow)->text(), "0");

    // Version 2, whole, camera 0: focal length shown, ninth and tenth greyed out.
    Answer(Join({0x3B, 0x01, 0x09, 77, 2}, LensRecord(19, 10)));
    ASSERT_TRUE(Within([&] { return dialog->asicValueBox(0, Asic::Distortion8)->text() == Value(10, 18); }));
    EXPECT_EQ(dialog->valueBox(0, Asic::XOpticalCenter)->text(), Value(10, 0));
    EXPECT_EQ(dialog->valueBox(0, Asic::FocalLength)->text(), Value(10, 2));
    EXPECT_EQ(dialog->valueBox(0, Asic::Undistortion1)->text(), Value(10, 3));
    EXPECT_EQ(dialog->asicValueBox(0, Asic::Undistortion8)->text(), Value(10, 10));
    EXPECT_EQ(dialog->valueBox(0, Asic::Distortion1)->text(), Value(10, 11));
    EXPECT_TRUE(dialog->valueBox(0, Asic::FocalLength)->isEnabled());
    for (Asic::AsicField field : {Asic::Undistortion9, Asic::Undistortion10, Asic::Distortion9, Asic::Distortion10}) {
        EXPECT_FALSE(dialog->asicValueBox(0, field)->isEnabled()) << field;
        EXPECT_FALSE(dialog->asicLabel(0, field)->isEnabled()) << field;
        EXPECT_EQ(dialog->asicValueBox(0, field)->text(), "0");
    }

    // Version 1 split in two, camera 1, after a 4-byte answer that opens nothing: the second
    // answer's byte 4 is record data.
    const Bytes v1 = LensRecord(22, 20);
    Answer({0x3B, 0x02, 0x09, 89});
    Answer(Join({0x3B, 0x02, 0x09, 89, 1}, Slice(v1, 0, 40)));
    Answer(Join({0x3B, 0x02, 0x09, 48}, Slice(v1, 40, 88)));
    ASSERT_TRUE(Within([&] { return dialog->asicValueBox(1, Asic::Distortion10)->text() == Value(20, 21); }));
    EXPECT_EQ(dialog->valueBox(1, Asic::Undistortion1)->text(), Value(20, 2));
    EXPECT_EQ(dialog->asicValueBox(1, Asic::Undistortion9)->text(), Value(20, 10));
    EXPECT_EQ(dialog->asicValueBox(1, Asic::Undistortion10)->text(), Value(20, 11));
    EXPECT_EQ(dialog->valueBox(1, Asic::Distortion1)->text(), Value(20, 12));
    EXPECT_FALSE(dialog->valueBox(1, Asic::FocalLength)->isEnabled());
    EXPECT_FALSE(dialog->fieldLabel(1, Asic::FocalLength)->isEnabled());
    EXPECT_TRUE(dialog->asicValueBox(1, Asic::Distortion9)->isEnabled());
    EXPECT_FALSE(dialog->asicValueBox(0, Asic::Distortion9)->isEnabled()) << "each camera its own greying";

    // Version 3 is gathered and dropped; the next record starts afresh. Version 1 whole, camera 3.
    Answer(Join({0x3B, 0x04, 0x09, 77, 3}, LensRecord(19, 70)));
    Answer(Join({0x3B, 0x08, 0x09, 89, 1}, LensRecord(22, 80)));
    ASSERT_TRUE(Within([&] { return dialog->asicValueBox(3, Asic::Distortion10)->text() == Value(80, 21); }));
    EXPECT_EQ(dialog->valueBox(3, Asic::XOpticalCenter)->text(), Value(80, 0));
    EXPECT_EQ(dialog->valueBox(2, Asic::XOpticalCenter)->text(), "0") << "version 3 changes no field";
    // Version 2 split in two, camera 2.
    const Bytes v2 = LensRecord(19, 90);
    Answer(Join({0x3B, 0x04, 0x09, 77, 2}, Slice(v2, 0, 30)));
    Answer(Join({0x3B, 0x04, 0x09, 46}, Slice(v2, 30, 76)));
    ASSERT_TRUE(Within([&] { return dialog->asicValueBox(2, Asic::Distortion8)->text() == Value(90, 18); }));
    EXPECT_EQ(dialog->valueBox(2, Asic::FocalLength)->text(), Value(90, 2));
    EXPECT_FALSE(dialog->asicValueBox(2, Asic::Undistortion10)->isEnabled());
    SaveScreenshot(*dialog, "pellion-asic-register-records");

    // Get Values: all thirty to 0, the greyed ones stay greyed.
    CZBDiagTiming::TestTiming timing(10);
    QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->asicValueBox(3, Asic::Distortion10)->text(), "0");
    EXPECT_EQ(dialog->asicValueBox(0, Asic::LeftStartRow)->text(), "0");
    EXPECT_FALSE(dialog->valueBox(1, Asic::FocalLength)->isEnabled());
}

}  // namespace pellion_dialog_stand_in_test
