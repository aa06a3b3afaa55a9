#include "CSettingsFulcraPenTray.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "PenColourDot.h"
#include "PenTrayPictureTab.h"
#include "ProgramStart.h"

namespace {

const UINT kFulcraEraserPage = 13;

// The input options of the touch setting.
enum InputOption { kPencilsAndTouch = 0, kPencilsOnly = 1, kTouchOnly = 2, kNoOption = 3 };

// The tip pictures, by pen: black, blue, red, green.
const int kFulcraTipPictures[] = {360, 361, 363, 362};
const int kGoodBattery = 373;
const int kLowBattery = 372;

QPushButton* PencilButton(QWidget* form, const char* name, const char* picture)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    button->setFixedSize(64, 64);
    button->setIconSize(QSize(64, 64));
    if (picture)
        button->setIcon(artwork::Icon(QString::fromLatin1(picture)));
    return button;
}

QLabel* FulcraPictureLabel(QWidget* form, const char* name, const char* picture)
{
    QLabel* label = NamedChild<QLabel>(form, name);
    label->setPixmap(artwork::Pixmap(QString::fromLatin1(picture)));
    return label;
}

QLabel* BodyLabel(QWidget* form, const char* name, const char* picture)
{
    QLabel* label = FulcraPictureLabel(form, name, picture);
    label->setMinimumSize(26, 102);
    label->setMaximumSize(26, 102);
    label->setScaledContents(true);
    return label;
}

QLabel* PowerLabel(QWidget* form, const char* name)
{
    QLabel* label = FulcraPictureLabel(form, name, ":/Pencil/GoodPencilPower");
    label->setFixedSize(6, 75);
    return label;
}

QPixmap FulcraPicture(int id)
{
    return ResourcePixmap(id);
}

}  // namespace

void Ui_FulcraPenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("FulcraPenTrayForm"));
    form->resize(514, 289);
    PaintFormWhite(form);

    verticalLayout = new QVBoxLayout(form);
    topLayout = new QHBoxLayout();
    pencilsLayout = new QGridLayout();
    blackPenEraserBtn = PencilButton(form, "blackPenEraserBtn", ":/Pencil/BlackPencilEraser");
    bluePenEraserBtn = PencilButton(form, "bluePenEraserBtn", ":/Pencil/BluePencilEraser");
    redPenEraserBtn = PencilButton(form, "redPenEraserBtn", ":/Pencil/RedPencilEraser");
    greenPenEraserBtn = PencilButton(form, "greenPenEraserBtn", ":/Pencil/GreenPencilEraser");
    blackPenLbl = BodyLabel(form, "blackPenLbl", ":/Pencil/BlackPencilBody");
    bluePenLbl = BodyLabel(form, "bluePenLbl", ":/Pencil/BluePencilBody");
    redPenLbl = BodyLabel(form, "redPenLbl", ":/Pencil/RedPencilBody");
    greenPenLbl = BodyLabel(form, "greenPenLbl", ":/Pencil/GreenPencilBody");
    blackPencilPowerLbl = PowerLabel(form, "blackPencilPowerLbl");
    bluePencilPowerLbl = PowerLabel(form, "bluePencilPowerLbl");
    redPencilPowerLbl = PowerLabel(form, "redPencilPowerLbl");
    greenPencilPowerLbl = PowerLabel(form, "greenPencilPowerLbl");
    blackPenBtn = PencilButton(form, "blackPenBtn", nullptr);
    bluePenBtn = PencilButton(form, "bluePenBtn", nullptr);
    redPenBtn = PencilButton(form, "redPenBtn", nullptr);
    greenPenBtn = PencilButton(form, "greenPenBtn", nullptr);
    blackPenBtn->setToolTip(QStringLiteral("Black Pencil Tip"));
    bluePenBtn->setToolTip(QStringLiteral("Blue Pencil Tip"));
    redPenBtn->setToolTip(QStringLiteral("Red Pencil Tip"));
    greenPenBtn->setToolTip(QStringLiteral("Green Pencil Tip"));
    // Each pencil's column: eraser, battery beside the body, tip.
    const struct {
        QPushButton* eraser;
        QLabel* power;
        QLabel* body;
        QPushButton* tip;
    } columns[] = {{blackPenEraserBtn, blackPencilPowerLbl, blackPenLbl, blackPenBtn},
                   {bluePenEraserBtn, bluePencilPowerLbl, bluePenLbl, bluePenBtn},
                   {redPenEraserBtn, redPencilPowerLbl, redPenLbl, redPenBtn},
                   {greenPenEraserBtn, greenPencilPowerLbl, greenPenLbl, greenPenBtn}};
    for (int column = 0; column < 4; ++column) {
        const int left = 2 * column;
        pencilsLayout->addWidget(columns[column].eraser, 0, left, 1, 2, Qt::AlignHCenter);
        pencilsLayout->addWidget(columns[column].power, 1, left, Qt::AlignRight);
        pencilsLayout->addWidget(columns[column].body, 1, left + 1, Qt::AlignLeft);
        pencilsLayout->addWidget(columns[column].tip, 2, left, 1, 2, Qt::AlignHCenter);
    }
    topLayout->addLayout(pencilsLayout);

    optionGroupBox = NamedChild<QGroupBox>(form, "optionGroupBox");
    optionLayout = new QVBoxLayout(optionGroupBox);
    zentaPencilRadio = NamedChild<QRadioButton>(optionGroupBox, "zentaPencilRadio");
    fingerStylusBothChk = NamedChild<QCheckBox>(optionGroupBox, "fingerStylusBothChk");
    fingerStylusOnlyRadio = NamedChild<QRadioButton>(optionGroupBox, "fingerStylusOnlyRadio");
    optionLayout->addWidget(zentaPencilRadio);
    optionLayout->addWidget(fingerStylusBothChk);
    optionLayout->addWidget(fingerStylusOnlyRadio);
    optionLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    topLayout->addWidget(optionGroupBox);
    verticalLayout->addLayout(topLayout);

    bottomLayout = InkAndDefaultsRow(form, calligraphicInkCheckbox, defaultsButton);
    verticalLayout->addLayout(bottomLayout);

    QWidget::setTabOrder(zentaPencilRadio, fingerStylusOnlyRadio);
    QWidget::setTabOrder(fingerStylusOnlyRadio, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsFulcraPenTray::CSettingsFulcraPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    ui.blackPenEraserBtn->setIcon(ResourceIcon(368));
    ui.bluePenEraserBtn->setIcon(ResourceIcon(369));
    ui.redPenEraserBtn->setIcon(ResourceIcon(371));
    ui.greenPenEraserBtn->setIcon(ResourceIcon(370));
    QMetaObject::connectSlotsByName(this);
}

