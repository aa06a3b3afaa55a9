#pragma once
// The Pellion pen and button tab: the tray of the model 153 board or of the flat panels, the
// eraser above it.

#include "PenTrayPictureTab.h"

class QHBoxLayout;
class QVBoxLayout;

class Ui_PellionPenTrayForm {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* eraserLayout = nullptr;
    QPushButton* eraserButton = nullptr;
    QHBoxLayout* trayLayout = nullptr;
    QPushButton* keyboardButton = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* greenPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QPushButton* rightClickButton = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsPellionPenTray : public CPenTrayPictureTab {
    Q_OBJECT
public:
    CSettingsPellionPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    const Ui_PellionPenTrayForm& form() const { return ui; }

protected:
    // The board with the pen tray, model 153, or a flat panel.
    int ElementPicture(Element element, bool pressed) const override;

private:
    void SetSize() {}

    Ui_PellionPenTrayForm ui;
};
