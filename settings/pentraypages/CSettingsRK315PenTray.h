#pragma once
// The RK315 pen display's pen and button tab: the actions of the pen's tail and two side buttons,
// its tip feel, the black, blue and red pens, the eraser and the display's own buttons, the
// program-wide calligraphic ink and the factory values.

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class CSettings;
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

class CSettingsRK315PenTray : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    // The factory record kept for Defaults.
    const tag_PEN_AND_BUTTON_SETTINGS& DefaultSettings() const { return m_defaults; }

    // The pen's colour dot on the picture, as the button's icon.
    void setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen);

    const Ui_RK315PenTrayForm& form() const { return ui; }

private Q_SLOTS:
    void on_customizeTailCombo_currentIndexChanged(int index);
    void on_customizeEraserCombo_currentIndexChanged(int index);
    void on_customizePenCombo_currentIndexChanged(int index);
    void on_tipFeelSlider_valueChanged(int value);
    void on_calligraphicInkCheckbox_clicked(bool checked);
    void on_customizeTailButton_clicked();
    void on_customizeEraserButton_clicked();
    void on_customizePenButton_clicked();
    void on_blackPenButton_clicked();
    void on_bluePenButton_clicked();
    void on_redPenButton_clicked();
    void on_eraserButton_clicked();
    void on_customizeButton_clicked();
    void on_defaultsButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    void SetSize() {}
    bool HasRecord() const;

    void initializePenStringsList();
    void initializeComboBoxWithList(QComboBox* combo, QList<QString> titles);
    void clearComboBox(QComboBox* combo);
    void selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* combo);
    QMap<int, QString> getMapListForComboBox(QComboBox* combo) const;
    ZBSDK_BUTTON_ACTION getCurrentSelection(int index, QComboBox* combo) const;
    void enableAndDisableButtons(QComboBox* combo);
    void setCustomizeButton(QPushButton* button, int action);
    void customizePenButtons(QComboBox* combo);

    // A row's choice written with the group's setter of that button.
    void RowChanged(QComboBox* combo, void (CSettings::*setter)(ZBSDK_BUTTON_ACTION));
    void PenButtonClicked(QPushButton* button, ZB_BOARD_PEN pen);
    // Asks the frame for the dialog page of this board.
    void SelectPage(UINT page);

    Ui_RK315PenTrayForm ui;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
    bool m_updating = false;
    QMap<int, QString> m_actionTitles;
};
