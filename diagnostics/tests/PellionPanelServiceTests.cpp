// The large camera-board panel and its register dialogs against the real service and simulated
// boards: the bytes of Reset, Errors and Calibration + Enum by model, the register dialog chosen
// by the board's reported ASIC camera capability, the proximity button following the proximity
// capability, and both register readings with the controller answering every B3 request.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <string>
#include <vector>

#include "CPellionASICRegisterDlg.h"
#include "CPellionRegisterDlg.h"
#include "CZBDiagTiming.h"
#include "CZBPellionWidget.h"
#include "CZBSDK2Advanced.h"
#include "PanelDialogSupport.h"
#include "SimulatedDiagBoard.h"

namespace pellion_panel_service_test {

using zbtest::LoggedFrame;
using zbtest::SimulatorReply;
using Bytes = std::vector<uint8_t>;
using Replies = std::vector<SimulatorReply>;

// The big-endian bytes of a float.
void AppendFloat(Bytes& bytes, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// A camera's lens record value k: camera * 100 + k + 0.25.
float LensValue(int camera, int k)
{
    return static_cast<float>(camera * 100 + k) + 0.25f;
}

int CameraOfBit(uint8_t bit)
{
    return bit == 2 ? 1 : bit == 4 ? 2 : bit == 8 ? 3 : 0;
}

struct Board {
    uint8_t deviceType;
    unsigned char model;
};

class PellionPanelServiceTest : public SimulatedDiagBoardTest {
protected:
    // A quick board of the family; `asic` and `proximity` its capability bits.
    void StartBoard(const Board& board, bool asic = false, bool proximity = true)
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(board.deviceType);
        profile.capabilities[1] = {static_cast<uint8_t>(asic ? 0x83 : 0x03), 0x00};
        profile.capabilities[2] = {static_cast<uint8_t>(proximity ? 0x04 : 0x00)};
        ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, board.model));
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_panel = m_workbench->pellionWidget();
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Asks the service for the capability until the workbench holds the wanted state.
    bool CapabilityWithin(int capability, const std::function<bool()>& state)
    {
        return Within([&] {
            const auto asked = static_cast<ZBSDK_BOARD_CAPABILITIES>(capability);
            m_workbench->ZBSDK2Advanced()->ZBSDKGetBoardCapabilities(1, asked);
            return zbtest::EventuallyHandlingEvents(state, 300);
        });
    }
    bool Heard(uint8_t command, const Bytes& payload, size_t count = 1)
    {
        return Within([&] {
            const auto match = [&](const LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; };
            return m_simulator->Log().Count(match) >= count;
        });
    }
    std::vector<Bytes> HeardPayloads(uint8_t command) const
    {
        std::vector<Bytes> found;
        for (const LoggedFrame& frame : m_simulator->Log().Entries())
            if (frame.IsFrom(command))
                found.push_back(frame.payload);
        return found;
    }
    void Press(CZBPellionWidget::Button which) { QTest::mouseClick(m_panel->button(which), Qt::LeftButton); }
    bool ProcessedDataOn() const { return m_workbench->isProcessedData() && (m_workbench->traceFlag() & 0x4) != 0; }

    // Answers of the ordinary cameras: start row 100 + camera, rows 480, integration rows 200 +
    // camera, gain camera + 1, the lens record in three pieces.
    static Replies OrdinaryAnswer(const LoggedFrame& heard)
    {
        if (heard.payload.size() < 3)
            return {};
        const uint8_t type = heard.payload[0], bit = heard.payload[1], id = heard.payload[2];
        const int camera = CameraOfBit(bit);
        auto word = [&](int value) {
            return Replies{{0xB3, {type, bit, id, static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}}};
        };
        switch (id) {
        case 0: return word(100 + camera);
        case 8: return word(480);
        case 1: return word(200 + camera);
        case 6: return word(camera + 1);
        case 9: {
            Bytes record;
            for (int k = 0; k < 14; ++k)
                AppendFloat(record, LensValue(camera, k));
            Replies pieces;
            const size_t cuts[] = {0, 20, 40, 56};
            for (int piece = 0; piece < 3; ++piece) {
                Bytes payload{type, bit, 9, static_cast<uint8_t>(56 - cuts[piece])};
                payload.insert(payload.end(), record.begin() + cuts[piece], record.begin() + cuts[piece + 1]);
                pieces.push_back({0xB3, payload});
            }
            return pieces;
        }
        default: return {};
        }
    }

