#include "ButtonDialogForm.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSpacerItem>

#include "CButtonCustomization.h"
#include "CCustomizeButtonsController.h"
#include "CResourceManager.h"
#include "CommonTabLook.h"

namespace button_dialog_form {

QLabel* Heading(QWidget* form, const char* name, const QRect& place)
{
    QLabel* heading = NamedChild<QLabel>(form, name);
    heading->setGeometry(place);
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QComboBox* ActionBox(QWidget* form, const char* name, const QRect& place)
{
    QComboBox* box = NamedChild<QComboBox>(form, name);
    box->setGeometry(place);
    return box;
}

QFrame* LeaderLine(QWidget* form, const char* name, const QRect& place)
{
    QFrame* line = NamedChild<QFrame>(form, name);
    line->setGeometry(place);
    line->setFrameShape(place.width() > place.height() ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void AddFootBar(QWidget* form, const FootBar& bar)
{
    bar.frame = NamedChild<QFrame>(form, "frame");
    bar.frame->setGeometry(0, 484, 750, 33);
    bar.frame->setFrameShape(QFrame::NoFrame);
    bar.frame->setLineWidth(0);
    bar.layout = new QHBoxLayout(bar.frame);
    bar.layout->setSpacing(5);
    bar.layout->setContentsMargins(5, 3, 5, 3);
    bar.helpButton = NamedChild<QPushButton>(bar.frame, "helpButton");
    bar.layout->addWidget(bar.helpButton);
    bar.layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar.okButton = NamedChild<QPushButton>(bar.frame, "okButton");
    bar.layout->addWidget(bar.okButton);
    bar.cancelButton = NamedChild<QPushButton>(bar.frame, "cancelButton");
    bar.layout->addWidget(bar.cancelButton);
}

void SetFootTexts(const FootBar& bar)
{
    bar.helpButton->setText(CResourceManager::LoadStringFromID(2000));
    bar.okButton->setText(CResourceManager::LoadStringFromID(2001));
    bar.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
}

void FixSize(QWidget* page)
{
    const QSize size = page->size();
    page->resize(size);
    page->setMinimumSize(size);
    page->setMaximumSize(size);
}

std::vector<BoxField> ButtonFields(QComboBox* keyboard, QComboBox* rightButton, QComboBox* screenCapture,
                                   QComboBox* quillon, QComboBox* tool)
{
    using C = CCustomizeButtonsController;
    std::vector<BoxField> fields = {
        {keyboard, &C::GetKeyboardIconAction, &C::SetKeyboardIconAction},
        {rightButton, &C::GetRightButtonIconAction, &C::SetRightButtonIconAction},
        {screenCapture, &C::GetScreenCaptureIconAction, &C::SetScreenCaptureIconAction},
        {quillon, &C::GetQuillonIconAction, &C::SetQuillonIconAction}};
    if (tool)
        fields.push_back({tool, &C::GetToolIconAction, &C::SetToolIconAction});
    return fields;
}

void ShowStored(CButtonCustomization& page, const std::vector<BoxField>& fields)
{
    CCustomizeButtonsController* controller = page.Controller();
    if (!controller)
        return;
    for (const BoxField& field : fields)
        page.selectCurrentItem(ZBSDK_BUTTON_ACTION((controller->*field.get)()), field.box);
}

void WriteChosen(CButtonCustomization& page, const std::vector<BoxField>& fields)
{
    CCustomizeButtonsController* controller = page.Controller();
    if (!controller)
        return;
    for (const BoxField& field : fields)
        if (field.box->currentIndex() >= 0)
            (controller->*field.set)(page.getCurrentSelection(field.box));
    controller->SetSettingsChanged(true);
}

}  // namespace button_dialog_form

void CFamilyButtonDialog::setControlsToSettings()
{
    button_dialog_form::ShowStored(*this, Fields());
}

void CFamilyButtonDialog::WriteControls()
{
    button_dialog_form::WriteChosen(*this, Fields());
}

void CFamilyButtonDialog::on_okButton_clicked()
{
    if (m_controller)
        WriteControls();
    Q_EMIT CloseChildModalPage(true);
}

void CFamilyButtonDialog::on_cancelButton_clicked()
{
    setControlsToSettings();
    Q_EMIT CloseChildModalPage(false);
}
