#include "CSettingsRK315PenTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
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
#include "UsageTrackingHelper.h"

namespace {

const int kUsageArea = 267;
const UINT kEraserPage = 13;
const UINT kButtonsPage = 14;

// The row's actions with their titles, in the order of the list.
const struct {
    int action;
    int title;
} kActions[] = {{1, 105}, {2, 106}, {3, 107},  {4, 108},  {5, 109},  {6, 110},  {7, 111},
                {8, 112}, {9, 113}, {10, 114}, {11, 115}, {13, 120}, {14, 1119}, {18, 121}};

QFrame* Line(QWidget* form, const char* name)
{
    QFrame* line = NamedChild<QFrame>(form, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* ToolButton(QWidget* form, const char* name, const char* accessible)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    button->setFixedSize(86, 52);
    button->setIconSize(QSize(86, 52));
    button->setAccessibleName(QString::fromLatin1(accessible));
    return button;
}

QComboBox* RowCombo(QWidget* form, const char* name, const char* accessible)
{
    QComboBox* combo = NamedChild<QComboBox>(form, name);
    combo->setAccessibleName(QString::fromLatin1(accessible));
    return combo;
}

QPixmap Picture(int id)
{
    return QPixmap(CResourceManager::LoadImageFromID(id));
}

}  // namespace

void Ui_RK315PenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("RK315PenTrayForm"));
    form->resize(525, 315);
    PaintFormWhite(form);

    verticalLayout = new QVBoxLayout(form);
    penLayout = new QHBoxLayout();
    label_2 = NamedChild<QLabel>(form, "label_2");
    label_2->setFixedSize(29, 119);
    penLayout->addWidget(label_2);

    // The pen upright, tail at the top: a line from it to each row.
    rowsLayout = new QGridLayout();
    line_8 = Line(form, "line_8");
    line_7 = Line(form, "line_7");
    line_6 = Line(form, "line_6");
    line_5 = Line(form, "line_5");
    customizeTailCombo = RowCombo(form, "customizeTailCombo", "Customize Tail Pen Button");
    customizeTailButton = NamedChild<QPushButton>(form, "customizeTailButton");
    customizeEraserCombo = RowCombo(form, "customizeEraserCombo", "Customize Top Pen Button");
    customizeEraserButton = NamedChild<QPushButton>(form, "customizeEraserButton");
    customizePenCombo = RowCombo(form, "customizePenCombo", "Customize bottom pen button");
    customizePenButton = NamedChild<QPushButton>(form, "customizePenButton");
    label_5 = NamedChild<QLabel>(form, "label_5");
    tipFeelSlider = NamedChild<QSlider>(form, "tipFeelSlider");
    tipFeelSlider->setOrientation(Qt::Horizontal);
    label_5->setBuddy(tipFeelSlider);
    label_3 = NamedChild<QLabel>(form, "label_3");
    label_4 = NamedChild<QLabel>(form, "label_4");
    label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rowsLayout->addWidget(line_8, 0, 0);
    rowsLayout->addWidget(customizeTailCombo, 0, 1, 1, 2);
    rowsLayout->addWidget(customizeTailButton, 0, 3);
    rowsLayout->addWidget(line_7, 1, 0);
    rowsLayout->addWidget(customizeEraserCombo, 1, 1, 1, 2);
    rowsLayout->addWidget(customizeEraserButton, 1, 3);
    rowsLayout->addWidget(line_6, 2, 0);
    rowsLayout->addWidget(customizePenCombo, 2, 1, 1, 2);
    rowsLayout->addWidget(customizePenButton, 2, 3);
    rowsLayout->addWidget(line_5, 3, 0);
    rowsLayout->addWidget(label_5, 3, 1);
    rowsLayout->addWidget(tipFeelSlider, 3, 2, 1, 2);
    rowsLayout->addWidget(label_3, 4, 2, Qt::AlignLeft);
    rowsLayout->addWidget(label_4, 4, 3, Qt::AlignRight);
    penLayout->addLayout(rowsLayout);
    verticalLayout->addLayout(penLayout);

    label = NamedChild<QLabel>(form, "label");
    verticalLayout->addWidget(label);
    toolsLayout = new QHBoxLayout();
    blackPenButton = ToolButton(form, "blackPenButton", "Customize Black Pen");
    bluePenButton = ToolButton(form, "bluePenButton", "Customize Blue Pen");
    redPenButton = ToolButton(form, "redPenButton", "Customize Red Pen");
    eraserButton = ToolButton(form, "eraserButton", "Customize Eraser");
    customizeButton = ToolButton(form, "customizeButton", "Customize Buttons");
    for (QPushButton* button : {blackPenButton, bluePenButton, redPenButton, eraserButton, customizeButton})
        toolsLayout->addWidget(button);
    toolsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(toolsLayout);

    bottomLayout = new QHBoxLayout();
    calligraphicInkCheckbox = NamedChild<QCheckBox>(form, "calligraphicInkCheckbox");
    bottomLayout->addWidget(calligraphicInkCheckbox);
    bottomLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottomLayout->addWidget(defaultsButton);
    verticalLayout->addLayout(bottomLayout);

    QWidget::setTabOrder(blackPenButton, bluePenButton);
    QWidget::setTabOrder(bluePenButton, redPenButton);
    QWidget::setTabOrder(redPenButton, eraserButton);
    QWidget::setTabOrder(eraserButton, customizeButton);
    QWidget::setTabOrder(customizeButton, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsRK315PenTray::CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    SetSize();
    ui.tipFeelSlider->setRange(0, 100);
    initializePenStringsList();
    m_updating = true;
    for (QComboBox* combo : {ui.customizeEraserCombo, ui.customizePenCombo, ui.customizeTailCombo})
        initializeComboBoxWithList(combo, m_actionTitles.values());
    m_updating = false;
    ui.eraserButton->setIcon(QIcon(CResourceManager::LoadImageFromID(124)));
    ui.customizeButton->setIcon(QIcon(CResourceManager::LoadImageFromID(208)));
    QMetaObject::connectSlotsByName(this);
}

