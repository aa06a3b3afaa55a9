#pragma once
// The QT410 wireless slate's pen and button tab: the slate tab with the pen's tail button and the
// slate's middle button besides.

#include "SlatePenTrayTab.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

class Ui_QT410PenTrayForm {
public:
    QLabel* label_2 = nullptr;
    QComboBox* customizeTailCombo = nullptr;
    QPushButton* customizeTailButton = nullptr;
    QComboBox* customizeEraserCombo = nullptr;
    QPushButton* customizeEraserButton = nullptr;
    QComboBox* customizePenCombo = nullptr;
    QPushButton* customizePenButton = nullptr;
    QLabel* label_5 = nullptr;
    QSlider* tipFeelSlider = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* middleCombo = nullptr;
    QLabel* label = nullptr;
    QComboBox* leftCombo = nullptr;
    QComboBox* rightCombo = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;
    QFrame* line = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* line_5 = nullptr;
    QFrame* line_6 = nullptr;
    QFrame* line_7 = nullptr;
    QFrame* line_8 = nullptr;
    QFrame* line_9 = nullptr;
    QFrame* line_10 = nullptr;
    QFrame* line_11 = nullptr;
    QFrame* line_12 = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsQT410PenTray : public CSlatePenTrayTab {
    Q_OBJECT
public:
    CSettingsQT410PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void LaunchHelp() override;

    const Ui_QT410PenTrayForm& form() const { return ui; }

private:
    SlatePenTrayControls Controls() const;

    Ui_QT410PenTrayForm ui;
};
