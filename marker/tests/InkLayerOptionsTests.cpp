// The ink layer options as a user meets them: the dialog under Xvfb against the real service, run
// modally by its owner or for the "LAUNCH_OPTIONS_DIALOG" message; its texts and the values of a
// fresh account, "Ok" writing the store's files and the service's
// pop-ups, "Cancel" writing nothing, and every model of the process reading one value.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CInkLayerOptionsDlg.h"
#include "CIPCClient.h"
#include "CInkLayerOptionsMdl.h"
#include "CMarkerDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ServiceProcess.h"
#include "SettingsStore.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "WindowMessages.h"
#include "WidgetChecks.h"

namespace ink_layer_options_tests {

constexpr int kNamespaceTimeMs = 90000;
constexpr int kServiceWaitMs = 30000;

const char* const kValueNames[] = {"ShowBorder", "ShowInkButtons", "TouchDismiss", "AutoCapture"};

// The dialog's check boxes by their texts, in the order of the dialog's fields.
struct Boxes {
    QCheckBox* border;
    QCheckBox* popups;
    QCheckBox* buttons;
    QCheckBox* closeWithPointer;
    QCheckBox* alwaysSave;
};

// The child of `dialog` of type T with this text; a failure and null when there is none.
template <class T>
T* ChildWithText(const QWidget& dialog, const QString& text)
{
    for (T* child : dialog.findChildren<T*>())
        if (child->text() == text)
            return child;
    ADD_FAILURE() << "no " << T::staticMetaObject.className() << " " << text.toStdString();
    return nullptr;
}

QCheckBox* BoxNamed(const QWidget& dialog, const QString& text)
{
    return ChildWithText<QCheckBox>(dialog, text);
}

Boxes BoxesOf(const QWidget& dialog)
{
    return {BoxNamed(dialog, "Show border around ink layer"), BoxNamed(dialog, "Allow pop-up balloon messages"),
            BoxNamed(dialog, "Show the Screen Capture, Clear, and Close buttons"),
            BoxNamed(dialog, "Close ink layer with pointer"), BoxNamed(dialog, "Always Save Ink")};
}

QPushButton* ButtonNamed(const QWidget& dialog, const QString& text)
{
    return ChildWithText<QPushButton>(dialog, text);
}

const QLabel* LabelNamed(const QWidget& dialog, const QString& text)
{
    return ChildWithText<QLabel>(dialog, text);
}

QStringList LabelTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The marker's values as a process without names of its own reads them: from the organisation
// file on disk, not from this process's parsed copy.
struct StoredValues {
    bool present[4];
    int value[4];
};

std::string OrganisationFile()
{
    return zbtest::SandboxPath("settings/config/ZENTA Technologies.conf");
}

StoredValues ReadFromDisk()
{
    QSettings file(QString::fromStdString(OrganisationFile()), QSettings::IniFormat);
    StoredValues stored{};
    for (int i = 0; i < 4; ++i) {
        const QString key = QStringLiteral("Software/ZENTA Technologies/ZENTA Board Drivers/Marker/") + kValueNames[i];
        stored.present[i] = file.contains(key);
        stored.value[i] = file.value(key, -1).toInt();
    }
    return stored;
}

void Store(int value)
{
    const SettingsNames nameless{QString(), QString()};
    for (const char* name : kValueNames)
        ASSERT_EQ(kSettingsOk, WritePreferenceInt(nameless, 1, CInkLayerOptionsMdl::kKey, CAtlString(name), value));
}

// How the user meets the dialog: opened by its owner, or by the marker dialog for the
// "LAUNCH_OPTIONS_DIALOG" message that another program posts.
enum class Opened { kByItsOwner, kByTheMessage };

std::string OpenedName(const ::testing::TestParamInfo<Opened>& info)
{
    return info.param == Opened::kByItsOwner ? "ByItsOwner" : "ByTheMessage";
}

// The real service on a private X server; this process its client through the shared client core
// and a widget application on that server, as the marker is.
class InkLayerOptionsWithService : public zbtest::ServiceProgramTest, public ::testing::WithParamInterface<Opened> {
protected:
    void StartAll()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kServiceWaitMs), 0) << Log();
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        // The GL integration plugin keeps blocks that leak checks see after it is unloaded.
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb");
        m_core = std::make_unique<CZBSDK2>(false);
        CZBSDK2Advanced advanced(m_core.get());
        ASSERT_TRUE(zbtest::Eventually([&] { return advanced.ZBSDKIsConnected(); }, kServiceWaitMs)) << Log();
        m_model = std::make_unique<CInkLayerOptionsMdl>();
        if (GetParam() == Opened::kByTheMessage)
            m_marker = std::make_unique<CMarkerDlg>();
    }

    // The service's pop-ups value, asked by a client of its own.
    bool ServicePopups()
    {
        CZBSDK2BoardSettings settings(m_core.get());
        return settings.ZBSDKGetHardwarePopupsOn(CInkLayerOptionsMdl::kPopupsBoard);
    }

    // Opens the options dialog modally, as the parameter says, and runs `user` on it once it is
    // shown; the dialog is closed by then (rejected when `user` left it open). Whether it was
    // accepted.
    bool RunDialog(const std::function<void(CInkLayerOptionsDlg&)>& user)
    {
        bool done = false;
        int result = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CInkLayerOptionsDlg*>(widget);
                if (done || !dialog || !dialog->isVisible() || QApplication::activeModalWidget() != dialog ||
                    !QTest::qWaitForWindowExposed(dialog))
                    continue;
                done = true;
                user(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
                result = dialog->result();
            }
        });
        watch.start(10);
        if (GetParam() == Opened::kByItsOwner) {
            CInkLayerOptionsDlg dialog(m_model.get());
            dialog.ReloadSettings();
            dialog.exec();
        } else {
            int* none = nullptr;
            EXPECT_TRUE(CIPCClient::PostMessage(FindWindowClassID(CMarkerDlg::kWindowClass),
                                                RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG"), none, 0));
        }
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return done && !QApplication::activeModalWidget(); },
                                                     kServiceWaitMs))
            << "the dialog did not show, or stayed open";
        return result == QDialog::Accepted;
    }

    void TearDown() override
    {
        m_marker.reset();
        m_model.reset();
        m_core.reset();
        m_application.reset();
        m_service.reset();
    }

    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBSDK2> m_core;
    std::unique_ptr<CMarkerDlg> m_marker;
    // The owner's model, and another one beside the marker's; made once the network is up (its
    // client core looks for the service from the start).
    std::unique_ptr<CInkLayerOptionsMdl> m_model;
};