void CSettingsRK315PenTray::RetranslateUI()
{
    ui.label_2->setPixmap(Picture(222));
    for (QPushButton* button : {ui.customizeTailButton, ui.customizeEraserButton, ui.customizePenButton})
        button->setText(CResourceManager::LoadStringFromID(602));
    ui.label_5->setText(CResourceManager::LoadStringFromID(601));
    ui.label_3->setText(CResourceManager::LoadStringFromID(600));
    ui.label_4->setText(CResourceManager::LoadStringFromID(603));
    ui.label->setText(CResourceManager::LoadStringFromID(144));
    ui.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
    ui.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
}

void CSettingsRK315PenTray::SetFont()
{
    device_tab_look::SetPlainFont({ui.label_3, ui.label_5, ui.customizeTailButton, ui.customizeEraserButton,
                                   ui.customizePenButton, ui.label_4, ui.customizeTailCombo, ui.customizeEraserCombo,
                                   ui.customizePenCombo, ui.label, ui.defaultsButton, ui.calligraphicInkCheckbox},
                                  true);
}

bool CSettingsRK315PenTray::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSettingsRK315PenTray::initializePenStringsList()
{
    for (const auto& entry : kActions)
        m_actionTitles.insert(entry.action, CResourceManager::LoadStringFromID(entry.title));
}

void CSettingsRK315PenTray::initializeComboBoxWithList(QComboBox* combo, QList<QString> titles)
{
    clearComboBox(combo);
    for (const QString& title : titles)
        combo->addItem(title);
}

void CSettingsRK315PenTray::clearComboBox(QComboBox* combo)
{
    for (int item = combo->count() - 1; item >= 0; --item)
        combo->removeItem(item);
}

void CSettingsRK315PenTray::selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* combo)
{
    const QString title = getMapListForComboBox(combo).value(int(action));
    combo->setCurrentIndex(combo->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive));
    enableAndDisableButtons(combo);
}

QMap<int, QString> CSettingsRK315PenTray::getMapListForComboBox(QComboBox*) const
{
    return m_actionTitles;
}

ZBSDK_BUTTON_ACTION CSettingsRK315PenTray::getCurrentSelection(int, QComboBox* combo) const
{
    const QString current = combo->currentText();
    const QMap<int, QString> titles = getMapListForComboBox(combo);
    for (auto entry = titles.cbegin(); entry != titles.cend(); ++entry)
        if (entry.value() == current)
            return ZBSDK_BUTTON_ACTION(entry.key());
    return ZBSDK_BUTTON_ACTION(0);
}

void CSettingsRK315PenTray::enableAndDisableButtons(QComboBox* combo)
{
    QPushButton* button = combo == ui.customizePenCombo      ? ui.customizePenButton
                          : combo == ui.customizeEraserCombo ? ui.customizeEraserButton
                          : combo == ui.customizeTailCombo   ? ui.customizeTailButton
                                                             : nullptr;
    if (button)
        setCustomizeButton(button, int(getCurrentSelection(combo->currentIndex(), combo)));
}

void CSettingsRK315PenTray::setCustomizeButton(QPushButton* button, int action)
{
    button->setEnabled(action >= 13 && action <= 17);
}

void CSettingsRK315PenTray::customizePenButtons(QComboBox* combo)
{
    const int action = int(getCurrentSelection(combo->currentIndex(), combo));
    if (action == 13)
        SelectPage(kEraserPage);
    else if (action >= 14 && action <= 17)
        customizePen(ZB_BOARD_PEN(action - 14));
}

