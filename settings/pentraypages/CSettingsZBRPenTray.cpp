#include "CSettingsZBRPenTray.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include "CommonTabLook.h"

namespace {

const char kZBRContext[] = "ZBRPenTrayForm";

}  // namespace

void Ui_ZBRPenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ZBRPenTrayForm"));
    form->resize(576, 269);
    PaintFormWhite(form);

    gridLayout = new QGridLayout(form);
    label = NamedChild<QLabel>(form, "label");
    gridLayout->addWidget(label, 0, 0);
    // Where the Pellion form has its eraser.
    eraserLayout = new QHBoxLayout();
    gridLayout->addLayout(eraserLayout, 1, 0);

    trayLayout = new QHBoxLayout();
    penLayout = new QHBoxLayout();
    penLayout->setSpacing(0);
    blackPenButton = TrayPenButton(form, "blackPenButton", kZBRContext, "Customize Black Pen");
    redPenButton = TrayPenButton(form, "redPenButton", kZBRContext, "Customize Red Pen");
    greenPenButton = TrayPenButton(form, "greenPenButton", kZBRContext, "Customize Green Pen");
    bluePenButton = TrayPenButton(form, "bluePenButton", kZBRContext, "Customize Blue Pen");
    eraserButton = TrayPictureButton(form, "eraserButton", QSize(70, 53), QSize(193, 88), kZBRContext,
                                     "Customize Eraser", true);
    for (QPushButton* button : {blackPenButton, redPenButton, greenPenButton, bluePenButton, eraserButton})
        penLayout->addWidget(button);
    trayLayout->addLayout(penLayout);
    trayLayout->addItem(TrayStretch());
    pairLayout = new QHBoxLayout();
    pairLayout->setSpacing(0);
    rightClickButton = TrayPictureButton(form, "rightClickButton", QSize(87, 53), QSize(87, 53), kZBRContext,
                                         "Customize right-click Button", true);
    keyboardButton = TrayPictureButton(form, "keyboardButton", QSize(87, 53), QSize(87, 53), kZBRContext,
                                       "Customize Keyboard button", true);
    pairLayout->addWidget(rightClickButton);
    pairLayout->addWidget(keyboardButton);
    trayLayout->addLayout(pairLayout);
    gridLayout->addLayout(trayLayout, 2, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    bottomLayout = new QHBoxLayout();
    calligraphicInkCheckbox = NamedChild<QCheckBox>(form, "calligraphicInkCheckbox");
    bottomLayout->addWidget(calligraphicInkCheckbox);
    bottomLayout->addItem(TrayStretch());
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottomLayout->addWidget(defaultsButton);
    gridLayout->addLayout(bottomLayout, 4, 0);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsZBRPenTray::CSettingsZBRPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CPenTrayPictureTab(board, title, parent)
{
    ui.setupUi(this);
    const PenTrayButtons buttons{ui.eraserButton,     ui.keyboardButton,  ui.blackPenButton,
                                 ui.redPenButton,     ui.greenPenButton,  ui.bluePenButton,
                                 ui.rightClickButton, ui.calligraphicInkCheckbox, ui.defaultsButton,
                                 ui.label};
    SetSize();
    SetUpTray(buttons);
    ui.calligraphicInkCheckbox->setEnabled(false);
}

int CSettingsZBRPenTray::ElementPicture(Element element, bool pressed) const
{
    // Normal and pressed pictures of the keyboard, right-click and eraser.
    static const int kPictures[3][2] = {{417, 419}, {418, 420}, {421, 422}};
    return kPictures[element][pressed ? 1 : 0];
}