INSTANTIATE_TEST_SUITE_P(Opened, InkLayerOptionsWithService,
                         ::testing::Values(Opened::kByItsOwner, Opened::kByTheMessage), OpenedName);

void ExpectAllBoxes(const Boxes& boxes)
{
    ASSERT_TRUE(boxes.border && boxes.popups && boxes.buttons && boxes.closeWithPointer && boxes.alwaysSave);
}

void Click(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

TEST_P(InkLayerOptionsWithService, ShowsItsTextsAndTheValuesOfAFreshAccount)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    const bool popups = ServicePopups();
    RunDialog([&](CInkLayerOptionsDlg& dialog) {
        EXPECT_EQ("Ink Layer Options", dialog.windowTitle().toStdString());
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QStringList labels = LabelTexts(dialog);
        for (const char* text : {"Appearance:", "Behavior:",
                                 "When enabled, a single non-pen touch will close the ink layer.",
                                 "Automatically save ink notes when you close the ink layer."})
            EXPECT_TRUE(labels.contains(text)) << text << " not among " << labels.join(" | ").toStdString();
        EXPECT_TRUE(ButtonNamed(dialog, "Ok"));
        EXPECT_TRUE(ButtonNamed(dialog, "Cancel"));

        const Boxes boxes = BoxesOf(dialog);
        ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
        EXPECT_TRUE(boxes.border->isChecked());
        EXPECT_TRUE(boxes.buttons->isChecked());
        EXPECT_FALSE(boxes.closeWithPointer->isChecked());
        EXPECT_FALSE(boxes.alwaysSave->isChecked());
        EXPECT_EQ(popups, boxes.popups->isChecked()) << "the service's own value";

        const QString shot = QString::fromStdString(zbtest::TestOutputFolder()) + "/ink-layer-options.png";
        EXPECT_TRUE(dialog.grab().save(shot, "PNG"));
        // At its own size and made larger: each section label stands level with the first check box
        // of its section, and no text is cut off.
        for (const QSize grown : {QSize(0, 0), QSize(120, 150)}) {
            SCOPED_TRACE(grown.height());
            dialog.resize(dialog.size() + grown);
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
                [&] { return dialog.layout()->geometry().size() == dialog.size(); }, kServiceWaitMs));
            for (const auto& [label, box] : {std::make_pair("Appearance:", boxes.border),
                                             std::make_pair("Behavior:", boxes.closeWithPointer)}) {
                const QLabel* section = LabelNamed(dialog, label);
                ASSERT_TRUE(section);
                EXPECT_NEAR(section->geometry().center().y(), box->geometry().center().y(), 2) << label;
                EXPECT_LT(section->geometry().right(), box->geometry().left()) << label;
            }
            const QStringList cut = zbtest::CutOffTexts(dialog);
            EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
        }
    });
}

