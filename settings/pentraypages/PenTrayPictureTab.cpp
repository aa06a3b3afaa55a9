#include "PenTrayPictureTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "PenColourDot.h"
#include "UsageTrackingHelper.h"

namespace {

// Pictures of the pen slots 0 to 3, normal and pressed.
const int kPenPicture[] = {380, 383, 381, 382};
const int kPenPressedPicture[] = {387, 390, 388, 389};

}  // namespace

QPushButton* TrayPictureButton(QWidget* parent, const char* name, QSize size, QSize iconSize, const char* context,
                               const char* accessible, bool element)
{
    QPushButton* button = NamedChild<QPushButton>(parent, name);
    button->setFixedSize(size);
    button->setIconSize(iconSize);
    button->setFlat(true);
    button->setAccessibleName(QCoreApplication::translate(context, accessible));
    if (element)
        button->setStyleSheet(QStringLiteral("QPushButton:pressed {\n color: transparent;\n border: none;\n}"));
    return button;
}

QPushButton* TrayPenButton(QWidget* parent, const char* name, const char* context, const char* accessible)
{
    return TrayPictureButton(parent, name, QSize(70, 53), QSize(70, 53), context, accessible, false);
}

QSpacerItem* TrayStretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QHBoxLayout* InkAndDefaultsRow(QWidget* form, QCheckBox*& checkbox, QPushButton*& defaults)
{
    QHBoxLayout* row = new QHBoxLayout();
    checkbox = NamedChild<QCheckBox>(form, "calligraphicInkCheckbox");
    row->addWidget(checkbox);
    row->addItem(TrayStretch());
    defaults = NamedChild<QPushButton>(form, "defaultsButton");
    row->addWidget(defaults);
    return row;
}

bool StoreCalligraphicInk(const boost::shared_ptr<CZentaBoard>& board, bool checked)
{
    const boost::shared_ptr<CSettings> settings = board ? board->getSettings() : boost::shared_ptr<CSettings>();
    if (!settings)
        return false;
    settings->setPenAndButtonCalligraphicInkDefault(checked);
    settings->setPenAndButtonChanged(true);
    return true;
}

ZBSDK_BUTTON_ACTION ActionWithTitle(const QMap<int, QString>& actions, const QString& title)
{
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it)
        if (it.value() == title)
            return ZBSDK_BUTTON_ACTION(it.key());
    return ZBSDK_BUTTON_ACTION(0);
}

void SetProjectedButtonActions(tag_PEN_AND_BUTTON_SETTINGS& record, bool projected)
{
    record.RightButtonIconAction = ZBSDK_BUTTON_ACTION(projected ? 5 : 1);
    record.KeyboardIconAction = ZBSDK_BUTTON_ACTION(projected ? 8 : 2);
}

CPenTrayPictureTab::CPenTrayPictureTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
}

void CPenTrayPictureTab::SetUpTray(const PenTrayButtons& buttons)
{
    m_buttons = buttons;
    SetPenButtonHighlight(m_buttons.blackPenButton, QColor(0, 0, 0), QColor(0, 0, 0));
    SetPenButtonHighlight(m_buttons.redPenButton, QColor(255, 0, 0), QColor(213, 0, 0));
    SetPenButtonHighlight(m_buttons.greenPenButton, QColor(0, 170, 0), QColor(0, 142, 0));
    SetPenButtonHighlight(m_buttons.bluePenButton, QColor(0, 0, 255), QColor(0, 0, 213));
    m_buttons.label->setText(CResourceManager::LoadStringFromID(144));
    m_buttons.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
    m_buttons.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
    device_tab_look::SetPlainFont({m_buttons.label, m_buttons.defaultsButton, m_buttons.calligraphicInkCheckbox},
                                  true);
    ShowElement(m_buttons.keyboardButton, false);
    ShowElement(m_buttons.rightClickButton, false);
    ShowElement(m_buttons.eraserButton, false);
    QMetaObject::connectSlotsByName(this);
}

bool CPenTrayPictureTab::HasRecord() const
{
    return m_board && m_board->getSettings();
}

ZB_BOARD_PEN CPenTrayPictureTab::PenSlot(const QPushButton* button) const
{
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    if (button == m_buttons.blackPenButton)
        return mirrored ? ZB_PEN_BLUE : ZB_PEN_BLACK;
    if (button == m_buttons.redPenButton)
        return mirrored ? ZB_PEN_GREEN : ZB_PEN_RED;
    if (button == m_buttons.greenPenButton)
        return mirrored ? ZB_PEN_RED : ZB_PEN_GREEN;
    return mirrored ? ZB_PEN_BLACK : ZB_PEN_BLUE;
}

CPenTrayPictureTab::Element CPenTrayPictureTab::ButtonElement(const QPushButton* button) const
{
    if (button == m_buttons.eraserButton)
        return Eraser;
    const bool keyboard = button == m_buttons.keyboardButton;
    return keyboard != (layoutDirection() == Qt::RightToLeft) ? Keyboard : RightClick;
}

void CPenTrayPictureTab::setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CPenTrayPictureTab::PaintPen(QPushButton* button)
{
    const ZB_BOARD_PEN pen = PenSlot(button);
    setButtonWithImage(button, ResourcePixmap(kPenPicture[pen]), pen);
}

