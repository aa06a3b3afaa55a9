#pragma once
// The Fulcra board's pen and button tab: the four battery pencils with their tips, erasers and
// battery states, how the board takes input, the program-wide calligraphic ink and the factory
// values.

#include <QPixmap>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class Ui_FulcraPenTrayForm {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* topLayout = nullptr;
    QGridLayout* pencilsLayout = nullptr;
    QPushButton* blackPenEraserBtn = nullptr;
    QPushButton* bluePenEraserBtn = nullptr;
    QPushButton* redPenEraserBtn = nullptr;
    QPushButton* greenPenEraserBtn = nullptr;
    QLabel* blackPenLbl = nullptr;
    QLabel* bluePenLbl = nullptr;
    QLabel* redPenLbl = nullptr;
    QLabel* greenPenLbl = nullptr;
    QLabel* blackPencilPowerLbl = nullptr;
    QLabel* bluePencilPowerLbl = nullptr;
    QLabel* redPencilPowerLbl = nullptr;
    QLabel* greenPencilPowerLbl = nullptr;
    QPushButton* blackPenBtn = nullptr;
    QPushButton* bluePenBtn = nullptr;
    QPushButton* redPenBtn = nullptr;
    QPushButton* greenPenBtn = nullptr;
    QGroupBox* optionGroupBox = nullptr;
    QVBoxLayout* optionLayout = nullptr;
    QRadioButton* zentaPencilRadio = nullptr;
    QCheckBox* fingerStylusBothChk = nullptr;
    QRadioButton* fingerStylusOnlyRadio = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsFulcraPenTray : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsFulcraPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    // The factory record kept for Defaults.
    const tag_PEN_AND_BUTTON_SETTINGS& DefaultSettings() const { return m_defaults; }

    // The pen's colour dot on the picture, as the button's icon.
    void setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen);
    // The good battery picture for state 1, the low one for any other.
    void setLabelWithImage(QLabel* label, int state);

    const Ui_FulcraPenTrayForm& form() const { return ui; }

private Q_SLOTS:
    void on_zentaPencilRadio_clicked(bool checked);
    void on_fingerStylusBothChk_clicked(bool checked);
    void on_fingerStylusOnlyRadio_clicked(bool checked);
    void on_calligraphicInkCheckbox_clicked(bool checked);
    void on_blackPenBtn_clicked();
    void on_bluePenBtn_clicked();
    void on_redPenBtn_clicked();
    void on_greenPenBtn_clicked();
    void on_blackPenEraserBtn_clicked();
    void on_bluePenEraserBtn_clicked();
    void on_redPenEraserBtn_clicked();
    void on_greenPenEraserBtn_clicked();
    void on_defaultsButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    bool HasRecord() const;
    // The input option shown by the three controls.
    void ShowInputOption(int option);
    // The input option written, marked and announced; nothing without a board or record.
    void StoreInputOption(int option);
    void PenButtonClicked(ZB_BOARD_PEN pen);
    void EraserClicked();

    Ui_FulcraPenTrayForm ui;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
};
