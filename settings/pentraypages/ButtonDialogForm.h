#pragma once
// What the lectern, RK315 and wireless pen dialogs share: boxes, leader lines and the foot bar at
// fixed places, a page fixed at its size, each box tied to the button field it edits, and the
// dialogs' common steps of showing, OK and Cancel.

#include <vector>

#include "CButtonCustomization.h"

class CCustomizeButtonsController;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace button_dialog_form {

// The "Button Actions:" heading in the form's bold 9-point font, which SetFont replaces.
QLabel* Heading(QWidget* form, const char* name, const QRect& place);
QComboBox* ActionBox(QWidget* form, const char* name, const QRect& place);
// A sunken line, horizontal when wider than tall.
QFrame* LeaderLine(QWidget* form, const char* name, const QRect& place);

// The frame across the foot with Help, a stretch, OK and Cancel, and their texts.
struct FootBar {
    QFrame*& frame;
    QHBoxLayout*& layout;
    QPushButton*& helpButton;
    QPushButton*& okButton;
    QPushButton*& cancelButton;
};
void AddFootBar(QWidget* form, const FootBar& bar);
void SetFootTexts(const FootBar& bar);

// The page's size, minimum and maximum size are its current size.
void FixSize(QWidget* page);

// A box and the stored action it shows.
struct BoxField {
    QComboBox* box;
    int (CCustomizeButtonsController::*get)() const;
    void (CCustomizeButtonsController::*set)(int);
};

// The boxes of the keyboard, right button, screen capture, Quillon and, when given, tool actions,
// in that order.
std::vector<BoxField> ButtonFields(QComboBox* keyboard, QComboBox* rightButton, QComboBox* screenCapture,
                                   QComboBox* quillon, QComboBox* tool = nullptr);

// Each box selects its stored action; one the list lacks leaves the box without a current item.
void ShowStored(CButtonCustomization& page, const std::vector<BoxField>& fields);
// Each box's chosen action written in turn; a box without a current item keeps its stored action.
// The group is marked changed.
void WriteChosen(CButtonCustomization& page, const std::vector<BoxField>& fields);

}  // namespace button_dialog_form

// A button dialog of fixed boxes: each box shows its stored action when reset, OK writes them and
// closes as saved, Cancel shows the stored actions again and closes unsaved.
class CFamilyButtonDialog : public CButtonCustomization {
    Q_OBJECT
public:
    explicit CFamilyButtonDialog(QWidget* parent) : CButtonCustomization(parent, 14) {}

    void ResetControls() override { setControlsToSettings(); }
    void setControlsToSettings() override;

protected:
    // The boxes in the order they are shown and written.
    virtual std::vector<button_dialog_form::BoxField> Fields() const = 0;
    // OK's writes, the group marked changed; only with a controller.
    virtual void WriteControls();
    // The form built, its texts and fonts set, the size fixed and the slots connected.
    template <class Form>
    void BuildForm(Form& form)
    {
        form.setupUi(this);
        RetranslateUI();
        SetFont();
        button_dialog_form::FixSize(this);
        QMetaObject::connectSlotsByName(this);
    }
    virtual void RetranslateUI() = 0;
    virtual void SetFont() = 0;

private Q_SLOTS:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
};