// "Ok" writes every box, each way round: the four values on disk as 0 or 1, the pop-ups in the
// service.
TEST_P(InkLayerOptionsWithService, OkWritesEveryBoxToTheStoreAndThePopupsToTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        const bool accepted = RunDialog([&](CInkLayerOptionsDlg& dialog) {
            const Boxes boxes = BoxesOf(dialog);
            ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
            for (QCheckBox* box : {boxes.border, boxes.popups, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
                if (box->isChecked() != on)
                    Click(box);
            Click(ButtonNamed(dialog, "Ok"));
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(accepted);

        const StoredValues stored = ReadFromDisk();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(stored.present[i]) << kValueNames[i];
            EXPECT_EQ(on ? 1 : 0, stored.value[i]) << kValueNames[i];
        }
        EXPECT_TRUE(zbtest::Eventually([&] { return ServicePopups() == on; }, kServiceWaitMs));
    }
}

TEST_P(InkLayerOptionsWithService, CancelAfterChangingEveryBoxChangesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    const bool popups = ServicePopups();
    const bool accepted = RunDialog([&](CInkLayerOptionsDlg& dialog) {
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
        for (QCheckBox* box : {boxes.border, boxes.popups, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
            Click(box);
        EXPECT_FALSE(boxes.border->isChecked()) << "the clicks reached the boxes";
        Click(ButtonNamed(dialog, "Cancel"));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(accepted);

    const StoredValues stored = ReadFromDisk();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(stored.present[i]) << kValueNames[i];
    EXPECT_EQ(popups, ServicePopups());
    EXPECT_TRUE(m_model->IsShowBorder());
    EXPECT_FALSE(m_model->IsAlwaysSaveInk());
}

TEST_P(InkLayerOptionsWithService, AStoredFiveReadsCheckedAndIsWrittenBackAsOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    ASSERT_NO_FATAL_FAILURE(Store(5));
    RunDialog([&](CInkLayerOptionsDlg& dialog) {
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
        for (QCheckBox* box : {boxes.border, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
            EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
        Click(ButtonNamed(dialog, "Ok"));
    });
    const StoredValues stored = ReadFromDisk();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1, stored.value[i]) << kValueNames[i];
}

// Every model reads the store anew: a change accepted in the dialog is what another model and its
// dialog show at their next question, pop-ups included, and the other way round.
TEST_P(InkLayerOptionsWithService, TwoModelsSeeOneValue)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    CInkLayerOptionsMdl second;
    CInkLayerOptionsDlg secondDialog(&second);
    const Boxes secondBoxes = BoxesOf(secondDialog);
    ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(secondBoxes));
    const bool popups = second.IsShowPopupBallons();

    RunDialog([&](CInkLayerOptionsDlg& dialog) {
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
        Click(boxes.closeWithPointer);
        Click(boxes.popups);
        Click(ButtonNamed(dialog, "Ok"));
    });

    EXPECT_TRUE(second.IsCloseWithPointer());
    EXPECT_TRUE(zbtest::Eventually([&] { return second.IsShowPopupBallons() == !popups; }, kServiceWaitMs));
    EXPECT_FALSE(secondBoxes.closeWithPointer->isChecked()) << "the boxes keep their values until reloaded";
    secondDialog.ReloadSettings();
    EXPECT_TRUE(secondBoxes.closeWithPointer->isChecked());
    EXPECT_EQ(!popups, secondBoxes.popups->isChecked());

    second.SetCloseInkLayerWithPointer(false);
    RunDialog([&](CInkLayerOptionsDlg& dialog) { EXPECT_FALSE(BoxesOf(dialog).closeWithPointer->isChecked()); });
}

// Without the service the four values still work (no other service of the machine is reached); the pop-ups read as off and setting them does
// nothing.
TEST(InkLayerOptionsWithoutService, PopupsReadOffAndTheStoreStillWorks)
{
    RUN_INSIDE_NET_NAMESPACE();
    QtTestApplication application("offscreen");
    CInkLayerOptionsMdl model;
    EXPECT_FALSE(model.IsShowPopupBallons());
    model.SetShowPopupBallons(true);
    EXPECT_FALSE(model.IsShowPopupBallons());

    CInkLayerOptionsDlg dialog(&model);
    const Boxes boxes = BoxesOf(dialog);
    ASSERT_TRUE(boxes.popups && boxes.alwaysSave);
    EXPECT_FALSE(boxes.popups->isChecked());
    boxes.alwaysSave->setChecked(true);
    dialog.accept();
    EXPECT_TRUE(model.IsAlwaysSaveInk());
    EXPECT_EQ(1, ReadFromDisk().value[3]);
}

// Each of the four boxes shows its own value and writes it back: one value set at a time, the
// dialog shows that box alone checked, and "Ok" after moving the check to the next box stores only
// that next value.
TEST(InkLayerOptionsWithoutService, EachBoxReadsAndWritesItsOwnValue)
{
    RUN_INSIDE_NET_NAMESPACE();
    QtTestApplication application("offscreen");
    CInkLayerOptionsMdl model;
    const SettingsNames nameless{QString(), QString()};
    // In the order of kValueNames.
    const auto boxOf = [](const Boxes& boxes, int i) {
        QCheckBox* const all[] = {boxes.border, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave};
        return all[i];
    };
    for (int only = 0; only < 4; ++only) {
        SCOPED_TRACE(kValueNames[only]);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(kSettingsOk, WritePreferenceInt(nameless, 1, CInkLayerOptionsMdl::kKey,
                                                      CAtlString(kValueNames[i]), i == only ? 1 : 0));
        CInkLayerOptionsDlg dialog(&model);
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_NO_FATAL_FAILURE(ExpectAllBoxes(boxes));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(i == only, boxOf(boxes, i)->isChecked()) << kValueNames[i];
        const int next = (only + 1) % 4;
        boxOf(boxes, only)->setChecked(false);
        boxOf(boxes, next)->setChecked(true);
        dialog.accept();
        const StoredValues stored = ReadFromDisk();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(i == next ? 1 : 0, stored.value[i]) << kValueNames[i];
    }
}

// The keyboard: Enter accepts and saves from any box, Escape closes the dialog and saves nothing.
TEST(InkLayerOptionsWithoutService, EnterSavesAndEscapeDoesNot)
{
    RUN_INSIDE_NET_NAMESPACE();
    QtTestApplication application("offscreen");
    CInkLayerOptionsMdl model;
    const struct {
        Qt::Key key;
        int result;
        bool saved;
    } cases[] = {{Qt::Key_Return, QDialog::Accepted, true}, {Qt::Key_Escape, QDialog::Rejected, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.key);
        model.SetAlwaysSaveInk(false);
        CInkLayerOptionsDlg dialog(&model);
        dialog.show();
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_TRUE(boxes.alwaysSave);
        boxes.alwaysSave->setChecked(true);
        boxes.alwaysSave->setFocus();
        QTest::keyClick(boxes.alwaysSave, row.key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(row.result, dialog.result());
        EXPECT_EQ(row.saved, model.IsAlwaysSaveInk());
    }
}

TEST(InkLayerOptionsWithoutModel, TheDialogStaysEmptyAndSavesNothing)
{
    QtTestApplication application("offscreen");
    CInkLayerOptionsDlg dialog(nullptr);
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_TRUE(dialog.findChildren<QWidget*>().isEmpty());
    dialog.ReloadSettings();
    dialog.accept();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_FALSE(ReadFromDisk().present[0]);
}

}  // namespace ink_layer_options_tests