void CSettingsFulcraPenTray::RetranslateUI()
{
    ui.zentaPencilRadio->setText(CResourceManager::LoadStringFromID(4100));
    ui.fingerStylusBothChk->setText(CResourceManager::LoadStringFromID(4101));
    ui.fingerStylusOnlyRadio->setText(CResourceManager::LoadStringFromID(4102));
    ui.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
    // The check box under the radio buttons, at their left edge.
    ui.optionLayout->setAlignment(ui.fingerStylusBothChk, Qt::AlignLeft);
    ui.fingerStylusBothChk->setFixedWidth(171);
}

void CSettingsFulcraPenTray::SetFont()
{
    device_tab_look::SetPlainFont({ui.optionGroupBox, ui.zentaPencilRadio, ui.fingerStylusBothChk,
                                   ui.fingerStylusOnlyRadio, ui.defaultsButton, ui.calligraphicInkCheckbox},
                                  true);
}

bool CSettingsFulcraPenTray::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSettingsFulcraPenTray::setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CSettingsFulcraPenTray::setLabelWithImage(QLabel* label, int state)
{
    label->setPixmap(FulcraPicture(state == 1 ? kGoodBattery : kLowBattery));
}

void CSettingsFulcraPenTray::ShowInputOption(int option)
{
    switch (option) {
    case kPencilsAndTouch:
    case kPencilsOnly:
        ui.zentaPencilRadio->setChecked(true);
        ui.fingerStylusBothChk->setEnabled(true);
        ui.fingerStylusBothChk->setChecked(option == kPencilsAndTouch);
        break;
    case kTouchOnly:
        ui.fingerStylusOnlyRadio->setChecked(true);
        ui.fingerStylusBothChk->setEnabled(true);
        ui.fingerStylusBothChk->setChecked(false);
        break;
    case kNoOption:
        // A checked radio button of the pair stays checked.
        ui.zentaPencilRadio->setChecked(false);
        ui.fingerStylusOnlyRadio->setChecked(false);
        ui.fingerStylusBothChk->setEnabled(false);
        ui.fingerStylusBothChk->setChecked(false);
        break;
    default: break;
    }
}

