#include "HalcyraButtonSettings.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include "CCustomizeButtonsController.h"
#include "CDialogs.h"
#include "CResourceManager.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

using button_dialog_form::ActionBox;

namespace {

// Two lines from each box to the picture (240, 150 to 638, 230): the upper four down to its top,
// the right-click box up to its bottom.
const QRect kHalcyraLines[10] = {{331, 82, 29, 3},  {360, 82, 3, 68},  {331, 122, 9, 3},  {340, 122, 3, 28},
                          {400, 82, 20, 3},  {400, 82, 3, 68},  {410, 122, 10, 3}, {410, 122, 3, 28},
                          {620, 230, 3, 53}, {611, 283, 12, 3}};

}  // namespace

void Ui_HalcyraButtonsDialog::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("HalcyraButtonsDialog"));
    form->resize(751, 517);
    PaintFormWhite(form);
    label = button_dialog_form::Heading(form, "label", QRect(60, 40, 231, 18));
    keyboardCombo = ActionBox(form, "keyboardCombo", QRect(150, 70, 181, 26));
    screenCaptureCombo = ActionBox(form, "screenCaptureCombo", QRect(150, 110, 181, 26));
    quillonCombo = ActionBox(form, "quillonCombo", QRect(420, 70, 181, 26));
    hoverdeckCombo = ActionBox(form, "hoverdeckCombo", QRect(420, 110, 181, 26));
    label_2 = NamedChild<QLabel>(form, "label_2");
    label_2->setGeometry(240, 150, 398, 80);
    label_3 = NamedChild<QLabel>(form, "label_3");
    label_3->setGeometry(140, 250, 321, 17);
    roomControlAppLineEdit = NamedChild<QLineEdit>(form, "roomControlAppLineEdit");
    roomControlAppLineEdit->setGeometry(140, 270, 211, 25);
    browseButton = NamedChild<QPushButton>(form, "browseButton");
    browseButton->setGeometry(140, 300, 87, 29);
    rightClickCombo = ActionBox(form, "rightClickCombo", QRect(430, 270, 181, 26));
    for (int i = 0; i < 10; ++i) {
        const QByteArray name = i == 0 ? QByteArray("line") : "line_" + QByteArray::number(i + 1);
        lines[i] = button_dialog_form::LeaderLine(form, name.constData(), kHalcyraLines[i]);
    }
    button_dialog_form::AddFootBar(form, Foot());
    QWidget::setTabOrder(keyboardCombo, screenCaptureCombo);
    QWidget::setTabOrder(screenCaptureCombo, quillonCombo);
    QWidget::setTabOrder(quillonCombo, hoverdeckCombo);
    QWidget::setTabOrder(hoverdeckCombo, roomControlAppLineEdit);
    QWidget::setTabOrder(roomControlAppLineEdit, browseButton);
    QWidget::setTabOrder(browseButton, rightClickCombo);
}

HalcyraButtonSettings::HalcyraButtonSettings(QWidget* parent) : CFamilyButtonDialog(parent)
{
    m_bModal = true;
    setupInterface();
    init();
    setControlsToSettings();
}

void HalcyraButtonSettings::setupInterface()
{
    BuildForm(ui);
}

void HalcyraButtonSettings::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(550));
    button_dialog_form::SetFootTexts(ui.Foot());
    ui.label->setText(CResourceManager::LoadStringFromID(551));
    ui.label_2->setPixmap(ResourcePixmap(205));
    ui.label_3->setText(CResourceManager::LoadStringFromID(552));
    ui.browseButton->setText(CResourceManager::LoadStringFromID(513));
}

void HalcyraButtonSettings::SetFont()
{
    device_tab_look::SetPlainFont({ui.browseButton, ui.okButton, ui.cancelButton, ui.label, ui.label_3,
                                   ui.keyboardCombo, ui.screenCaptureCombo, ui.quillonCombo, ui.hoverdeckCombo,
                                   ui.rightClickCombo, ui.helpButton},
                                  true);
}

void HalcyraButtonSettings::initializeLists()
{
    for (QComboBox* box : {ui.screenCaptureCombo, ui.keyboardCombo, ui.quillonCombo, ui.hoverdeckCombo,
                           ui.rightClickCombo})
        initializeComboBox(box);
}

std::vector<button_dialog_form::BoxField> HalcyraButtonSettings::Fields() const
{
    return button_dialog_form::ButtonFields(ui.keyboardCombo, ui.rightClickCombo, ui.screenCaptureCombo,
                                            ui.quillonCombo, ui.hoverdeckCombo);
}

void HalcyraButtonSettings::setControlsToSettings()
{
    CFamilyButtonDialog::setControlsToSettings();
    if (m_controller)
        ui.roomControlAppLineEdit->setText(QString(m_controller->GetRoomControl()));
}

void HalcyraButtonSettings::WriteControls()
{
    // The path as typed or chosen; the service starts it.
    m_controller->SetRoomControl(CAtlString(ui.roomControlAppLineEdit->text()));
    CFamilyButtonDialog::WriteControls();
}

void HalcyraButtonSettings::on_browseButton_clicked()
{
    const QString program = CDialogs::Current().OpenFileName(this, QString(), QString(), QString());
    if (!program.isEmpty())
        ui.roomControlAppLineEdit->setText(program);
}

void HalcyraButtonSettings::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWTunewell.htm"));
}
