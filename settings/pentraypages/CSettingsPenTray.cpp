#include "CSettingsPenTray.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
#include "UsageTrackingHelper.h"

namespace {

const int kPenTrayUsageArea = 267;
const UINT kPenTrayEraserPage = 13;
const UINT kButtonsPage = 14;
const UINT kWirelessPenPage = 19;

// The slot pictures, by pen slot.
const int kSlotPictures[] = {200, 201, 202, 203};

// The pen slot of each place in the row: on VELKA and Pellion boards black, red, green, blue.
const ZB_BOARD_PEN kRowSlots[] = {ZB_PEN_BLACK, ZB_PEN_BLUE, ZB_PEN_RED, ZB_PEN_GREEN};
const ZB_BOARD_PEN kVelkaRowSlots[] = {ZB_PEN_BLACK, ZB_PEN_RED, ZB_PEN_GREEN, ZB_PEN_BLUE};

QPixmap SlotPicture(ZB_BOARD_PEN pen)
{
    return ResourcePixmap(kSlotPictures[pen]);
}

QPushButton* PictureButton(QWidget* form, const char* name)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    button->setMaximumSize(86, 52);
    button->setIconSize(QSize(86, 52));
    return button;
}

}  // namespace

void Ui_PenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("PenTrayForm"));
    form->resize(525, 315);
    PaintFormWhite(form);

    vboxLayout = new QVBoxLayout(form);
    label = NamedChild<QLabel>(form, "label");
    vboxLayout->addWidget(label);
    vboxLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    pictureRow = new QHBoxLayout();
    pictureRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pictureGrid = new QGridLayout();
    pictureGrid->setHorizontalSpacing(15);
    pictureGrid->setVerticalSpacing(15);
    blackPenButton = PictureButton(form, "blackPenButton");
    bluePenButton = PictureButton(form, "bluePenButton");
    redPenButton = PictureButton(form, "redPenButton");
    greenPenButton = PictureButton(form, "greenPenButton");
    eraserButton = PictureButton(form, "eraserButton");
    customizeButton = PictureButton(form, "customizeButton");
    halcyraPenButton = PictureButton(form, "halcyraPenButton");
    pictureGrid->addWidget(blackPenButton, 0, 0);
    pictureGrid->addWidget(bluePenButton, 0, 1);
    pictureGrid->addWidget(redPenButton, 0, 2);
    pictureGrid->addWidget(greenPenButton, 0, 3);
    pictureGrid->addWidget(eraserButton, 1, 0);
    pictureGrid->addWidget(customizeButton, 1, 1);
    pictureGrid->addWidget(halcyraPenButton, 1, 2);
    pictureRow->addLayout(pictureGrid);
    pictureRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(pictureRow);
    vboxLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    bottomRow = new QHBoxLayout();
    calligraphicInkCheckbox = NamedChild<QCheckBox>(form, "calligraphicInkCheckbox");
    bottomRow->addWidget(calligraphicInkCheckbox);
    bottomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottomRow->addWidget(defaultsButton);
    vboxLayout->addLayout(bottomRow);

    blackPenButton->setAccessibleName(QStringLiteral("Customize Black Pen"));
    bluePenButton->setAccessibleName(QStringLiteral("Customize Blue Pen"));
    redPenButton->setAccessibleName(QStringLiteral("Customize Red Pen"));
    greenPenButton->setAccessibleName(QStringLiteral("Customize Green Pen"));
    eraserButton->setAccessibleName(QStringLiteral("Customize Eraser"));
    customizeButton->setAccessibleName(QStringLiteral("Customize Buttons"));
    halcyraPenButton->setAccessibleName(QStringLiteral("Halcyra Pen Button Settings"));
    SetPenButtonHighlight(blackPenButton, QColor(0, 0, 0), QColor(0, 0, 0));
    SetPenButtonHighlight(bluePenButton, QColor(0, 0, 255), QColor(0, 0, 213));
    SetPenButtonHighlight(redPenButton, QColor(255, 0, 0), QColor(213, 0, 0));
    SetPenButtonHighlight(greenPenButton, QColor(0, 170, 0), QColor(0, 142, 0));

    QWidget::setTabOrder(blackPenButton, bluePenButton);
    QWidget::setTabOrder(bluePenButton, redPenButton);
    QWidget::setTabOrder(redPenButton, greenPenButton);
    QWidget::setTabOrder(greenPenButton, eraserButton);
    QWidget::setTabOrder(eraserButton, customizeButton);
    QWidget::setTabOrder(customizeButton, halcyraPenButton);
    QWidget::setTabOrder(halcyraPenButton, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsPenTray::CSettingsPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    ui.halcyraPenButton->hide();
    ui.eraserButton->setIcon(ResourceIcon(124));
    ui.customizeButton->setIcon(ResourceIcon(208));
    ui.halcyraPenButton->setIcon(ResourceIcon(214));
    QMetaObject::connectSlotsByName(this);
}

