// The ink layer options as a user meets them: the dialog under Xvfb against the real service,
// its texts and the values of a fresh account, "Ok" writing the store's files and the service's
// pop-ups, "Cancel" writing nothing, and every model of the process reading one value.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CInkLayerOptionsDlg.h"
#include "CInkLayerOptionsMdl.h"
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

QCheckBox* BoxNamed(const QWidget& dialog, const QString& text)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    ADD_FAILURE() << "no check box " << text.toStdString();
    return nullptr;
}

Boxes BoxesOf(const QWidget& dialog)
{
    return {BoxNamed(dialog, "Show border around ink layer"), BoxNamed(dialog, "Allow pop-up balloon messages"),
            BoxNamed(dialog, "Show the Screen Capture, Clear, and Close buttons"),
            BoxNamed(dialog, "Close ink layer with pointer"), BoxNamed(dialog, "Always Save Ink")};
}

QPushButton* ButtonNamed(const QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

const QLabel* LabelNamed(const QWidget& dialog, const QString& text)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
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

// The real service on a private X server; this process its client through the shared client core
// and a widget application on that server, as the marker is.
class InkLayerOptionsWithService : public zbtest::ServiceProgramTest {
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
    }

    // The service's pop-ups value, asked by a client of its own.
    bool ServicePopups()
    {
        CZBSDK2BoardSettings settings(m_core.get());
        return settings.ZBSDKGetHardwarePopupsOn(CInkLayerOptionsMdl::kPopupsBoard);
    }

    void TearDown() override
    {
        m_core.reset();
        m_application.reset();
        m_service.reset();
    }

    std::unique_ptr<zbtest::ServiceProcess> m_service;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBSDK2> m_core;
};

TEST_F(InkLayerOptionsWithService, ShowsItsTextsAndTheValuesOfAFreshAccount)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    const bool popups = ServicePopups();
    CInkLayerOptionsMdl model;
    CInkLayerOptionsDlg dialog(&model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ("Ink Layer Options", dialog.windowTitle().toStdString());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QStringList labels = LabelTexts(dialog);
    for (const char* text : {"Appearance:", "Behavior:", "When enabled, a single non-pen touch will close the ink layer.",
                             "Automatically save ink notes when you close the ink layer."})
        EXPECT_TRUE(labels.contains(text)) << text << " not among " << labels.join(" | ").toStdString();
    EXPECT_TRUE(ButtonNamed(dialog, "Ok"));
    EXPECT_TRUE(ButtonNamed(dialog, "Cancel"));

    const Boxes boxes = BoxesOf(dialog);
    ASSERT_TRUE(boxes.border && boxes.popups && boxes.buttons && boxes.closeWithPointer && boxes.alwaysSave);
    EXPECT_TRUE(boxes.border->isChecked());
    EXPECT_TRUE(boxes.buttons->isChecked());
    EXPECT_FALSE(boxes.closeWithPointer->isChecked());
    EXPECT_FALSE(boxes.alwaysSave->isChecked());
    EXPECT_EQ(popups, boxes.popups->isChecked()) << "the service's own value";

    const QString shot = QString::fromStdString(zbtest::TestOutputFolder()) + "/ink-layer-options.png";
    EXPECT_TRUE(dialog.grab().save(shot, "PNG"));
    // At its own size and made larger: each section label stands level with the first check box of
    // its section, and no text is cut off.
    for (const QSize grown : {QSize(0, 0), QSize(120, 150)}) {
        SCOPED_TRACE(grown.height());
        dialog.resize(dialog.size() + grown);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog.layout()->geometry().size() == dialog.size(); },
                                                     kServiceWaitMs));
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
}

// "Ok" writes every box, each way round: the four values on disk as 0 or 1, the pop-ups in the
// service.
TEST_F(InkLayerOptionsWithService, OkWritesEveryBoxToTheStoreAndThePopupsToTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    CInkLayerOptionsMdl model;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        CInkLayerOptionsDlg dialog(&model);
        dialog.show();
        const Boxes boxes = BoxesOf(dialog);
        ASSERT_TRUE(boxes.border && boxes.popups && boxes.buttons && boxes.closeWithPointer && boxes.alwaysSave);
        for (QCheckBox* box : {boxes.border, boxes.popups, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
            if (box->isChecked() != on)
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QTest::mouseClick(ButtonNamed(dialog, "Ok"), Qt::LeftButton);
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_FALSE(dialog.isVisible());

        const StoredValues stored = ReadFromDisk();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(stored.present[i]) << kValueNames[i];
            EXPECT_EQ(on ? 1 : 0, stored.value[i]) << kValueNames[i];
        }
        EXPECT_TRUE(zbtest::Eventually([&] { return ServicePopups() == on; }, kServiceWaitMs));
    }
}

