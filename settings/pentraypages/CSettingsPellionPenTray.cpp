#include "CSettingsPellionPenTray.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"

namespace {

const char kPellionContext[] = "PellionPenTrayForm";

QPushButton* ElementButton(QWidget* form, const char* name, QSize size, const char* accessible)
{
    return TrayPictureButton(form, name, size, size, kPellionContext, accessible, true);
}

}  // namespace

void Ui_PellionPenTrayForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("PellionPenTrayForm"));
    form->resize(514, 269);
    PaintFormWhite(form);

    verticalLayout = new QVBoxLayout(form);
    label = NamedChild<QLabel>(form, "label");
    verticalLayout->addWidget(label);

    eraserLayout = new QHBoxLayout();
    eraserButton = ElementButton(form, "eraserButton", QSize(193, 88), "Customize Eraser");
    eraserLayout->addItem(TrayStretch());
    eraserLayout->addWidget(eraserButton);
    eraserLayout->addItem(TrayStretch());
    verticalLayout->addLayout(eraserLayout);

    trayLayout = new QHBoxLayout();
    trayLayout->setSpacing(0);
    keyboardButton = ElementButton(form, "keyboardButton", QSize(87, 53), "Customize Keyboard button");
    blackPenButton = TrayPenButton(form, "blackPenButton", kPellionContext, "Customize Black Pen");
    redPenButton = TrayPenButton(form, "redPenButton", kPellionContext, "Customize Red Pen");
    greenPenButton = TrayPenButton(form, "greenPenButton", kPellionContext, "Customize Green Pen");
    bluePenButton = TrayPenButton(form, "bluePenButton", kPellionContext, "Customize Blue Pen");
    rightClickButton = ElementButton(form, "rightClickButton", QSize(87, 53), "Customize right-click Button");
    trayLayout->addItem(TrayStretch());
    for (QPushButton* button :
         {keyboardButton, blackPenButton, redPenButton, greenPenButton, bluePenButton, rightClickButton})
        trayLayout->addWidget(button);
    trayLayout->addItem(TrayStretch());
    verticalLayout->addLayout(trayLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    bottomLayout = new QHBoxLayout();
    calligraphicInkCheckbox = NamedChild<QCheckBox>(form, "calligraphicInkCheckbox");
    bottomLayout->addWidget(calligraphicInkCheckbox);
    bottomLayout->addItem(TrayStretch());
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottomLayout->addWidget(defaultsButton);
    verticalLayout->addLayout(bottomLayout);
    QWidget::setTabOrder(calligraphicInkCheckbox, defaultsButton);
}

CSettingsPellionPenTray::CSettingsPellionPenTray(boost::shared_ptr<CZentaBoard> board, QString title,
                                                 QWidget* parent)
    : CPenTrayPictureTab(board, title, parent)
{
    ui.setupUi(this);
    const PenTrayButtons buttons{ui.eraserButton,     ui.keyboardButton,  ui.blackPenButton,
                                 ui.redPenButton,     ui.greenPenButton,  ui.bluePenButton,
                                 ui.rightClickButton, ui.calligraphicInkCheckbox, ui.defaultsButton,
                                 ui.label};
    SetSize();
    SetUpTray(buttons);
}

int CSettingsPellionPenTray::ElementPicture(Element element, bool pressed) const
{
    // Normal and pressed pictures of the keyboard, right-click and eraser.
    static const int kTray[3][2] = {{384, 391}, {385, 392}, {386, 393}};
    static const int kFlatPanel[3][2] = {{394, 396}, {395, 397}, {398, 399}};
    const bool tray = m_board && m_board->getSettings() &&
                      m_board->getSettings()->getHardwareSettings().ModelNumber == 153;
    return (tray ? kTray : kFlatPanel)[element][pressed ? 1 : 0];
}