    // Answers of the ASIC cameras: start positions 16, 32, 320, 48; camera 0 a version-2 record
    // whole, camera 1 a version-1 record in two pieces, the others none.
    static Replies AsicAnswer(const LoggedFrame& heard)
    {
        if (heard.payload.size() < 3)
            return {};
        const uint8_t type = heard.payload[0], bit = heard.payload[1], id = heard.payload[2];
        const int camera = CameraOfBit(bit);
        if (id == 0)
            return {{0xB3, {type, bit, 0, 0x10, 0x20, 0x01, 0x40, 0x30}}};
        if (id != 9 || camera > 1)
            return {};
        Bytes record;
        const int values = camera == 0 ? 19 : 22;
        for (int k = 0; k < values; ++k)
            AppendFloat(record, LensValue(camera, k));
        if (camera == 0) {
            Bytes payload{type, bit, 9, 77, 2};
            payload.insert(payload.end(), record.begin(), record.end());
            return {{0xB3, payload}};
        }
        Bytes first{type, bit, 9, 89, 1};
        first.insert(first.end(), record.begin(), record.begin() + 40);
        Bytes second{type, bit, 9, 48};
        second.insert(second.end(), record.begin() + 40, record.end());
        return {{0xB3, first}, {0xB3, second}};
    }

    // Presses Registers, runs `act` in the dialog that comes up and closes it.
    template <class D>
    bool InRegisterDialog(std::function<void(D*)> act)
    {
        bool opened = false;
        panel_dialog_test::WhenModal<CPellionRegisterDlg>([&](CPellionRegisterDlg* dialog) {
            opened = true;
            D* wanted = qobject_cast<D*>(dialog);
            EXPECT_NE(wanted, nullptr) << dialog->metaObject()->className();
            EXPECT_EQ(m_panel->registerDialog(), dialog);
            if (wanted)
                act(wanted);
        });
        Press(CZBPellionWidget::RegistersBtn);
        EXPECT_EQ(m_panel->registerDialog(), nullptr) << "deleted once closed";
        return opened;
    }

    static bool FieldWithin(QLineEdit* edit, const QString& text)
    {
        return edit && zbtest::EventuallyHandlingEvents([&] { return edit->text() == text; }, kWaitMs);
    }

    CZBPellionWidget* m_panel = nullptr;
};

TEST_F(PellionPanelServiceTest, Model165ResetErrorsAndEnumerationSendTheirBytesWithTheTraceOnForErrors)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard({0x64, 165}));
    SaveScreenshot(*m_panel, "pellion-panel");

    Press(CZBPellionWidget::ResetBtn);
    ASSERT_TRUE(Heard(0x83, {0x64, 0x00, 0x01})) << m_simulator->Log().Text();

    ASSERT_FALSE(ProcessedDataOn());
    Press(CZBPellionWidget::ErrorsBtn);
    EXPECT_TRUE(ProcessedDataOn()) << "switched on with the query";
    ASSERT_TRUE(Heard(0x81, {0x64, 0x00, 0xFF})) << m_simulator->Log().Text();
    Press(CZBPellionWidget::ErrorsBtn);
    ASSERT_TRUE(Heard(0x81, {0x64, 0x00, 0xFF}, 2)) << "each press asks again";
    EXPECT_TRUE(ProcessedDataOn()) << "and the trace stays on";

    Press(CZBPellionWidget::EnumerationBtn);
    ASSERT_TRUE(Heard(0xAA, {0x64, 0x00})) << m_simulator->Log().Text();
}