void CSettingsRK315PenTray::setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CSettingsRK315PenTray::SetControlsToSettings()
{
    m_updating = true;
    if (HasRecord()) {
        const tag_PEN_AND_BUTTON_SETTINGS group = m_board->getSettings()->getPenAndButtonSettings();
        ui.calligraphicInkCheckbox->setChecked(group.CalligraphicInkDefault);
        ui.tipFeelSlider->setValue(group.SlateTipFeel);
        selectItemInComboBox(group.SlateTopPenButton, ui.customizeEraserCombo);
        selectItemInComboBox(group.SlateBottomPenButton, ui.customizePenCombo);
        selectItemInComboBox(group.SlateTailPenButton, ui.customizeTailCombo);
    }
    m_updating = false;
    if (!HasRecord())
        return;
    setButtonWithImage(ui.blackPenButton, Picture(200), ZB_PEN_BLACK);
    setButtonWithImage(ui.bluePenButton, Picture(201), ZB_PEN_BLUE);
    setButtonWithImage(ui.redPenButton, Picture(202), ZB_PEN_RED);
}

void CSettingsRK315PenTray::RowChanged(QComboBox* combo, void (CSettings::*setter)(ZBSDK_BUTTON_ACTION))
{
    if (m_updating || !HasRecord())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    (settings.get()->*setter)(getCurrentSelection(combo->currentIndex(), combo));
    settings->setPenAndButtonChanged(true);
    enableAndDisableButtons(combo);
    Q_EMIT SettingsChanged(false);
}

void CSettingsRK315PenTray::on_customizeTailCombo_currentIndexChanged(int)
{
    RowChanged(ui.customizeTailCombo, &CSettings::setPenAndButtonSlateTailPenButton);
}

void CSettingsRK315PenTray::on_customizeEraserCombo_currentIndexChanged(int)
{
    RowChanged(ui.customizeEraserCombo, &CSettings::setPenAndButtonSlateTopPenButton);
}

void CSettingsRK315PenTray::on_customizePenCombo_currentIndexChanged(int)
{
    RowChanged(ui.customizePenCombo, &CSettings::setPenAndButtonSlateBottomPenButton);
}

void CSettingsRK315PenTray::on_tipFeelSlider_valueChanged(int value)
{
    if (m_updating || !HasRecord())
        return;
    m_board->getSettings()->setPenAndButtonSlateTipFeel(value);
    m_board->getSettings()->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsRK315PenTray::on_calligraphicInkCheckbox_clicked(bool checked)
{
    if (StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CSettingsRK315PenTray::on_customizeTailButton_clicked()
{
    customizePenButtons(ui.customizeTailCombo);
}

void CSettingsRK315PenTray::on_customizeEraserButton_clicked()
{
    customizePenButtons(ui.customizeEraserCombo);
}

void CSettingsRK315PenTray::on_customizePenButton_clicked()
{
    customizePenButtons(ui.customizePenCombo);
}

void CSettingsRK315PenTray::PenButtonClicked(QPushButton* button, ZB_BOARD_PEN pen)
{
    const int pictures[] = {200, 201, 202};
    if (customizePen(pen))
        setButtonWithImage(button, Picture(pictures[pen]), pen);
}

void CSettingsRK315PenTray::on_blackPenButton_clicked()
{
    PenButtonClicked(ui.blackPenButton, ZB_PEN_BLACK);
}

void CSettingsRK315PenTray::on_bluePenButton_clicked()
{
    PenButtonClicked(ui.bluePenButton, ZB_PEN_BLUE);
}

void CSettingsRK315PenTray::on_redPenButton_clicked()
{
    PenButtonClicked(ui.redPenButton, ZB_PEN_RED);
}

void CSettingsRK315PenTray::SelectPage(UINT page)
{
    if (HasRecord())
        Q_EMIT ControlSelected(page, UINT(m_board->getBoardNumber()));
}

void CSettingsRK315PenTray::on_eraserButton_clicked()
{
    SelectPage(kEraserPage);
}

void CSettingsRK315PenTray::on_customizeButton_clicked()
{
    SelectPage(kButtonsPage);
}

void CSettingsRK315PenTray::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const bool projected = settings->getHardwareIsProjected();
    m_defaults.RightButtonIconAction = ZBSDK_BUTTON_ACTION(projected ? 5 : 1);
    m_defaults.KeyboardIconAction = ZBSDK_BUTTON_ACTION(projected ? 8 : 2);
    const tag_PEN_AND_BUTTON_SETTINGS copy = m_defaults;
    settings->setPenAndButtonSettings(copy);
    settings->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
    SetControlsToSettings();
    UsageTrackingCreateEvent(kUsageArea, 1, 109, 1);
}

void CSettingsRK315PenTray::EnableAllControls(bool on)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.customizeTailCombo, ui.customizeEraserCombo, ui.customizePenCombo, ui.customizeTailButton,
             ui.customizeEraserButton, ui.customizePenButton, ui.tipFeelSlider, ui.defaultsButton, ui.blackPenButton,
             ui.bluePenButton, ui.redPenButton, ui.customizeButton, ui.eraserButton, ui.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CSettingsRK315PenTray::LaunchHelp()
{
    DisplayHelp(CAtlString("TWChangingPenSettings.htm"), 0, 0, CAtlString());
}

void CSettingsRK315PenTray::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}
