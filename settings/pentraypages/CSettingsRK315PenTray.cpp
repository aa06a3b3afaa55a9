#include "CSettingsRK315PenTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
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

const int kRK315UsageArea = 267;
const UINT kRK315EraserPage = 13;
const UINT kRK315ButtonsPage = 14;
// The pen buttons' pictures, by pen.
const int kRK315PenPictures[] = {200, 201, 202};

QFrame* RK315Line(QWidget* form, const char* name)
{
    QFrame* line = NamedChild<QFrame>(form, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* RK315ToolButton(QWidget* form, const char* name, const char* accessible)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    button->setFixedSize(86, 52);
    button->setIconSize(QSize(86, 52));
    button->setAccessibleName(QString::fromLatin1(accessible));
    return button;
}

QComboBox* RK315RowCombo(QWidget* form, const char* name, const char* accessible)
{
    QComboBox* combo = NamedChild<QComboBox>(form, name);
    combo->setAccessibleName(QString::fromLatin1(accessible));
    return combo;
}

QPixmap RK315Picture(int id)
{
    return ResourcePixmap(id);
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
    line_8 = RK315Line(form, "line_8");
    line_7 = RK315Line(form, "line_7");
    line_6 = RK315Line(form, "line_6");
    line_5 = RK315Line(form, "line_5");
    customizeTailCombo = RK315RowCombo(form, "customizeTailCombo", "Customize Tail Pen Button");
    customizeTailButton = NamedChild<QPushButton>(form, "customizeTailButton");
    customizeEraserCombo = RK315RowCombo(form, "customizeEraserCombo", "Customize Top Pen Button");
    customizeEraserButton = NamedChild<QPushButton>(form, "customizeEraserButton");
    customizePenCombo = RK315RowCombo(form, "customizePenCombo", "Customize bottom pen button");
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
    blackPenButton = RK315ToolButton(form, "blackPenButton", "Customize Black Pen");
    bluePenButton = RK315ToolButton(form, "bluePenButton", "Customize Blue Pen");
    redPenButton = RK315ToolButton(form, "redPenButton", "Customize Red Pen");
    eraserButton = RK315ToolButton(form, "eraserButton", "Customize Eraser");
    customizeButton = RK315ToolButton(form, "customizeButton", "Customize Buttons");
    for (QPushButton* button : {blackPenButton, bluePenButton, redPenButton, eraserButton, customizeButton})
        toolsLayout->addWidget(button);
    toolsLayout->addItem(TrayStretch());
    verticalLayout->addLayout(toolsLayout);

    bottomLayout = InkAndDefaultsRow(form, calligraphicInkCheckbox, defaultsButton);
    verticalLayout->addLayout(bottomLayout);

    QWidget::setTabOrder(blackPenButton, bluePenButton);
    QWidget::setTabOrder(bluePenButton, redPenButton);
    QWidget::setTabOrder(redPenButton, eraserButton);
    QWidget::setTabOrder(eraserButton, customizeButton);
    QWidget::setTabOrder(customizeButton, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsRK315PenTray::CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSlatePenTrayTab(board, title, parent)
{
    ui.setupUi(this);
    SlatePenTrayControls controls;
    controls.penBoxes = {
        {ui.customizeEraserCombo, ui.customizeEraserButton, &CSettings::setPenAndButtonSlateTopPenButton,
         &tag_PEN_AND_BUTTON_SETTINGS::SlateTopPenButton},
        {ui.customizePenCombo, ui.customizePenButton, &CSettings::setPenAndButtonSlateBottomPenButton,
         &tag_PEN_AND_BUTTON_SETTINGS::SlateBottomPenButton},
        {ui.customizeTailCombo, ui.customizeTailButton, &CSettings::setPenAndButtonSlateTailPenButton,
         &tag_PEN_AND_BUTTON_SETTINGS::SlateTailPenButton},
    };
    controls.tipFeelSlider = ui.tipFeelSlider;
    controls.calligraphicInkCheckbox = ui.calligraphicInkCheckbox;
    controls.defaultsButton = ui.defaultsButton;
    RetranslateUI(controls);
    SetSize();
    SetUpControls(controls);
    ui.eraserButton->setIcon(ResourceIcon(124));
    ui.customizeButton->setIcon(ResourceIcon(208));
    QMetaObject::connectSlotsByName(this);
}

void CSettingsRK315PenTray::RetranslateUI(const SlatePenTrayControls& controls)
{
    ui.label_2->setPixmap(RK315Picture(222));
    ui.label->setText(CResourceManager::LoadStringFromID(144));
    device_tab_look::SetPlainFont({ui.label}, true);
    SetTexts(ui.label_5, ui.label_3, ui.label_4, controls);
}

void CSettingsRK315PenTray::setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen)
{
    SetPenButtonImage(button, picture, m_board, pen);
}

void CSettingsRK315PenTray::SetControlsToSettings()
{
    CSlatePenTrayTab::SetControlsToSettings();
    if (!HasRecord())
        return;
    setButtonWithImage(ui.blackPenButton, RK315Picture(kRK315PenPictures[ZB_PEN_BLACK]), ZB_PEN_BLACK);
    setButtonWithImage(ui.bluePenButton, RK315Picture(kRK315PenPictures[ZB_PEN_BLUE]), ZB_PEN_BLUE);
    setButtonWithImage(ui.redPenButton, RK315Picture(kRK315PenPictures[ZB_PEN_RED]), ZB_PEN_RED);
}

void CSettingsRK315PenTray::PenButtonClicked(QPushButton* button, ZB_BOARD_PEN pen)
{
    if (customizePen(pen))
        setButtonWithImage(button, RK315Picture(kRK315PenPictures[pen]), pen);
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
    SelectPage(kRK315EraserPage);
}

void CSettingsRK315PenTray::on_customizeButton_clicked()
{
    SelectPage(kRK315ButtonsPage);
}

void CSettingsRK315PenTray::RestoreDefaults()
{
    if (!HasRecord())
        return;
    SetProjectedButtonActions(KeptDefaults(), m_board->getSettings()->getHardwareIsProjected());
    CSlatePenTrayTab::RestoreDefaults();
    UsageTrackingCreateEvent(kRK315UsageArea, 1, 109, 1);
}

void CSettingsRK315PenTray::EnableAllControls(bool on)
{
    CSlatePenTrayTab::EnableAllControls(on);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.blackPenButton, ui.bluePenButton, ui.redPenButton,
                                                           ui.customizeButton, ui.eraserButton})
        widget->setEnabled(on);
}

void CSettingsRK315PenTray::LaunchHelp()
{
    DisplayHelp(CAtlString("TWChangingPenSettings.htm"), 0, 0, CAtlString());
}