void CSettingsPenTray::RetranslateUI()
{
    ui.label->setText(CResourceManager::LoadStringFromID(144));
    ui.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
}

void CSettingsPenTray::SetFont()
{
    device_tab_look::SetPlainFont({ui.label, ui.calligraphicInkCheckbox, ui.defaultsButton}, true);
}

bool CSettingsPenTray::HasRecord() const
{
    return m_board && m_board->getSettings();
}

ZB_BOARD_PEN CSettingsPenTray::SlotOf(int place) const
{
    const ZB_BOARD_TYPE type = m_board ? m_board->getType() : ZB_BOARD_TYPE(0);
    const bool velkaRow = type == ZB_BOARD_TYPE(3) || type == ZB_BOARD_TYPE(12);
    return velkaRow ? kVelkaRowSlots[place] : kRowSlots[place];
}

void CSettingsPenTray::setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CSettingsPenTray::SetControlsToSettings()
{
    if (!HasRecord())
        return;
    ui.calligraphicInkCheckbox->setChecked(m_board->getSettings()->getPenAndButtonSettings().CalligraphicInkDefault);
    QPushButton* const row[] = {ui.blackPenButton, ui.bluePenButton, ui.redPenButton, ui.greenPenButton};
    for (int place = 0; place < 4; ++place)
        setButtonWithImage(row[place], SlotPicture(SlotOf(place)), SlotOf(place));
}

void CSettingsPenTray::PenButtonClicked(int place)
{
    if (!HasRecord())
        return;
    const ZB_BOARD_PEN pen = SlotOf(place);
    QPushButton* const row[] = {ui.blackPenButton, ui.bluePenButton, ui.redPenButton, ui.greenPenButton};
    if (customizePen(pen))
        setButtonWithImage(row[place], SlotPicture(pen), pen);
}

void CSettingsPenTray::on_blackPenButton_clicked()
{
    PenButtonClicked(0);
}

void CSettingsPenTray::on_bluePenButton_clicked()
{
    PenButtonClicked(1);
}

void CSettingsPenTray::on_redPenButton_clicked()
{
    PenButtonClicked(2);
}

void CSettingsPenTray::on_greenPenButton_clicked()
{
    PenButtonClicked(3);
}

void CSettingsPenTray::SelectPage(UINT page)
{
    if (HasRecord())
        Q_EMIT ControlSelected(page, UINT(m_board->getBoardNumber()));
}

void CSettingsPenTray::on_eraserButton_clicked()
{
    SelectPage(kPenTrayEraserPage);
}

void CSettingsPenTray::on_customizeButton_clicked()
{
    SelectPage(kButtonsPage);
}

void CSettingsPenTray::on_halcyraPenButton_clicked()
{
    SelectPage(kWirelessPenPage);
}

void CSettingsPenTray::on_calligraphicInkCheckbox_clicked(bool checked)
{
    if (StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CSettingsPenTray::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    SetProjectedButtonActions(m_defaults, settings->getHardwareIsProjected());
    // Defaults never clear a chosen room-control program.
    const CAtlString roomControl = settings->getPenAndButtonSettings().HalcyraRoomControl;
    if (!roomControl.IsEmpty())
        m_defaults.HalcyraRoomControl = roomControl;
    const tag_PEN_AND_BUTTON_SETTINGS copy = m_defaults;
    settings->setPenAndButtonSettings(copy);
    settings->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
    SetControlsToSettings();
    UsageTrackingCreateEvent(kPenTrayUsageArea, 1, 109, 1);
}

void CSettingsPenTray::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.halcyraPenButton, ui.defaultsButton, ui.bluePenButton, ui.greenPenButton, ui.redPenButton,
             ui.blackPenButton, ui.customizeButton, ui.eraserButton, ui.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CSettingsPenTray::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingPenSettings.htm"));
}

void CSettingsPenTray::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsPenTray::AdjustControls(ZB_BOARD_TYPE type)
{
    switch (int(type)) {
    case 5:
    case 15: AdjustControlsForRK180(); break;
    case 6: AdjustControlsForRT920(); break;
    case 17: AdjustControlsForIPJ(); break;
    default: break;
    }
}

void CSettingsPenTray::AdjustControlsForRK180()
{
    ui.greenPenButton->hide();
}

void CSettingsPenTray::AdjustControlsForRT920()
{
    ui.halcyraPenButton->show();
}

void CSettingsPenTray::AdjustControlsForIPJ()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.bluePenButton, ui.redPenButton, ui.greenPenButton,
                                                           ui.eraserButton, ui.customizeButton, ui.halcyraPenButton})
        widget->hide();
}

void CSettingsPenTray::AdjustControlsForNoBoard()
{
    ui.halcyraPenButton->hide();
}
