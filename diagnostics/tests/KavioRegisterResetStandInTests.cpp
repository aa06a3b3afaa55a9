// The camera-board register and reset dialogs, opened from the tool bar, against a stand-in
// service: cameras by system type, Get Values and the answers it fills, the minimum sizes; the
// master version request, the reset mode by version and the reset order.

#include <QCheckBox>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "CKavioRegisterDlg.h"
#include "CKavioResetDlg.h"
#include "KavioBarStandInSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace kavio_register_reset_stand_in_test {

using kavio_bar_stand_in::Ints;
using kavio_bar_stand_in::KavioBarStandInTest;
using Field = CKavioRegisterDlg::Field;

class KavioRegisterResetStandInTest : public KavioBarStandInTest {};

RUN_CASES_INSIDE_NET_NAMESPACE(KavioRegisterResetStandInTest);

TEST_F(KavioRegisterResetStandInTest, CamerasFollowTheSystemType)
{
    CZBKaviobarWidget* bar = StartBar(139, 2);
    ASSERT_NE(bar, nullptr);
    const struct {
        int type;
        bool camera[4];
    } cases[] = {{2, {false, true, true, false}},
                 {3, {true, true, true, false}},
                 {4, {true, true, true, true}},
                 {0, {false, true, true, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        m_workbench->setCameraSysType(c.type);
        bool ran = false;
        panel_dialog_test::WhenModal<CKavioRegisterDlg>([&](CKavioRegisterDlg* dialog) {
            ran = true;
            EXPECT_EQ(dialog->windowTitle(), "Camera Sensor Settings");
            for (int camera = 0; camera < 4; ++camera) {
                EXPECT_EQ(dialog->cameraBox(camera)->title(), QString("Camera %1").arg(camera));
                EXPECT_EQ(dialog->cameraBox(camera)->isEnabled(), c.camera[camera]) << "camera " << camera;
                for (int field = 0; field < CKavioRegisterDlg::FieldCount; ++field) {
                    QLineEdit* box = dialog->valueBox(camera, Field(field));
                    EXPECT_EQ(box->text(), "0");
                    EXPECT_TRUE(box->isReadOnly());
                    EXPECT_EQ(box->isEnabled(), c.camera[camera]);
                }
            }
            if (c.type == 2) {
                for (int camera = 0; camera < 4; ++camera) {
                    QStringList groups, labels;
                    for (QGroupBox* group : dialog->cameraBox(camera)->findChildren<QGroupBox*>())
                        groups << group->title();
                    for (QLabel* label : dialog->cameraBox(camera)->findChildren<QLabel*>())
                        labels << label->text();
                    EXPECT_EQ(groups, QStringList({"Exposure", "Frame Rate", "Window Settings"}));
                    EXPECT_EQ(labels, QStringList({"Gain:", "AtoD:", "Integration Time:", "Row Delay:", "Frame Delay:",
                                                   "Start Column:", "Start Row:"}));
                    EXPECT_EQ(dialog->valueBox(camera, CKavioRegisterDlg::StartRow)->maximumWidth(), 80);
                }
                EXPECT_EQ(dialog->getValuesButton()->text(), "Get Values");
                EXPECT_EQ(dialog->closeButton()->text(), "Close");
                EXPECT_TRUE(zbtest::CutOffTexts(*dialog).isEmpty()) << zbtest::CutOffTexts(*dialog).join("\n").toStdString();
                SaveScreenshot(*dialog, "camera-board-register-dialog");
            }
            Click(dialog->closeButton());
        });
        Press(bar->registersBtn());
        ASSERT_TRUE(ran);
    }
    AwaitRequests();
    EXPECT_TRUE(Sent(ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS, 1).empty()) << "nothing asked before Get Values";
}

TEST_F(KavioRegisterResetStandInTest, GetValuesAsksOnceAndTheAnswersFillTheirFields)
{
    CZBKaviobarWidget* bar = StartBar(139, 2);
    ASSERT_NE(bar, nullptr);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioRegisterDlg>([&](CKavioRegisterDlg* dialog) {
        ran = true;
        Click(dialog->getValuesButton());
        EXPECT_EQ(Take(ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS, 1), Ints{{1}});
        SendAtodGain(1, 2, 12, 200);
        ASSERT_TRUE(Shows(dialog->valueBox(2, CKavioRegisterDlg::AtoD), "12"));
        EXPECT_EQ(dialog->valueBox(2, CKavioRegisterDlg::Gain)->text(), "200");
        const struct {
            int id;
            int camera;
            int value;
            Field field;
        } answers[] = {
            {ZBSDKMsg::INTEGRATION, 1, 480, CKavioRegisterDlg::IntegrationTime},
            {ZBSDKMsg::ROW_DELAY, 1, -3, CKavioRegisterDlg::RowDelay},
            {ZBSDKMsg::FRAME_DELAY, 2, 17, CKavioRegisterDlg::FrameDelay},
            {ZBSDKMsg::START_COLUMN, 2, 64, CKavioRegisterDlg::StartColumn},
            {ZBSDKMsg::START_ROW, 1, 240, CKavioRegisterDlg::StartRow},
            // A disabled camera's field still takes its answer.
            {ZBSDKMsg::START_ROW, 0, 99, CKavioRegisterDlg::StartRow},
        };
        for (const auto& a : answers) {
            SendRegister(a.id, 1, a.camera, a.value);
            EXPECT_TRUE(Shows(dialog->valueBox(a.camera, a.field), QString::number(a.value))) << a.id;
        }
        // Another board's answer and a camera outside 0 to 3 change nothing.
        SendAtodGain(2, 1, 5, 6);
        SendRegister(ZBSDKMsg::ROW_DELAY, 1, 4, 55);
        SendRegister(ZBSDKMsg::FRAME_DELAY, 1, 3, 8);
        ASSERT_TRUE(Shows(dialog->valueBox(3, CKavioRegisterDlg::FrameDelay), "8"));
        EXPECT_EQ(dialog->valueBox(1, CKavioRegisterDlg::AtoD)->text(), "0");
        EXPECT_EQ(dialog->valueBox(1, CKavioRegisterDlg::Gain)->text(), "0");
        SaveScreenshot(*dialog, "camera-board-register-dialog-answered");

        // Again: every field back to "0", one more request.
        Click(dialog->getValuesButton());
        for (int camera = 0; camera < 4; ++camera)
            for (int field = 0; field < CKavioRegisterDlg::FieldCount; ++field)
                EXPECT_EQ(dialog->valueBox(camera, Field(field))->text(), "0") << camera << " " << field;
        EXPECT_EQ(Take(ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS, 1), Ints{{1}});
        SendAtodGain(1, 2, 1, 2);
        EXPECT_TRUE(Shows(dialog->valueBox(2, CKavioRegisterDlg::Gain), "2"));
        Click(dialog->closeButton());
    });
    Press(bar->registersBtn());
    ASSERT_TRUE(ran);
}

TEST_F(KavioRegisterResetStandInTest, TheMinimumSizeFollowsTheScreensAvailableArea)
{
    const struct {
        QSize available;
        QSize minimum;
    } cases[] = {{{800, 900}, {700, 850}}, {{1920, 1040}, {700, 850}}, {{800, 899}, {700, 500}},
                 {{799, 900}, {500, 850}}, {{640, 480}, {500, 600}}};
    for (const auto& c : cases)
        EXPECT_EQ(CKavioRegisterDlg::minimumSizeFor(c.available), c.minimum)
            << c.available.width() << "x" << c.available.height();

    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioRegisterDlg>([&](CKavioRegisterDlg* dialog) {
        ran = true;
        EXPECT_EQ(dialog->minimumSize(),
                  CKavioRegisterDlg::minimumSizeFor(QApplication::desktop()->availableGeometry(bar).size()));
        Click(dialog->closeButton());
    });
    Press(bar->registersBtn());
    ASSERT_TRUE(ran);
}

// One reset: the system type, the version answers that came, what the user changes, and the raw
// commands OK sends (board, 0xB0, part, mode, 0 each).
struct ResetCase {
    const char* name;
    int systemType;
    std::vector<std::vector<int>> versionAnswers;  // kind, first
    bool master;
    bool allCameras;
    std::vector<int> cameras;  // checked
    Ints sent;
};

TEST_F(KavioRegisterResetStandInTest, ResetSendsOneCommandPerPartWithTheModeOfTheMastersVersion)
{
    const ResetCase cases[] = {
        {"defaults, version 3", 4, {{2, 3}}, true, true, {}, {{1, 0xB0, 4, 0xFF, 0}, {1, 0xB0, 8, 0xFF, 0}}},
        {"three cameras, two chosen", 3, {{2, 2}}, true, false, {1, 2},
         {{1, 0xB0, 1, 0xFF, 0}, {1, 0xB0, 2, 0xFF, 0}, {1, 0xB0, 8, 0xFF, 0}}},
        {"master off", 4, {{2, 3}}, false, true, {}, {{1, 0xB0, 4, 0xFF, 0}}},
        {"version 1", 4, {{2, 1}}, true, true, {}, {{1, 0xB0, 4, 0, 0}, {1, 0xB0, 8, 0, 0}}},
        {"no answer", 4, {}, true, true, {}, {{1, 0xB0, 4, 0, 0}, {1, 0xB0, 8, 0, 0}}},
        {"kind 18 keeps the number", 4, {{2, 3}, {18, 1}, {0, 1}}, false, true, {}, {{1, 0xB0, 4, 0xFF, 0}}},
        {"all four cameras in order", 4, {{2, 2}}, false, false, {3, 0, 2, 1},
         {{1, 0xB0, 0, 0xFF, 0}, {1, 0xB0, 1, 0xFF, 0}, {1, 0xB0, 2, 0xFF, 0}, {1, 0xB0, 3, 0xFF, 0}}},
        {"nothing chosen", 4, {{2, 3}}, false, false, {}, {}},
    };
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_workbench->setCameraSysType(c.systemType);
        m_server->ClearRequests();
        bool ran = false;
        panel_dialog_test::WhenModal<CKavioResetDlg>([&](CKavioResetDlg* dialog) {
            ran = true;
            EXPECT_EQ(Take(ZBSDKMsg::KAVIO_GET_FW_VERSIONS, 2), (Ints{{1, 8}})) << "the master asked on opening";
            EXPECT_EQ(dialog->windowTitle(), "Reset Kavio Components");
            EXPECT_TRUE(dialog->masterBox()->isChecked());
            EXPECT_TRUE(dialog->allCamerasBox()->isChecked());
            for (int camera = 0; camera < 4; ++camera)
                EXPECT_FALSE(dialog->cameraBox(camera)->isEnabled() || dialog->cameraBox(camera)->isChecked());
            for (const std::vector<int>& answer : c.versionAnswers)
                SendVersions(8, answer[0], answer[1], 0);
            if (!c.versionAnswers.empty()) {
                const int expected = c.versionAnswers.front()[1];
                ASSERT_TRUE(Within([&] { return dialog->versionNumber() == expected; }));
                Settle(200);
                EXPECT_EQ(dialog->versionNumber(), expected);
            }
            if (!c.master)
                Click(dialog->masterBox());
            if (!c.allCameras)
                Click(dialog->allCamerasBox());
            for (int camera : c.cameras)
                Click(dialog->cameraBox(camera));
            if (std::string(c.name) == "three cameras, two chosen") {
                EXPECT_EQ(dialog->masterBox()->text(), "Master");
                EXPECT_EQ(dialog->allCamerasBox()->text(), "All Cameras");
                for (int camera = 0; camera < 4; ++camera)
                    EXPECT_EQ(dialog->cameraBox(camera)->text(), QString("Camera %1").arg(camera));
                EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed size";
                EXPECT_TRUE(zbtest::CutOffTexts(*dialog).isEmpty()) << zbtest::CutOffTexts(*dialog).join("\n").toStdString();
                SaveScreenshot(*dialog, "camera-board-reset-dialog");
            }
            Click(dialog->buttonBox()->button(QDialogButtonBox::Ok));
        });
        Press(bar->resetBtn());
        ASSERT_TRUE(ran);
        EXPECT_EQ(Take(ZBSDKMsg::KAVIO_RAW_COMMAND, 5), c.sent);
    }
}

TEST_F(KavioRegisterResetStandInTest, CameraBoxesFollowAllCamerasAndTheSystemType)
{
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    const struct {
        int type;
        bool enabled[4];
    } cases[] = {{2, {false, true, true, false}}, {3, {true, true, true, false}}, {4, {true, true, true, true}},
                 {7, {true, true, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        m_workbench->setCameraSysType(c.type);
        m_server->ClearRequests();
        bool ran = false;
        panel_dialog_test::WhenModal<CKavioResetDlg>([&](CKavioResetDlg* dialog) {
            ran = true;
            Click(dialog->allCamerasBox());
            for (int camera = 0; camera < 4; ++camera)
                EXPECT_EQ(dialog->cameraBox(camera)->isEnabled(), c.enabled[camera]) << camera;
            Click(dialog->cameraBox(1));
            // All Cameras again: every box disabled, the checked one keeps its check.
            Click(dialog->allCamerasBox());
            for (int camera = 0; camera < 4; ++camera)
                EXPECT_FALSE(dialog->cameraBox(camera)->isEnabled()) << camera;
            EXPECT_TRUE(dialog->cameraBox(1)->isChecked());
            Click(dialog->buttonBox()->button(QDialogButtonBox::Cancel));
        });
        Press(bar->resetBtn());
        ASSERT_TRUE(ran);
        EXPECT_TRUE(Take(ZBSDKMsg::KAVIO_RAW_COMMAND, 5).empty()) << "Cancel resets nothing";
    }
}

}  // namespace kavio_register_reset_stand_in_test
