#include "HalcyraPenSettings.h"

#include <algorithm>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ButtonDialogForm.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

namespace {

// A group box of the column, its buttons on one parent inside it so that one of them is checked.
QWidget* RadioGroup(QGroupBox* group, const char* name, int height)
{
    group->setFixedHeight(height);
    QVBoxLayout* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(9, 4, 9, 4);
    QWidget* buttons = NamedChild<QWidget>(group, name);
    QVBoxLayout* buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(2);
    groupLayout->addWidget(buttons);
    return buttons;
}

QRadioButton* Radio(QWidget* buttons, const char* name)
{
    QRadioButton* radio = NamedChild<QRadioButton>(buttons, name);
    buttons->layout()->addWidget(radio);
    return radio;
}

}  // namespace

void Ui_DraviumPenSettings::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("DraviumPenSettings"));
    form->resize(751, 517);
    PaintFormWhite(form);
    horizontalLayout = NamedChild<QWidget>(form, "horizontalLayout");
    horizontalLayout->setGeometry(10, 10, 731, 401);
    hboxLayout = new QHBoxLayout(horizontalLayout);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    label = NamedChild<QLabel>(horizontalLayout, "label");
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hboxLayout->addWidget(label);
    vboxLayout = new QVBoxLayout();
    groupBox = NamedChild<QGroupBox>(horizontalLayout, "groupBox");
    penUpButtons = RadioGroup(groupBox, "penUpButtons", 147);
    lastPenToolRadio = Radio(penUpButtons, "lastPenToolRadio");
    blackPenRadio = Radio(penUpButtons, "blackPenRadio");
    bluePenRadio = Radio(penUpButtons, "bluePenRadio");
    redPenRadio = Radio(penUpButtons, "redPenRadio");
    greenPenRadio = Radio(penUpButtons, "greenPenRadio");
    mousePointerRadio = Radio(penUpButtons, "mousePointerRadio");
    vboxLayout->addWidget(groupBox);
    groupBox_2 = NamedChild<QGroupBox>(horizontalLayout, "groupBox_2");
    touchButtons = RadioGroup(groupBox_2, "touchButtons", 84);
    autoSwitchTouchRadio = Radio(touchButtons, "autoSwitchTouchRadio");
    penTouchRadio = Radio(touchButtons, "penTouchRadio");
    fingerTouchRadio = Radio(touchButtons, "fingerTouchRadio");
    vboxLayout->addWidget(groupBox_2);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    hboxLayout->addLayout(vboxLayout);
    button_dialog_form::AddFootBar(form, {frame, hboxLayout1, helpButton, okButton, cancelButton});
}

HalcyraPenSettings::HalcyraPenSettings(QWidget* parent) : CModalBoardPage(19, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    // The groups' heights hold their buttons in the tab's font.
    for (QGroupBox* group : {ui.groupBox, ui.groupBox_2})
        group->setFixedHeight(std::max(group->minimumHeight(), group->sizeHint().height()));
    QMetaObject::connectSlotsByName(this);
    m_penUpList = {ui.lastPenToolRadio, ui.blackPenRadio, ui.bluePenRadio,
                   ui.redPenRadio,      ui.greenPenRadio, ui.mousePointerRadio};
    m_touchList = {ui.autoSwitchTouchRadio, ui.penTouchRadio, ui.fingerTouchRadio};
}

void HalcyraPenSettings::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(549));
    button_dialog_form::SetFootTexts({ui.frame, ui.hboxLayout1, ui.helpButton, ui.okButton, ui.cancelButton});
    ui.label->setPixmap(ResourcePixmap(206));
    ui.groupBox->setTitle(CResourceManager::LoadStringFromID(553));
    ui.groupBox_2->setTitle(CResourceManager::LoadStringFromID(556));
    const struct {
        QRadioButton* radio;
        int text;
    } texts[] = {{ui.lastPenToolRadio, 555}, {ui.blackPenRadio, 116},     {ui.bluePenRadio, 117},
                 {ui.redPenRadio, 118},      {ui.greenPenRadio, 119},     {ui.mousePointerRadio, 554},
                 {ui.autoSwitchTouchRadio, 557}, {ui.penTouchRadio, 558}, {ui.fingerTouchRadio, 559}};
    for (const auto& t : texts)
        t.radio->setText(CResourceManager::LoadStringFromID(t.text));
}

void HalcyraPenSettings::SetFont()
{
    device_tab_look::SetPlainFont({ui.okButton, ui.cancelButton, ui.helpButton, ui.groupBox, ui.groupBox_2,
                                   ui.lastPenToolRadio, ui.blackPenRadio, ui.bluePenRadio, ui.redPenRadio,
                                   ui.greenPenRadio, ui.mousePointerRadio, ui.autoSwitchTouchRadio,
                                   ui.penTouchRadio, ui.fingerTouchRadio},
                                  true);
}

void HalcyraPenSettings::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board = board;
    setControlsToSettings();
}

void HalcyraPenSettings::ResetControls()
{
    setControlsToSettings();
}

void HalcyraPenSettings::setControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const tag_PEN_AND_BUTTON_SETTINGS group = m_board->getSettings()->getPenAndButtonSettings();
    setButtonInList(m_penUpList, group.HalcyraPenDefault);
    setButtonInList(m_touchList, group.HalcyraTouchSetting);
}

void HalcyraPenSettings::setButtonInList(QList<QRadioButton*> list, int value)
{
    unCheckAllButtons(list);
    if (list.isEmpty())
        return;
    list.value(value >= 0 && value < list.size() ? value : 0)->setChecked(true);
}

void HalcyraPenSettings::unCheckAllButtons(QList<QRadioButton*> list)
{
    // A checked button of an exclusive set unchecks only outside the set.
    for (QRadioButton* button : list) {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

int HalcyraPenSettings::getButtonSelected(QList<QRadioButton*> list)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->isChecked())
            return i;
    return -1;
}

void HalcyraPenSettings::on_okButton_clicked()
{
    if (m_board && m_board->getSettings()) {
        CSettings& settings = *m_board->getSettings();
        settings.setPenAndButtonHalcyraPenDefault(ZBSDK_HALCYRA_PEN_ACTION(getButtonSelected(m_penUpList)));
        settings.setPenAndButtonHalcyraTouchSetting(getButtonSelected(m_touchList));
        settings.setPenAndButtonChanged(true);
    }
    Q_EMIT CloseChildModalPage(true);
}

void HalcyraPenSettings::on_cancelButton_clicked()
{
    setControlsToSettings();
    Q_EMIT CloseChildModalPage(false);
}

void HalcyraPenSettings::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWTunewell.htm"));
}
