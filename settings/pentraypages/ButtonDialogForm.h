#pragma once
// What the lectern, RK315 and wireless pen dialogs share: boxes, leader lines and the foot bar at
// fixed places, a page fixed at its size, and each box tied to the button field it edits.

#include <vector>

class CButtonCustomization;
class CCustomizeButtonsController;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QRect;
class QWidget;

namespace button_dialog_form {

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

// Each box selects its stored action; one the list lacks leaves the box without a current item.
void ShowStored(CButtonCustomization& page, const std::vector<BoxField>& fields);
// Each box's chosen action written in turn; a box without a current item keeps its stored action.
// The group is marked changed.
void WriteChosen(CButtonCustomization& page, const std::vector<BoxField>& fields);

}  // namespace button_dialog_form
