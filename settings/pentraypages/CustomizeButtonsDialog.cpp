#include "CustomizeButtonsDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CCustomizeButtonsController.h"
#include "CResourceManager.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "UsageTrackingHelper.h"

namespace {

QComboBox* ActionBox(QWidget* parent, const char* name)
{
    QComboBox* box = NamedChild<QComboBox>(parent, name);
    box->setMinimumSize(149, 26);
    return box;
}

QLabel* ButtonPicture(QWidget* parent, const char* name)
{
    QLabel* picture = NamedChild<QLabel>(parent, name);
    picture->setFixedSize(32, 32);
    return picture;
}

}  // namespace

void Ui_CustomizeButtons::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("CustomizeButtons"));
    form->resize(751, 517);
    QFont font(QStringLiteral("Sans Serif"), 9, 50);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    form->setFont(font);

    verticalLayout = NamedChild<QWidget>(form, "verticalLayout");
    verticalLayout->setGeometry(10, 10, 731, 401);
    vboxLayout = new QVBoxLayout(verticalLayout);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    label_4 = NamedChild<QLabel>(verticalLayout, "label_4");
    vboxLayout->addWidget(label_4);
    label_3 = NamedChild<QLabel>(verticalLayout, "label_3");
    vboxLayout->addWidget(label_3);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label = ButtonPicture(verticalLayout, "label");
    hboxLayout->addWidget(label);
    keyboardCombo = ActionBox(verticalLayout, "keyboardCombo");
    hboxLayout->addWidget(keyboardCombo);
    label_2 = ButtonPicture(verticalLayout, "label_2");
    hboxLayout->addWidget(label_2);
    rightButtonCombo = ActionBox(verticalLayout, "rightButtonCombo");
    hboxLayout->addWidget(rightButtonCombo);
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(hboxLayout);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    frame = NamedChild<QFrame>(form, "frame");
    frame->setGeometry(0, 484, 750, 33);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setLineWidth(0);
    hboxLayout1 = new QHBoxLayout(frame);
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    hboxLayout1->setSpacing(5);
    hboxLayout1->setContentsMargins(5, 3, 5, 3);
    helpButton = NamedChild<QPushButton>(frame, "helpButton");
    hboxLayout1->addWidget(helpButton);
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = NamedChild<QPushButton>(frame, "okButton");
    hboxLayout1->addWidget(okButton);
    cancelButton = NamedChild<QPushButton>(frame, "cancelButton");
    hboxLayout1->addWidget(cancelButton);
}

CustomizeButtonsDialog::CustomizeButtonsDialog(QWidget* parent) : CButtonCustomization(parent, 14)
{
    setupInterface();
    init();
    setControlsToSettings();
}

void CustomizeButtonsDialog::setupInterface()
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    QMetaObject::connectSlotsByName(this);
}

void CustomizeButtonsDialog::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(550));
    ui.helpButton->setText(CResourceManager::LoadStringFromID(2000));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
    ui.label_3->setText(CResourceManager::LoadStringFromID(551));
    ui.label->setPixmap(ResourcePixmap(207));
    ui.label_2->setPixmap(ResourcePixmap(209));
}

void CustomizeButtonsDialog::SetFont()
{
    device_tab_look::SetPlainFont(
        {ui.okButton, ui.cancelButton, ui.label_3, ui.keyboardCombo, ui.rightButtonCombo, ui.helpButton}, true);
}

void CustomizeButtonsDialog::initializeLists()
{
    initializeComboBox(ui.keyboardCombo);
    initializeComboBox(ui.rightButtonCombo);
}

std::vector<button_dialog_form::BoxField> CustomizeButtonsDialog::Fields() const
{
    using C = CCustomizeButtonsController;
    return {{ui.keyboardCombo, &C::GetKeyboardIconAction, &C::SetKeyboardIconAction},
            {ui.rightButtonCombo, &C::GetRightButtonIconAction, &C::SetRightButtonIconAction}};
}

void CustomizeButtonsDialog::setControlsToSettings()
{
    button_dialog_form::ShowStored(*this, Fields());
}

void CustomizeButtonsDialog::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    CButtonCustomization::SetBoard(board);
    setControlsToSettings();
}

void CustomizeButtonsDialog::ResetControls()
{
    setControlsToSettings();
}

void CustomizeButtonsDialog::on_okButton_clicked()
{
    if (m_controller) {
        button_dialog_form::WriteChosen(*this, Fields());
        UsageTrackingCreateEvent(267, 1, 112, ui.keyboardCombo->currentIndex(), 113,
                                 ui.rightButtonCombo->currentIndex());
    }
    Q_EMIT CloseChildModalPage(true);
}

void CustomizeButtonsDialog::on_cancelButton_clicked()
{
    setControlsToSettings();
    Q_EMIT CloseChildModalPage(false);
}

void CustomizeButtonsDialog::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingButtonSettings.htm"));
}

void CustomizeButtonsDialog::ShowOneButton(int resourceID, QComboBox* hiddenBox, QLabel* hiddenPicture)
{
    m_nResourceID = resourceID;
    hiddenBox->hide();
    hiddenPicture->hide();
}

CustomizeKeyboardButtonsDialog::CustomizeKeyboardButtonsDialog(QWidget* parent) : CustomizeButtonsDialog(parent)
{
    ShowOneButton(26, ui.rightButtonCombo, ui.label_2);
}

CustomizeRightClickButtonsDialog::CustomizeRightClickButtonsDialog(QWidget* parent) : CustomizeButtonsDialog(parent)
{
    ShowOneButton(27, ui.keyboardCombo, ui.label);
}