void CSettingsFulcraPenTray::SetControlsToSettings()
{
    if (!HasRecord())
        return;
    const tag_PEN_AND_BUTTON_SETTINGS group = m_board->getSettings()->getPenAndButtonSettings();
    ui.calligraphicInkCheckbox->setChecked(group.CalligraphicInkDefault);
    ShowInputOption(group.HalcyraTouchSetting);
    QPushButton* const tips[] = {ui.blackPenBtn, ui.bluePenBtn, ui.redPenBtn, ui.greenPenBtn};
    for (int pen = ZB_PEN_BLACK; pen <= ZB_PEN_GREEN; ++pen)
        setButtonWithImage(tips[pen], FulcraPicture(kFulcraTipPictures[pen]), ZB_BOARD_PEN(pen));
    // The battery states run in pen tray order: black, red, green, blue.
    QLabel* const batteries[] = {ui.blackPencilPowerLbl, ui.redPencilPowerLbl, ui.greenPencilPowerLbl,
                                 ui.bluePencilPowerLbl};
    for (int index = 0; index < kFulcraPenCount; ++index)
        setLabelWithImage(batteries[index], group.FulcraPenBatteryStatus[index]);
}

void CSettingsFulcraPenTray::StoreInputOption(int option)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setPenAndButtonHalcyraTouchSetting(option);
    m_board->getSettings()->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsFulcraPenTray::on_zentaPencilRadio_clicked(bool checked)
{
    if (!checked)
        return;
    ui.fingerStylusBothChk->setEnabled(true);
    ui.fingerStylusBothChk->setChecked(true);
    StoreInputOption(kPencilsAndTouch);
}

void CSettingsFulcraPenTray::on_fingerStylusBothChk_clicked(bool checked)
{
    if (checked)
        ui.zentaPencilRadio->setChecked(true);
    StoreInputOption(checked ? kPencilsAndTouch : kPencilsOnly);
}

void CSettingsFulcraPenTray::on_fingerStylusOnlyRadio_clicked(bool checked)
{
    if (!checked)
        return;
    ui.fingerStylusBothChk->setChecked(false);
    StoreInputOption(kTouchOnly);
}

void CSettingsFulcraPenTray::on_calligraphicInkCheckbox_clicked(bool checked)
{
    if (StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CSettingsFulcraPenTray::PenButtonClicked(ZB_BOARD_PEN pen)
{
    QPushButton* const tips[] = {ui.blackPenBtn, ui.bluePenBtn, ui.redPenBtn, ui.greenPenBtn};
    if (customizePen(pen))
        setButtonWithImage(tips[pen], FulcraPicture(kFulcraTipPictures[pen]), pen);
}

void CSettingsFulcraPenTray::on_blackPenBtn_clicked()
{
    PenButtonClicked(ZB_PEN_BLACK);
}

void CSettingsFulcraPenTray::on_bluePenBtn_clicked()
{
    PenButtonClicked(ZB_PEN_BLUE);
}

void CSettingsFulcraPenTray::on_redPenBtn_clicked()
{
    PenButtonClicked(ZB_PEN_RED);
}

void CSettingsFulcraPenTray::on_greenPenBtn_clicked()
{
    PenButtonClicked(ZB_PEN_GREEN);
}

void CSettingsFulcraPenTray::EraserClicked()
{
    if (HasRecord())
        Q_EMIT ControlSelected(kFulcraEraserPage, UINT(m_board->getBoardNumber()));
}

void CSettingsFulcraPenTray::on_blackPenEraserBtn_clicked()
{
    EraserClicked();
}

void CSettingsFulcraPenTray::on_bluePenEraserBtn_clicked()
{
    EraserClicked();
}

void CSettingsFulcraPenTray::on_redPenEraserBtn_clicked()
{
    EraserClicked();
}

void CSettingsFulcraPenTray::on_greenPenEraserBtn_clicked()
{
    EraserClicked();
}

void CSettingsFulcraPenTray::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    // The record's battery states are not taken over: the pencils keep their last reports.
    const tag_PEN_AND_BUTTON_SETTINGS copy = m_defaults;
    m_board->getSettings()->setPenAndButtonSettings(copy);
    m_board->getSettings()->setPenAndButtonChanged(true);
    SetControlsToSettings();
    Q_EMIT SettingsChanged(false);
}

void CSettingsFulcraPenTray::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.zentaPencilRadio, ui.fingerStylusBothChk,
                                                           ui.fingerStylusOnlyRadio, ui.defaultsButton,
                                                           ui.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CSettingsFulcraPenTray::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWTunewell.htm"));
}

void CSettingsFulcraPenTray::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}
