#pragma once
// The podium's pen and button tab: its four pens and eraser, the calligraphic ink box and the
// actions of its screen capture, Quillon, keyboard and right-click buttons, chosen in the tab.

#include <QMap>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class CSettings;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

class Ui_PodiumPenTrayForm {
public:
    QWidget* captureRow = nullptr;
    QLabel* captureLabel = nullptr;
    QFrame* line_9 = nullptr;
    QComboBox* captureCombo = nullptr;
    QWidget* quillonRow = nullptr;
    QLabel* quillonLabel = nullptr;
    QFrame* line_10 = nullptr;
    QComboBox* quillonCombo = nullptr;
    QWidget* keyboardRow = nullptr;
    QLabel* keyboardLabel = nullptr;
    QFrame* line_11 = nullptr;
    QComboBox* keyboardCombo = nullptr;
    QWidget* rightClickRow = nullptr;
    QLabel* rightClickLabel = nullptr;
    QFrame* line_12 = nullptr;
    QComboBox* rightclickCombo = nullptr;
    QLabel* label = nullptr;
    QWidget* toolRow = nullptr;
    QPushButton* eraserButton = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* greenPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QWidget* bottomRow = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;

    void setupUi(QWidget* form);
};

class CSettingsPodiumPenTray : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsPodiumPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    // The factory record kept for Defaults.
    const tag_PEN_AND_BUTTON_SETTINGS& DefaultSettings() const { return m_defaults; }

    const Ui_PodiumPenTrayForm& form() const { return ui; }

private Q_SLOTS:
    void on_captureCombo_currentIndexChanged(int index);
    void on_quillonCombo_currentIndexChanged(int index);
    void on_keyboardCombo_currentIndexChanged(int index);
    void on_rightclickCombo_currentIndexChanged(int index);
    void on_bluePenButton_clicked();
    void on_blackPenButton_clicked();
    void on_redPenButton_clicked();
    void on_greenPenButton_clicked();
    void on_eraserButton_clicked();
    void on_defaultsButton_clicked();
    void on_calligraphicInkCheckbox_clicked(bool checked);

private:
    void RetranslateUI();
    void SetFont();
    void initializeButtonStringsList();
    void initializeComboBoxWithList(QComboBox* box, const QList<QString>& titles);
    void clearComboBox(QComboBox* box);
    void selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* box);
    // By the box's text: the smallest action of that title, 0 for none.
    ZBSDK_BUTTON_ACTION getCurrentSelection(int index, QComboBox* box);
    void setButtonWithImage(QPushButton* button, const QPixmap& picture, ZB_BOARD_PEN pen);
    // Stores a box's action with the group's setter, marks the group and tells the main window.
    void StoreAction(QComboBox* box, void (CSettings::*set)(ZBSDK_BUTTON_ACTION));
    void CustomizePen(QPushButton* button, ZB_BOARD_PEN pen);
    bool HasRecord() const;

    Ui_PodiumPenTrayForm ui;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
    QMap<int, QString> m_actions;
    bool m_bUpdating = false;
};
