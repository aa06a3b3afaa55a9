#pragma once
// The model-64 wireless slate's pen and button tab: the actions of the pen's top and bottom
// buttons and of the slate's left and right buttons, the pen's tip feel and calligraphic ink.

#include "SlatePenTrayTab.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

class Ui_SlatePenTrayForm {
public:
    QLabel* label_2 = nullptr;
    QComboBox* cuztomizeEraserCombo = nullptr;
    QPushButton* customizeEraserButton = nullptr;
    QComboBox* customizePenCombo = nullptr;
    QPushButton* customizePenButton = nullptr;
    QLabel* label_5 = nullptr;
    QSlider* tipFeelSlider = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label = nullptr;
    QComboBox* leftCombo = nullptr;
    QComboBox* rightCombo = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;
    QFrame* line = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* line_3 = nullptr;
    QFrame* line_4 = nullptr;
    QFrame* line_5 = nullptr;
    QFrame* line_6 = nullptr;
    QFrame* line_7 = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsSlatePenTray : public CSlatePenTrayTab {
    Q_OBJECT
public:
    CSettingsSlatePenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void LaunchHelp() override;

    const Ui_SlatePenTrayForm& form() const { return ui; }

private:
    SlatePenTrayControls Controls() const;

    Ui_SlatePenTrayForm ui;
};
