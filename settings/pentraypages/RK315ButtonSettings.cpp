#include "RK315ButtonSettings.h"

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

using button_dialog_form::ActionBox;
using button_dialog_form::LeaderLine;

// The picture's four buttons sit at x 95, 166, 237 and 308; the first two lead up to the top
// boxes, the last two down to the boxes below the gap, the outer one to the nearer box.
void Ui_RK315Settings::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("RK315Settings"));
    form->resize(751, 517);
    PaintFormWhite(form);
    label_2 = button_dialog_form::Heading(form, "label_2", QRect(20, 20, 201, 18));
    label = NamedChild<QLabel>(form, "label");
    label->setGeometry(60, 150, 283, 70);
    screenCaptureCombo = ActionBox(form, "screenCaptureCombo", QRect(430, 60, 191, 26));
    quillonCombo = ActionBox(form, "quillonCombo", QRect(430, 100, 191, 26));
    rightClickCombo = ActionBox(form, "rightClickCombo", QRect(430, 250, 191, 26));
    keyboardCombo = ActionBox(form, "keyboardCombo", QRect(430, 290, 191, 26));
    line_2 = LeaderLine(form, "line_2", QRect(95, 72, 3, 78));
    line_3 = LeaderLine(form, "line_3", QRect(95, 72, 335, 3));
    line_4 = LeaderLine(form, "line_4", QRect(166, 112, 3, 38));
    line_5 = LeaderLine(form, "line_5", QRect(166, 112, 264, 3));
    line_6 = LeaderLine(form, "line_6", QRect(308, 220, 3, 44));
    line_7 = LeaderLine(form, "line_7", QRect(308, 262, 122, 3));
    line_8 = LeaderLine(form, "line_8", QRect(237, 220, 3, 84));
    line_9 = LeaderLine(form, "line_9", QRect(237, 302, 193, 3));
    button_dialog_form::AddFootBar(form, Foot());
    QWidget::setTabOrder(rightClickCombo, quillonCombo);
    QWidget::setTabOrder(quillonCombo, screenCaptureCombo);
    QWidget::setTabOrder(screenCaptureCombo, keyboardCombo);
}

RK315ButtonSettings::RK315ButtonSettings(QWidget* parent) : CFamilyButtonDialog(parent)
{
    setupInterface();
    init();
    setControlsToSettings();
}

void RK315ButtonSettings::setupInterface()
{
    BuildForm(ui);
}

void RK315ButtonSettings::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(550));
    button_dialog_form::SetFootTexts(ui.Foot());
    ui.label_2->setText(CResourceManager::LoadStringFromID(551));
    ui.label->setText(QString());
    ui.label->setPixmap(ResourcePixmap(224));
}

void RK315ButtonSettings::SetFont()
{
    device_tab_look::SetPlainFont({ui.okButton, ui.cancelButton, ui.label_2, ui.screenCaptureCombo, ui.quillonCombo,
                                   ui.rightClickCombo, ui.keyboardCombo, ui.helpButton},
                                  true);
}

void RK315ButtonSettings::initializeLists()
{
    for (QComboBox* box : {ui.screenCaptureCombo, ui.keyboardCombo, ui.quillonCombo, ui.rightClickCombo})
        initializeComboBox(box);
}

std::vector<button_dialog_form::BoxField> RK315ButtonSettings::Fields() const
{
    return button_dialog_form::ButtonFields(ui.keyboardCombo, ui.rightClickCombo, ui.screenCaptureCombo,
                                            ui.quillonCombo);
}

void RK315ButtonSettings::on_helpButton_clicked()
{
    DisplayHelp(CAtlString("TWChangingPenSettings.htm"), 0, 0, CAtlString(""));
}
