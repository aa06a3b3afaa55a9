#include "DraviumButtonSettings.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include "CResourceManager.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

using button_dialog_form::ActionBox;
using button_dialog_form::LeaderLine;

void Ui_DraviumSettings::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("DraviumSettings"));
    form->resize(751, 517);
    PaintFormWhite(form);
    label_2 = button_dialog_form::Heading(form, "label_2", QRect(20, 20, 201, 18));
    label = NamedChild<QLabel>(form, "label");
    label->setGeometry(130, 120, 203, 70);
    rightClickCombo = ActionBox(form, "rightClickCombo", QRect(290, 60, 191, 26));
    quillonCombo = ActionBox(form, "quillonCombo", QRect(390, 110, 191, 26));
    hoverdeckCombo = ActionBox(form, "hoverdeckCombo", QRect(390, 140, 191, 26));
    screenCaptureCombo = ActionBox(form, "screenCaptureCombo", QRect(390, 170, 191, 26));
    keyboardCombo = ActionBox(form, "keyboardCombo", QRect(290, 220, 191, 26));
    line_4 = LeaderLine(form, "line_4", QRect(170, 70, 120, 3));
    line_7 = LeaderLine(form, "line_7", QRect(170, 70, 3, 74));
    line_2 = LeaderLine(form, "line_2", QRect(220, 170, 3, 64));
    line_3 = LeaderLine(form, "line_3", QRect(220, 232, 72, 3));
    line_5 = LeaderLine(form, "line_5", QRect(270, 130, 127, 3));
    line = LeaderLine(form, "line", QRect(300, 150, 90, 3));
    line_6 = LeaderLine(form, "line_6", QRect(270, 170, 127, 3));
    button_dialog_form::AddFootBar(form, Foot());
    QWidget::setTabOrder(rightClickCombo, quillonCombo);
    QWidget::setTabOrder(quillonCombo, hoverdeckCombo);
    QWidget::setTabOrder(hoverdeckCombo, screenCaptureCombo);
    QWidget::setTabOrder(screenCaptureCombo, keyboardCombo);
}

DraviumButtonSettings::DraviumButtonSettings(QWidget* parent) : CFamilyButtonDialog(parent)
{
    setupInterface();
    init();
    setControlsToSettings();
}

void DraviumButtonSettings::setupInterface()
{
    BuildForm(ui);
}

void DraviumButtonSettings::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(550));
    button_dialog_form::SetFootTexts(ui.Foot());
    ui.label_2->setText(CResourceManager::LoadStringFromID(551));
    ui.label->setPixmap(ResourcePixmap(211));
}

void DraviumButtonSettings::SetFont()
{
    device_tab_look::SetPlainFont({ui.okButton, ui.cancelButton, ui.label_2, ui.keyboardCombo, ui.rightClickCombo,
                                   ui.screenCaptureCombo, ui.quillonCombo, ui.hoverdeckCombo, ui.helpButton},
                                  true);
}

void DraviumButtonSettings::initializeLists()
{
    for (QComboBox* box : {ui.screenCaptureCombo, ui.keyboardCombo, ui.quillonCombo, ui.hoverdeckCombo,
                           ui.rightClickCombo})
        initializeComboBox(box);
}

std::vector<button_dialog_form::BoxField> DraviumButtonSettings::Fields() const
{
    return button_dialog_form::ButtonFields(ui.keyboardCombo, ui.rightClickCombo, ui.screenCaptureCombo,
                                            ui.quillonCombo, ui.hoverdeckCombo);
}

void DraviumButtonSettings::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingPenSettings.htm"));
}
