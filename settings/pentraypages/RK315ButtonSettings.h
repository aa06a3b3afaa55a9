#pragma once
// The four buttons on the RK315 pen display's frame: a box for each, led from the picture's button.

#include <vector>

#include "ButtonDialogForm.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class Ui_RK315Settings {
public:
    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QComboBox* screenCaptureCombo = nullptr;
    QComboBox* quillonCombo = nullptr;
    QComboBox* rightClickCombo = nullptr;
    QComboBox* keyboardCombo = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* line_3 = nullptr;
    QFrame* line_4 = nullptr;
    QFrame* line_5 = nullptr;
    QFrame* line_6 = nullptr;
    QFrame* line_7 = nullptr;
    QFrame* line_8 = nullptr;
    QFrame* line_9 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* form);
    button_dialog_form::FootBar Foot() { return {frame, hboxLayout, helpButton, okButton, cancelButton}; }
};

class RK315ButtonSettings : public CFamilyButtonDialog {
    Q_OBJECT
public:
    explicit RK315ButtonSettings(QWidget* parent);

    void initializeLists() override;
    void setupInterface() override;

    const Ui_RK315Settings& form() const { return ui; }

private Q_SLOTS:
    void on_helpButton_clicked();

private:
    void RetranslateUI() override;
    void SetFont() override;
    std::vector<button_dialog_form::BoxField> Fields() const override;

    Ui_RK315Settings ui;
};
