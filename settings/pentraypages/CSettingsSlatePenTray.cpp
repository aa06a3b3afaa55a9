#include "CSettingsSlatePenTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "CSettings.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

namespace {

const char kSlateContext[] = "SlatePenTrayForm";

}  // namespace

void Ui_SlatePenTrayForm::setupUi(QWidget* form)
{
    using namespace slate_form;
    form->setObjectName(QStringLiteral("SlatePenTrayForm"));
    form->resize(514, 289);
    PaintFormWhite(form);

    label_2 = Picture(form, "label_2", QRect(20, 10, 40, 130), ":/Pen/SlatePen");
    line = Line(form, "line", QRect(60, 30, 150, 3));
    cuztomizeEraserCombo = Box(form, "cuztomizeEraserCombo", QRect(215, 20, 180, 22), kSlateContext,
                               "Customize Top Pen Button");
    customizeEraserButton = Button(form, "customizeEraserButton", QRect(405, 19, 90, 24));
    line_2 = Line(form, "line_2", QRect(60, 70, 150, 3));
    customizePenCombo = Box(form, "customizePenCombo", QRect(215, 60, 180, 22), kSlateContext,
                            "Customize bottom pen button");
    customizePenButton = Button(form, "customizePenButton", QRect(405, 59, 90, 24));
    line_3 = Line(form, "line_3", QRect(60, 110, 150, 3));
    label_5 = Label(form, "label_5", QRect(215, 102, 75, 18));
    tipFeelSlider = NamedChild<QSlider>(form, "tipFeelSlider");
    tipFeelSlider->setGeometry(295, 101, 200, 20);
    tipFeelSlider->setOrientation(Qt::Horizontal);
    label_5->setBuddy(tipFeelSlider);
    label_3 = Label(form, "label_3", QRect(295, 122, 50, 16));
    label_4 = Label(form, "label_4", QRect(445, 122, 50, 16));
    label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    label = Picture(form, "label", QRect(130, 150, 254, 60), ":/Pen/SlateButtons");
    line_4 = Line(form, "line_4", QRect(110, 180, 20, 3));
    line_5 = Line(form, "line_5", QRect(110, 180, 3, 40));
    line_6 = Line(form, "line_6", QRect(384, 180, 20, 3));
    line_7 = Line(form, "line_7", QRect(401, 180, 3, 40));
    leftCombo = Box(form, "leftCombo", QRect(20, 222, 180, 22), kSlateContext, "Customize Left Button");
    rightCombo = Box(form, "rightCombo", QRect(314, 222, 180, 22), kSlateContext, "Customize Right Button");
    BottomRow(form, QRect(10, 256, 494, 28), calligraphicInkCheckbox, defaultsButton);

    QWidget::setTabOrder(cuztomizeEraserCombo, customizePenCombo);
    QWidget::setTabOrder(customizePenCombo, tipFeelSlider);
    QWidget::setTabOrder(tipFeelSlider, leftCombo);
    QWidget::setTabOrder(leftCombo, rightCombo);
    QWidget::setTabOrder(rightCombo, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsSlatePenTray::CSettingsSlatePenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSlatePenTrayTab(board, title, parent)
{
    ui.setupUi(this);
    SetTexts(ui.label_5, ui.label_3, ui.label_4, Controls());
    SetUpControls(Controls());
}

SlatePenTrayControls CSettingsSlatePenTray::Controls() const
{
    typedef tag_PEN_AND_BUTTON_SETTINGS G;
    SlatePenTrayControls controls;
    controls.penBoxes = {
        {ui.cuztomizeEraserCombo, ui.customizeEraserButton, &CSettings::setPenAndButtonSlateTopPenButton,
         &G::SlateTopPenButton},
        {ui.customizePenCombo, ui.customizePenButton, &CSettings::setPenAndButtonSlateBottomPenButton,
         &G::SlateBottomPenButton}};
    controls.buttonBoxes = {{ui.leftCombo, &CSettings::setPenAndButtonSlateLeftButton, &G::SlateLeftButton},
                            {ui.rightCombo, &CSettings::setPenAndButtonSlateRightButton, &G::SlateRightButton}};
    controls.tipFeelSlider = ui.tipFeelSlider;
    controls.calligraphicInkCheckbox = ui.calligraphicInkCheckbox;
    controls.defaultsButton = ui.defaultsButton;
    return controls;
}

void CSettingsSlatePenTray::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWTunewell.htm"));
}