class PellionResetServiceTest : public PellionPanelServiceTest, public ::testing::WithParamInterface<Board> {};

TEST_P(PellionResetServiceTest, ResetCarriesTheModelsDeviceType)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    const Board board = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartBoard(board));
    Press(CZBPellionWidget::ResetBtn);
    ASSERT_TRUE(Heard(0x83, {board.deviceType, 0x00, 0x01})) << m_simulator->Log().Text();
    EXPECT_EQ(HeardPayloads(0x83).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Family, PellionResetServiceTest,
                         ::testing::Values(Board{0x60, 153}, Board{0x63, 157}, Board{0x6B, 168}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                             return "Model" + std::to_string(int(info.param.model));
                         });

TEST_F(PellionPanelServiceTest, ProximityNotReportedDisablesOnlyProximityTest)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard({0x64, 165}, false, false));
    ASSERT_TRUE(CapabilityWithin(3, [&] { return !m_panel->proximityTestBtn()->isEnabled(); }))
        << m_simulator->Log().Text();
    for (int which = 0; which < CZBPellionWidget::ButtonCount; ++which)
        if (which != CZBPellionWidget::ProximityTestBtn)
            EXPECT_TRUE(m_panel->button(CZBPellionWidget::Button(which))->isEnabled()) << which;
}

TEST_F(PellionPanelServiceTest, OrdinaryReadingAsksTwentyParametersInOrderAndShowsTheAnswers)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(StartBoard({0x64, 165}, false));
    // The board reports no ASIC cameras: the ordinary dialog.
    ASSERT_TRUE(Heard(0x88, {0x64, 0x00, 0x01})) << m_simulator->Log().Text();
    m_simulator->SetHandler(0xB3, OrdinaryAnswer);
    const bool opened = InRegisterDialog<CPellionRegisterDlg>([&](CPellionRegisterDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Camera Sensor Settings");
        QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->getValuesButton()->isEnabled()) << "while reading";
        ASSERT_TRUE(Within([&] { return dialog->getValuesButton()->isEnabled(); }));
        // The last request is still on its way to the controller when the button comes back.
        ASSERT_TRUE(Within([&] { return HeardPayloads(0xB3).size() >= 20; }));
        const std::vector<Bytes> asked = HeardPayloads(0xB3);
        ASSERT_EQ(asked.size(), 20u);
        EXPECT_EQ(asked[0], (Bytes{0x3B, 0x01, 0x00}));
        EXPECT_EQ(asked[1], (Bytes{0x3B, 0x01, 0x08}));
        EXPECT_EQ(asked[4], (Bytes{0x3B, 0x01, 0x09}));
        EXPECT_EQ(asked[5], (Bytes{0x3B, 0x02, 0x00}));
        EXPECT_EQ(asked[19], (Bytes{0x3B, 0x08, 0x09}));
        for (int camera = 0; camera < 4; ++camera) {
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::StartRow),
                                    QString::number(100 + camera)));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::Rows), "480"));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::IntegrationRows),
                                    QString::number(200 + camera)));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::Gain), QString::number(camera + 1)));
            // Record offsets 0 and 32: the first undistortion coefficient and the focal length.
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::Undistortion1),
                                    QString::number(LensValue(camera, 0))));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::FocalLength),
                                    QString::number(LensValue(camera, 8))));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, CPellionRegisterDlg::ColumnRangeHigh),
                                    QString::number(LensValue(camera, 13))));
        }
        SaveScreenshot(*dialog, "pellion-register-dialog");
    });
    EXPECT_TRUE(opened);
}