void CPenTrayPictureTab::SetControlsToSettings()
{
    if (!HasRecord())
        return;
    m_buttons.calligraphicInkCheckbox->setChecked(m_board->getSettings()->getPenAndButtonSettings().CalligraphicInkDefault);
    for (QPushButton* button :
         {m_buttons.blackPenButton, m_buttons.redPenButton, m_buttons.greenPenButton, m_buttons.bluePenButton})
        PaintPen(button);
}

void CPenTrayPictureTab::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_buttons.defaultsButton, m_buttons.blackPenButton, m_buttons.redPenButton, m_buttons.greenPenButton,
             m_buttons.bluePenButton, m_buttons.keyboardButton, m_buttons.rightClickButton, m_buttons.eraserButton,
             m_buttons.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CPenTrayPictureTab::LaunchHelp()
{
    DisplayHelp(CAtlString("TWChangingPenSettings.htm"), 0, 0, CAtlString(""));
}

void CPenTrayPictureTab::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CPenTrayPictureTab::CustomizePen(QPushButton* button)
{
    if (customizePen(PenSlot(button)))
        PaintPen(button);
}

void CPenTrayPictureTab::PressPen(QPushButton* button)
{
    button->setIcon(QIcon(ResourcePixmap(kPenPressedPicture[PenSlot(button)])));
}

void CPenTrayPictureTab::ShowElement(QPushButton* button, bool pressed)
{
    button->setIcon(QIcon(ResourcePixmap(ElementPicture(ButtonElement(button), pressed))));
}

void CPenTrayPictureTab::SelectElement(Element element)
{
    static const UINT kPages[] = {26, 27, 13};
    if (m_board)
        Q_EMIT ControlSelected(kPages[element], static_cast<UINT>(m_board->getBoardNumber()));
}

void CPenTrayPictureTab::on_calligraphicInkCheckbox_clicked(bool checked)
{
    if (StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CPenTrayPictureTab::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    CSettings& settings = *m_board->getSettings();
    SetProjectedButtonActions(m_defaults, settings.getHardwareIsProjected());
    settings.setPenAndButtonSettings(tag_PEN_AND_BUTTON_SETTINGS(m_defaults));
    settings.setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
    SetControlsToSettings();
    UsageTrackingCreateEvent(267, 1, 109, 1);
}

void CPenTrayPictureTab::on_blackPenButton_clicked()
{
    CustomizePen(m_buttons.blackPenButton);
}

void CPenTrayPictureTab::on_blackPenButton_pressed()
{
    PressPen(m_buttons.blackPenButton);
}

void CPenTrayPictureTab::on_blackPenButton_released()
{
    PaintPen(m_buttons.blackPenButton);
}

void CPenTrayPictureTab::on_redPenButton_clicked()
{
    CustomizePen(m_buttons.redPenButton);
}

void CPenTrayPictureTab::on_redPenButton_pressed()
{
    PressPen(m_buttons.redPenButton);
}

void CPenTrayPictureTab::on_redPenButton_released()
{
    PaintPen(m_buttons.redPenButton);
}

void CPenTrayPictureTab::on_greenPenButton_clicked()
{
    CustomizePen(m_buttons.greenPenButton);
}

void CPenTrayPictureTab::on_greenPenButton_pressed()
{
    PressPen(m_buttons.greenPenButton);
}

void CPenTrayPictureTab::on_greenPenButton_released()
{
    PaintPen(m_buttons.greenPenButton);
}

void CPenTrayPictureTab::on_bluePenButton_clicked()
{
    CustomizePen(m_buttons.bluePenButton);
}

void CPenTrayPictureTab::on_bluePenButton_pressed()
{
    PressPen(m_buttons.bluePenButton);
}

void CPenTrayPictureTab::on_bluePenButton_released()
{
    PaintPen(m_buttons.bluePenButton);
}

void CPenTrayPictureTab::on_keyboardButton_clicked()
{
    SelectElement(ButtonElement(m_buttons.keyboardButton));
}

void CPenTrayPictureTab::on_keyboardButton_pressed()
{
    ShowElement(m_buttons.keyboardButton, true);
}

void CPenTrayPictureTab::on_keyboardButton_released()
{
    ShowElement(m_buttons.keyboardButton, false);
}

void CPenTrayPictureTab::on_rightClickButton_clicked()
{
    SelectElement(ButtonElement(m_buttons.rightClickButton));
}

void CPenTrayPictureTab::on_rightClickButton_pressed()
{
    ShowElement(m_buttons.rightClickButton, true);
}

void CPenTrayPictureTab::on_rightClickButton_released()
{
    ShowElement(m_buttons.rightClickButton, false);
}

void CPenTrayPictureTab::on_eraserButton_clicked()
{
    SelectElement(Eraser);
}

void CPenTrayPictureTab::on_eraserButton_pressed()
{
    ShowElement(m_buttons.eraserButton, true);
}

void CPenTrayPictureTab::on_eraserButton_released()
{
    ShowElement(m_buttons.eraserButton, false);
}
