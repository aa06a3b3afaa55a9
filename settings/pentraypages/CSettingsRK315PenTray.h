#pragma once
// The RK315 pen display's pen and button tab: the actions of the pen's tail and two side buttons,
// its tip feel, the black, blue and red pens, the eraser and the display's own buttons, the
// program-wide calligraphic ink and the factory values.

#include <QPixmap>

#include "SlatePenTrayTab.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

class Ui_RK315PenTrayForm {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* penLayout = nullptr;
    QLabel* label_2 = nullptr;
    QGridLayout* rowsLayout = nullptr;
    QFrame* line_8 = nullptr;
    QFrame* line_7 = nullptr;
    QFrame* line_6 = nullptr;
    QFrame* line_5 = nullptr;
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
    QLabel* label = nullptr;
    QHBoxLayout* toolsLayout = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* eraserButton = nullptr;
    QPushButton* customizeButton = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsRK315PenTray : public CSlatePenTrayTab {
    Q_OBJECT
public:
    CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    // The rows from the record, then the pens' dots.
    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;

    // The pen's colour dot on the picture, as the button's icon.
    void setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen);

    const Ui_RK315PenTrayForm& form() const { return ui; }

protected:
    // With the right and keyboard buttons of the board's mode.
    void RestoreDefaults() override;

private Q_SLOTS:
    void on_blackPenButton_clicked();
    void on_bluePenButton_clicked();
    void on_redPenButton_clicked();
    void on_eraserButton_clicked();
    void on_customizeButton_clicked();

private:
    void RetranslateUI(const SlatePenTrayControls& controls);
    void SetSize() {}
    void PenButtonClicked(QPushButton* button, ZB_BOARD_PEN pen);
    // Asks the frame for the dialog page of this board.
    void SelectPage(UINT page);

    Ui_RK315PenTrayForm ui;
};
