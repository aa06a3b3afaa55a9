#include "CSettingsPodiumPenTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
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
#include "PenTrayPictureTab.h"
#include "UsageTrackingHelper.h"

namespace {

// One action row: its picture, a sunken line and the box.
QWidget* ActionRow(QWidget* form, int y, const char* row, QLabel*& label, const char* labelName, const char* picture,
                   QFrame*& line, const char* lineName, QComboBox*& box, const char* boxName, const char* accessible)
{
    QWidget* widget = NamedChild<QWidget>(form, row);
    widget->setGeometry(30, y, 441, 41);
    QHBoxLayout* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    label = NamedChild<QLabel>(widget, labelName);
    label->setFixedSize(80, 38);
    label->setPixmap(artwork::Pixmap(QString::fromLatin1(picture)));
    layout->addWidget(label);
    line = NamedChild<QFrame>(widget, lineName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    box = NamedChild<QComboBox>(widget, boxName);
    box->setAccessibleName(QString::fromLatin1(accessible));
    layout->addWidget(box);
    return widget;
}

QPushButton* ToolButton(QWidget* row, const char* name, const char* accessible)
{
    QPushButton* button = NamedChild<QPushButton>(row, name);
    button->setFixedSize(80, 38);
    button->setIconSize(QSize(86, 52));
    button->setAccessibleName(QString::fromLatin1(accessible));
    row->layout()->addWidget(button);
    return button;
}

}  // namespace

void Ui_PodiumPenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("PodiumPenTrayForm"));
    form->resize(525, 315);
    PaintFormWhite(form);

    captureRow = ActionRow(form, 20, "captureRow", captureLabel, "captureLabel", ":/Pen/PodiumButtonCapture", line_9,
                           "line_9", captureCombo, "captureCombo", "Screen capture button action");
    quillonRow = ActionRow(form, 60, "quillonRow", quillonLabel, "quillonLabel", ":/Pen/PodiumButtonQuillon", line_10,
                           "line_10", quillonCombo, "quillonCombo", "Quillon button action");
    keyboardRow = ActionRow(form, 100, "keyboardRow", keyboardLabel, "keyboardLabel", ":/Pen/PodiumButtonKeyboard",
                            line_11, "line_11", keyboardCombo, "keyboardCombo", "Keyboard button action");
    rightClickRow = ActionRow(form, 140, "rightClickRow", rightClickLabel, "rightClickLabel",
                              ":/Pen/PodiumButtonRightClick", line_12, "line_12", rightclickCombo, "rightclickCombo",
                              "Right-click button action");

    label = NamedChild<QLabel>(form, "label");
    label->setGeometry(26, 188, 451, 20);

    toolRow = NamedChild<QWidget>(form, "toolRow");
    toolRow->setGeometry(24, 206, 456, 54);
    QHBoxLayout* tools = new QHBoxLayout(toolRow);
    tools->setContentsMargins(0, 0, 0, 0);
    eraserButton = ToolButton(toolRow, "eraserButton", "Customize Eraser");
    blackPenButton = ToolButton(toolRow, "blackPenButton", "Customize Black Pen");
    redPenButton = ToolButton(toolRow, "redPenButton", "Customize Red Pen");
    greenPenButton = ToolButton(toolRow, "greenPenButton", "Customize Green Pen");
    bluePenButton = ToolButton(toolRow, "bluePenButton", "Customize Blue Pen");

    bottomRow = NamedChild<QWidget>(form, "bottomRow");
    bottomRow->setGeometry(6, 268, 505, 25);
    QHBoxLayout* bottom = new QHBoxLayout(bottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    calligraphicInkCheckbox = NamedChild<QCheckBox>(bottomRow, "calligraphicInkCheckbox");
    bottom->addWidget(calligraphicInkCheckbox);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(bottomRow, "defaultsButton");
    bottom->addWidget(defaultsButton);

    QWidget::setTabOrder(blackPenButton, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsPodiumPenTray::CSettingsPodiumPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    initializeButtonStringsList();
    m_bUpdating = true;
    for (QComboBox* box : {ui.captureCombo, ui.quillonCombo, ui.keyboardCombo, ui.rightclickCombo})
        initializeComboBoxWithList(box, m_actions.values());
    m_bUpdating = false;
    ui.eraserButton->setIcon(QIcon(ResourcePixmap(408)));
    ui.blackPenButton->setIcon(QIcon(ResourcePixmap(403)));
    ui.redPenButton->setIcon(QIcon(ResourcePixmap(405)));
    ui.greenPenButton->setIcon(QIcon(ResourcePixmap(406)));
    ui.bluePenButton->setIcon(QIcon(ResourcePixmap(404)));
    QMetaObject::connectSlotsByName(this);
}

void CSettingsPodiumPenTray::RetranslateUI()
{
    ui.label->setText(CResourceManager::LoadStringFromID(144));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
    ui.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
}

void CSettingsPodiumPenTray::SetFont()
{
    device_tab_look::SetPlainFont({ui.captureCombo, ui.quillonCombo, ui.keyboardCombo, ui.rightclickCombo, ui.label,
                                   ui.defaultsButton, ui.calligraphicInkCheckbox},
                                  true);
}

void CSettingsPodiumPenTray::initializeButtonStringsList()
{
    for (int action = 1; action <= 11; ++action)
        m_actions.insert(action, CResourceManager::LoadStringFromID(104 + action));
}

void CSettingsPodiumPenTray::clearComboBox(QComboBox* box)
{
    for (int i = box->count(); i > 0; --i)
        box->removeItem(i - 1);
}

void CSettingsPodiumPenTray::initializeComboBoxWithList(QComboBox* box, const QList<QString>& titles)
{
    clearComboBox(box);
    for (const QString& title : titles)
        box->addItem(title, QVariant());
}

void CSettingsPodiumPenTray::selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* box)
{
    box->setCurrentIndex(box->findText(m_actions.value(action), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

ZBSDK_BUTTON_ACTION CSettingsPodiumPenTray::getCurrentSelection(int, QComboBox* box)
{
    return ActionWithTitle(m_actions, box->currentText());
}

bool CSettingsPodiumPenTray::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSettingsPodiumPenTray::SetControlsToSettings()
{
    m_bUpdating = true;
    if (HasRecord()) {
        const tag_PEN_AND_BUTTON_SETTINGS group = m_board->getSettings()->getPenAndButtonSettings();
        ui.calligraphicInkCheckbox->setChecked(group.CalligraphicInkDefault);
        selectItemInComboBox(group.ScreenCaptureIconAction, ui.captureCombo);
        selectItemInComboBox(group.QuillonIconAction, ui.quillonCombo);
        selectItemInComboBox(group.KeyboardIconAction, ui.keyboardCombo);
        selectItemInComboBox(group.RightButtonIconAction, ui.rightclickCombo);
    }
    m_bUpdating = false;
    if (!HasRecord())
        return;
    setButtonWithImage(ui.blackPenButton, ResourcePixmap(403), ZB_PEN_BLACK);
    setButtonWithImage(ui.bluePenButton, ResourcePixmap(404), ZB_PEN_BLUE);
    setButtonWithImage(ui.redPenButton, ResourcePixmap(405), ZB_PEN_RED);
    setButtonWithImage(ui.greenPenButton, ResourcePixmap(406), ZB_PEN_GREEN);
}

void CSettingsPodiumPenTray::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.captureCombo, ui.quillonCombo, ui.keyboardCombo, ui.rightclickCombo, ui.defaultsButton,
             ui.eraserButton, ui.blackPenButton, ui.redPenButton, ui.greenPenButton, ui.bluePenButton,
             ui.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CSettingsPodiumPenTray::LaunchHelp()
{
    DisplayHelp(CAtlString("TWChangingPenSettings.htm"), 0, 0, CAtlString(""));
}

void CSettingsPodiumPenTray::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}

void CSettingsPodiumPenTray::setButtonWithImage(QPushButton* button, const QPixmap& picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CSettingsPodiumPenTray::StoreAction(QComboBox* box, void (CSettings::*set)(ZBSDK_BUTTON_ACTION))
{
    if (m_bUpdating || !HasRecord())
        return;
    CSettings& settings = *m_board->getSettings();
    (settings.*set)(getCurrentSelection(box->currentIndex(), box));
    settings.setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsPodiumPenTray::on_captureCombo_currentIndexChanged(int)
{
    StoreAction(ui.captureCombo, &CSettings::setPenAndButtonScreenCaptureIconAction);
}

void CSettingsPodiumPenTray::on_quillonCombo_currentIndexChanged(int)
{
    StoreAction(ui.quillonCombo, &CSettings::setPenAndButtonQuillonIconAction);
}

void CSettingsPodiumPenTray::on_keyboardCombo_currentIndexChanged(int)
{
    StoreAction(ui.keyboardCombo, &CSettings::setPenAndButtonKeyboardIconAction);
}

void CSettingsPodiumPenTray::on_rightclickCombo_currentIndexChanged(int)
{
    StoreAction(ui.rightclickCombo, &CSettings::setPenAndButtonRightButtonIconAction);
}

void CSettingsPodiumPenTray::on_calligraphicInkCheckbox_clicked(bool checked)
{
    if (StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CSettingsPodiumPenTray::CustomizePen(QPushButton* button, ZB_BOARD_PEN pen)
{
    static const int kPictures[] = {403, 404, 405, 406};
    if (customizePen(pen))
        setButtonWithImage(button, ResourcePixmap(kPictures[pen]), pen);
}

void CSettingsPodiumPenTray::on_blackPenButton_clicked()
{
    CustomizePen(ui.blackPenButton, ZB_PEN_BLACK);
}

void CSettingsPodiumPenTray::on_bluePenButton_clicked()
{
    CustomizePen(ui.bluePenButton, ZB_PEN_BLUE);
}

void CSettingsPodiumPenTray::on_redPenButton_clicked()
{
    CustomizePen(ui.redPenButton, ZB_PEN_RED);
}

void CSettingsPodiumPenTray::on_greenPenButton_clicked()
{
    CustomizePen(ui.greenPenButton, ZB_PEN_GREEN);
}

void CSettingsPodiumPenTray::on_eraserButton_clicked()
{
    if (m_board)
        Q_EMIT ControlSelected(13, static_cast<UINT>(m_board->getBoardNumber()));
}

void CSettingsPodiumPenTray::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    m_defaults.RightButtonIconAction = ZBSDK_BUTTON_ACTION(5);
    m_defaults.QuillonIconAction = ZBSDK_BUTTON_ACTION(10);
    m_defaults.ScreenCaptureIconAction = ZBSDK_BUTTON_ACTION(11);
    m_defaults.KeyboardIconAction = ZBSDK_BUTTON_ACTION(8);
    m_board->getSettings()->setPenAndButtonSettings(tag_PEN_AND_BUTTON_SETTINGS(m_defaults));
    m_board->getSettings()->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
    SetControlsToSettings();
    UsageTrackingCreateEvent(267, 1, 109, 1);
}