TEST_F(PellionPanelServiceTest, AsicCapabilityOpensTheAsicDialogWithStartPositionsAndVersionedRecords)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBDiagTiming::TestTiming timing(10);
    ASSERT_NO_FATAL_FAILURE(StartBoard({0x64, 165}, true));
    ASSERT_TRUE(CapabilityWithin(2, [&] { return m_workbench->isASICCamera(); })) << m_simulator->Log().Text();
    m_simulator->SetHandler(0xB3, AsicAnswer);
    using Asic = CPellionASICRegisterDlg;
    const bool opened = InRegisterDialog<Asic>([&](Asic* dialog) {
        QTest::mouseClick(dialog->getValuesButton(), Qt::LeftButton);
        ASSERT_TRUE(Within([&] { return dialog->getValuesButton()->isEnabled(); }));
        ASSERT_TRUE(Within([&] { return HeardPayloads(0xB3).size() >= 20; }));
        for (int camera = 0; camera < 4; ++camera) {
            EXPECT_TRUE(FieldWithin(dialog->asicValueBox(camera, Asic::LeftStartRow), "16"));
            EXPECT_TRUE(FieldWithin(dialog->valueBox(camera, Asic::StartRow), "32"));
            EXPECT_TRUE(FieldWithin(dialog->asicValueBox(camera, Asic::CenterStartCol), "320"));
            EXPECT_TRUE(FieldWithin(dialog->asicValueBox(camera, Asic::RightStartRow), "48"));
        }
        // Camera 0, version 2: the focal length at offset 8, no ninth coefficients.
        EXPECT_TRUE(FieldWithin(dialog->valueBox(0, Asic::FocalLength), QString::number(LensValue(0, 2))));
        EXPECT_TRUE(dialog->valueBox(0, Asic::FocalLength)->isEnabled());
        EXPECT_FALSE(dialog->asicValueBox(0, Asic::Undistortion9)->isEnabled());
        EXPECT_FALSE(dialog->asicLabel(0, Asic::Distortion10)->isEnabled());
        EXPECT_TRUE(FieldWithin(dialog->asicValueBox(0, Asic::Distortion8), QString::number(LensValue(0, 18))));
        // Camera 1, version 1 in two pieces: ten of each kind, no focal length.
        EXPECT_TRUE(FieldWithin(dialog->asicValueBox(1, Asic::Distortion10), QString::number(LensValue(1, 21))));
        EXPECT_TRUE(FieldWithin(dialog->asicValueBox(1, Asic::Undistortion10), QString::number(LensValue(1, 11))));
        EXPECT_FALSE(dialog->valueBox(1, Asic::FocalLength)->isEnabled());
        EXPECT_EQ(dialog->valueBox(1, Asic::FocalLength)->text(), "0");
        EXPECT_TRUE(dialog->asicValueBox(1, Asic::Distortion10)->isEnabled());
        EXPECT_EQ(HeardPayloads(0xB3).size(), 20u);
        SaveScreenshot(*dialog, "pellion-asic-register-dialog");
    });
    EXPECT_TRUE(opened);
}

TEST_F(PellionPanelServiceTest, AsicCapabilityZeroKeepsTheOrdinaryDialog)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard({0x63, 157}, false));
    ASSERT_TRUE(Heard(0x88, {0x63, 0x00, 0x01})) << m_simulator->Log().Text();
    m_workbench->ZBSDK2Advanced()->ZBSDKGetBoardCapabilities(1, static_cast<ZBSDK_BOARD_CAPABILITIES>(2));
    zbtest::EventuallyHandlingEvents([] { return false; }, 300);
    ASSERT_FALSE(m_workbench->isASICCamera());
    bool ordinary = false;
    panel_dialog_test::WhenModal<CPellionRegisterDlg>([&](CPellionRegisterDlg* dialog) {
        ordinary = qobject_cast<CPellionASICRegisterDlg*>(dialog) == nullptr;
    });
    Press(CZBPellionWidget::RegistersBtn);
    EXPECT_TRUE(ordinary);
}

}  // namespace pellion_panel_service_test
