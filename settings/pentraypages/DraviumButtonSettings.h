#pragma once
// The lectern's five buttons: a box beside each button of the picture, joined by a leader line.

#include <vector>

#include "ButtonDialogForm.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class Ui_DraviumSettings {
public:
    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QComboBox* rightClickCombo = nullptr;
    QComboBox* quillonCombo = nullptr;
    QComboBox* hoverdeckCombo = nullptr;
    QComboBox* screenCaptureCombo = nullptr;
    QComboBox* keyboardCombo = nullptr;
    QFrame* line = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* line_3 = nullptr;
    QFrame* line_4 = nullptr;
    QFrame* line_5 = nullptr;
    QFrame* line_6 = nullptr;
    QFrame* line_7 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* form);
    button_dialog_form::FootBar Foot() { return {frame, hboxLayout, helpButton, okButton, cancelButton}; }
};

class DraviumButtonSettings : public CFamilyButtonDialog {
    Q_OBJECT
public:
    explicit DraviumButtonSettings(QWidget* parent);

    void initializeLists() override;
    void setupInterface() override;

    const Ui_DraviumSettings& form() const { return ui; }

private Q_SLOTS:
    void on_helpButton_clicked();

private:
    void RetranslateUI() override;
    void SetFont() override;
    std::vector<button_dialog_form::BoxField> Fields() const override;

    Ui_DraviumSettings ui;
};
