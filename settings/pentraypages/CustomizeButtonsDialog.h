#pragma once
// The dialog of a pen tray's keyboard and right-click buttons, and its variants for one of them.

#include <vector>

#include "ButtonDialogForm.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

class Ui_CustomizeButtons {
public:
    QWidget* verticalLayout = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_3 = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QComboBox* keyboardCombo = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* rightButtonCombo = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* form);
};

class CustomizeButtonsDialog : public CButtonCustomization {
    Q_OBJECT
public:
    explicit CustomizeButtonsDialog(QWidget* parent);

    void ResetControls() override;
    void setControlsToSettings() override;
    void SetBoard(boost::shared_ptr<CZentaBoard> board) override;
    void initializeLists() override;
    void setupInterface() override;

    const Ui_CustomizeButtons& form() const { return ui; }

private Q_SLOTS:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_helpButton_clicked();

protected:
    // A variant's own page id, one button's box and picture hidden.
    void ShowOneButton(int resourceID, QComboBox* hiddenBox, QLabel* hiddenPicture);

    Ui_CustomizeButtons ui;

private:
    void RetranslateUI();
    void SetFont();
    // The keyboard box, then the right-click box.
    std::vector<button_dialog_form::BoxField> Fields() const;
};

// The keyboard button alone; OK writes the hidden right-click box's stored action back.
class CustomizeKeyboardButtonsDialog : public CustomizeButtonsDialog {
    Q_OBJECT
public:
    explicit CustomizeKeyboardButtonsDialog(QWidget* parent);
};

// The right-click button alone; OK writes the hidden keyboard box's stored action back.
class CustomizeRightClickButtonsDialog : public CustomizeButtonsDialog {
    Q_OBJECT
public:
    explicit CustomizeRightClickButtonsDialog(QWidget* parent);
};
