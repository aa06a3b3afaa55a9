#pragma once
// The ZBR pen and button tab: the eraser at the end of the pen row, the right-click and keyboard
// buttons as a pair of their own, the calligraphic ink box off until the controls are turned on.

#include "PenTrayPictureTab.h"

class QGridLayout;
class QHBoxLayout;

class Ui_ZBRPenTrayForm {
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* eraserLayout = nullptr;
    QHBoxLayout* trayLayout = nullptr;
    QHBoxLayout* penLayout = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* greenPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QPushButton* eraserButton = nullptr;
    QHBoxLayout* pairLayout = nullptr;
    QPushButton* rightClickButton = nullptr;
    QPushButton* keyboardButton = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsZBRPenTray : public CPenTrayPictureTab {
    Q_OBJECT
public:
    CSettingsZBRPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    const Ui_ZBRPenTrayForm& form() const { return ui; }

protected:
    int ElementPicture(Element element, bool pressed) const override;

private:
    void SetSize() {}

    Ui_ZBRPenTrayForm ui;
};
