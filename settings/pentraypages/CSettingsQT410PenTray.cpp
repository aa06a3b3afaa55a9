#include "CSettingsQT410PenTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "CSettings.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"

namespace {

const char kQT410Context[] = "QT410PenTrayForm";

}  // namespace

void Ui_QT410PenTrayForm::setupUi(QWidget* form)
{
    using namespace slate_form;
    form->setObjectName(QStringLiteral("QT410PenTrayForm"));
    form->resize(552, 317);
    PaintFormWhite(form);

    label_2 = Picture(form, "label_2", QRect(20, 10, 40, 150), ":/Pen/QT410Pen");
    line = Line(form, "line", QRect(60, 26, 170, 3));
    customizeTailCombo = Box(form, "customizeTailCombo", QRect(235, 15, 200, 22), kQT410Context,
                             "Customize Tail Pen Button");
    customizeTailButton = Button(form, "customizeTailButton", QRect(445, 14, 90, 24));
    line_2 = Line(form, "line_2", QRect(60, 61, 170, 3));
    customizeEraserCombo = Box(form, "customizeEraserCombo", QRect(235, 50, 200, 22), kQT410Context,
                               "Customize Top Pen Button");
    customizeEraserButton = Button(form, "customizeEraserButton", QRect(445, 49, 90, 24));
    line_5 = Line(form, "line_5", QRect(60, 96, 170, 3));
    customizePenCombo = Box(form, "customizePenCombo", QRect(235, 85, 200, 22), kQT410Context,
                            "Customize bottom pen button");
    customizePenButton = Button(form, "customizePenButton", QRect(445, 84, 90, 24));
    line_6 = Line(form, "line_6", QRect(60, 130, 170, 3));
    label_5 = Label(form, "label_5", QRect(235, 122, 75, 18));
    tipFeelSlider = NamedChild<QSlider>(form, "tipFeelSlider");
    tipFeelSlider->setGeometry(315, 121, 220, 20);
    tipFeelSlider->setOrientation(Qt::Horizontal);
    label_5->setBuddy(tipFeelSlider);
    label_3 = Label(form, "label_3", QRect(315, 142, 50, 16));
    label_4 = Label(form, "label_4", QRect(485, 142, 50, 16));
    label_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    middleCombo = Box(form, "middleCombo", QRect(20, 172, 180, 22), kQT410Context, "Customize Middle Button");
    label = Picture(form, "label", QRect(220, 168, 290, 70), ":/Pen/QT410Buttons");
    line_7 = Line(form, "line_7", QRect(200, 182, 20, 3));
    line_8 = Line(form, "line_8", QRect(200, 203, 20, 3));
    line_9 = Line(form, "line_9", QRect(200, 203, 3, 42));
    line_10 = Line(form, "line_10", QRect(510, 203, 20, 3));
    line_11 = Line(form, "line_11", QRect(527, 203, 3, 42));
    line_12 = Line(form, "line_12", QRect(365, 238, 3, 8));
    leftCombo = Box(form, "leftCombo", QRect(20, 247, 180, 22), kQT410Context, "Customize Left Button");
    rightCombo = Box(form, "rightCombo", QRect(352, 247, 180, 22), kQT410Context, "Customize Right Button");
    BottomRow(form, QRect(10, 282, 532, 28), calligraphicInkCheckbox, defaultsButton);

    QWidget::setTabOrder(customizeEraserCombo, customizePenCombo);
    QWidget::setTabOrder(customizePenCombo, tipFeelSlider);
    QWidget::setTabOrder(tipFeelSlider, leftCombo);
    QWidget::setTabOrder(leftCombo, rightCombo);
    QWidget::setTabOrder(rightCombo, calligraphicInkCheckbox);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsQT410PenTray::CSettingsQT410PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSlatePenTrayTab(board, title, parent)
{
    ui.setupUi(this);
    SetTexts(ui.label_5, ui.label_3, ui.label_4, Controls());
    SetUpControls(Controls());
}

SlatePenTrayControls CSettingsQT410PenTray::Controls() const
{
    typedef tag_PEN_AND_BUTTON_SETTINGS G;
    SlatePenTrayControls controls;
    controls.penBoxes = {
        {ui.customizeEraserCombo, ui.customizeEraserButton, &CSettings::setPenAndButtonSlateTopPenButton,
         &G::SlateTopPenButton},
        {ui.customizePenCombo, ui.customizePenButton, &CSettings::setPenAndButtonSlateBottomPenButton,
         &G::SlateBottomPenButton},
        {ui.customizeTailCombo, ui.customizeTailButton, &CSettings::setPenAndButtonSlateTailPenButton,
         &G::SlateTailPenButton}};
    controls.buttonBoxes = {{ui.leftCombo, &CSettings::setPenAndButtonSlateLeftButton, &G::SlateLeftButton},
                            {ui.middleCombo, &CSettings::setPenAndButtonSlateMiddleButton, &G::SlateMiddleButton},
                            {ui.rightCombo, &CSettings::setPenAndButtonSlateRightButton, &G::SlateRightButton}};
    controls.tipFeelSlider = ui.tipFeelSlider;
    controls.calligraphicInkCheckbox = ui.calligraphicInkCheckbox;
    controls.defaultsButton = ui.defaultsButton;
    return controls;
}

void CSettingsQT410PenTray::LaunchHelp()
{
    DisplayHelp(CAtlString("TWTunewell.htm"), 0, 0, CAtlString(""));
}
