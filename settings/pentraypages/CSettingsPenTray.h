#pragma once
// The standard pen tray's pen and button tab: a picture of the tray whose pen slots open the pen
// properties and then show the pen's colour, with the eraser, buttons and wireless pen dialogs,
// the program-wide calligraphic ink and the factory values.

#include <QPixmap>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Ui_PenTrayForm {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* pictureRow = nullptr;
    QGridLayout* pictureGrid = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* greenPenButton = nullptr;
    QPushButton* eraserButton = nullptr;
    QPushButton* customizeButton = nullptr;
    QPushButton* halcyraPenButton = nullptr;
    QHBoxLayout* bottomRow = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsPenTray : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

    // The pen's colour dot on the picture, as the button's icon.
    void setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen);

    void AdjustControlsForRK180();
    void AdjustControlsForRT920();
    void AdjustControlsForIPJ();
    void AdjustControlsForNoBoard();

    const Ui_PenTrayForm& form() const { return ui; }

private Q_SLOTS:
    void on_blackPenButton_clicked();
    void on_bluePenButton_clicked();
    void on_redPenButton_clicked();
    void on_greenPenButton_clicked();
    void on_eraserButton_clicked();
    void on_customizeButton_clicked();
    void on_halcyraPenButton_clicked();
    void on_calligraphicInkCheckbox_clicked(bool checked);
    void on_defaultsButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    bool HasRecord() const;
    // The pen slot the button of that place in the row stands for on this board.
    ZB_BOARD_PEN SlotOf(int place) const;
    void PenButtonClicked(int place);
    // Asks the frame for the dialog page of this board.
    void SelectPage(UINT page);

    Ui_PenTrayForm ui;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
};
