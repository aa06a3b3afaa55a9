#pragma once
// The RT920 pen set's five buttons and the program its room-control button starts.

#include <vector>

#include "ButtonDialogForm.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class Ui_HalcyraButtonsDialog {
public:
    QLabel* label = nullptr;
    QComboBox* keyboardCombo = nullptr;
    QComboBox* screenCaptureCombo = nullptr;
    QComboBox* quillonCombo = nullptr;
    QComboBox* hoverdeckCombo = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* roomControlAppLineEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QComboBox* rightClickCombo = nullptr;
    QFrame* lines[10] = {};
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* form);
    button_dialog_form::FootBar Foot() { return {frame, hboxLayout, helpButton, okButton, cancelButton}; }
};

class HalcyraButtonSettings : public CFamilyButtonDialog {
    Q_OBJECT
public:
    explicit HalcyraButtonSettings(QWidget* parent);

    void initializeLists() override;
    void setupInterface() override;
    void setControlsToSettings() override;

    const Ui_HalcyraButtonsDialog& form() const { return ui; }

private Q_SLOTS:
    void on_browseButton_clicked();
    void on_helpButton_clicked();

private:
    void RetranslateUI() override;
    void SetFont() override;
    std::vector<button_dialog_form::BoxField> Fields() const override;
    void WriteControls() override;

    Ui_HalcyraButtonsDialog ui;
};