TEST_F(InkLayerOptionsWithService, CancelAfterChangingEveryBoxChangesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    const bool popups = ServicePopups();
    CInkLayerOptionsMdl model;
    CInkLayerOptionsDlg dialog(&model);
    dialog.show();
    const Boxes boxes = BoxesOf(dialog);
    ASSERT_TRUE(boxes.border && boxes.popups && boxes.buttons && boxes.closeWithPointer && boxes.alwaysSave);
    for (QCheckBox* box : {boxes.border, boxes.popups, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_FALSE(boxes.border->isChecked()) << "the clicks reached the boxes";
    QTest::mouseClick(ButtonNamed(dialog, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(QDialog::Rejected, dialog.result());

    const StoredValues stored = ReadFromDisk();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(stored.present[i]) << kValueNames[i];
    EXPECT_EQ(popups, ServicePopups());
    EXPECT_TRUE(model.IsShowBorder());
    EXPECT_FALSE(model.IsAlwaysSaveInk());
}

TEST_F(InkLayerOptionsWithService, AStoredFiveReadsCheckedAndIsWrittenBackAsOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    ASSERT_NO_FATAL_FAILURE(Store(5));
    CInkLayerOptionsMdl model;
    CInkLayerOptionsDlg dialog(&model);
    dialog.show();
    const Boxes boxes = BoxesOf(dialog);
    ASSERT_TRUE(boxes.border && boxes.buttons && boxes.closeWithPointer && boxes.alwaysSave);
    for (QCheckBox* box : {boxes.border, boxes.buttons, boxes.closeWithPointer, boxes.alwaysSave})
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    QTest::mouseClick(ButtonNamed(dialog, "Ok"), Qt::LeftButton);
    const StoredValues stored = ReadFromDisk();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1, stored.value[i]) << kValueNames[i];
}

// Every model reads the store anew: a change accepted in one dialog is what another model and its
// dialog show at their next question, pop-ups included.
TEST_F(InkLayerOptionsWithService, TwoModelsSeeOneValue)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll());
    CInkLayerOptionsMdl first;
    CInkLayerOptionsMdl second;
    CInkLayerOptionsDlg firstDialog(&first);
    CInkLayerOptionsDlg secondDialog(&second);
    const Boxes firstBoxes = BoxesOf(firstDialog);
    const Boxes secondBoxes = BoxesOf(secondDialog);
    ASSERT_TRUE(firstBoxes.popups && firstBoxes.closeWithPointer && secondBoxes.popups && secondBoxes.closeWithPointer);
    const bool popups = first.IsShowPopupBallons();

    firstDialog.show();
    firstBoxes.closeWithPointer->setChecked(true);
    firstBoxes.popups->setChecked(!popups);
    QTest::mouseClick(ButtonNamed(firstDialog, "Ok"), Qt::LeftButton);

    EXPECT_TRUE(second.IsCloseWithPointer());
    EXPECT_TRUE(zbtest::Eventually([&] { return second.IsShowPopupBallons() == !popups; }, kServiceWaitMs));
    EXPECT_FALSE(secondBoxes.closeWithPointer->isChecked()) << "the boxes keep their values until reloaded";
    secondDialog.ReloadSettings();
    EXPECT_TRUE(secondBoxes.closeWithPointer->isChecked());
    EXPECT_EQ(!popups, secondBoxes.popups->isChecked());

    second.SetCloseInkLayerWithPointer(false);
    EXPECT_FALSE(first.IsCloseWithPointer());
}

// Without the service the four values still work; the pop-ups read as off and setting them does
// nothing.
TEST(InkLayerOptionsWithoutService, PopupsReadOffAndTheStoreStillWorks)
{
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
