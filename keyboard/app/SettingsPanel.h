#pragma once
// The settings row under the keyboard's caption: the layout choice, the settings button and the
// help button, and the settings dialog they open. The dialog is built once with the row and only
// shown and hidden afterwards. GUI thread only.

#include <QWidget>

class CHelpButton;
class CKeyboardController;
class CSettingDialog;
class QComboBox;
class QHBoxLayout;
class QPushButton;

class CSettingsPanel : public QWidget {
    Q_OBJECT
public:
    // The controller (not owned, may be null) gives the layout kind shown and takes the choice.
    explicit CSettingsPanel(CKeyboardController* controller);
    ~CSettingsPanel() override;

    // Hides the dialog when there is one.
    void CloseDialog();

    QComboBox* LayoutChoice() const { return m_layoutChoice; }
    QPushButton* SettingsButton() const { return m_settingsButton; }
    CHelpButton* HelpButton() const { return m_helpButton; }
    CSettingDialog* SettingDialog() const { return m_settingDialog; }

public Q_SLOTS:
    // Hides a visible dialog, else opens it.
    void OnSettingsClicked();
    // Loads and shows the dialog: centred on its screen in configuration mode, else centred over
    // the keyboard window, above it when there is room, below it otherwise.
    void LaunchSettingDialog();
    // The accepted dialog's choices go to the keyboard (nothing in configuration mode).
    void OnSettingChange();

private:
    void CreateDialog();

    QComboBox* m_layoutChoice = nullptr;
    QPushButton* m_settingsButton = nullptr;
    CHelpButton* m_helpButton = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    CKeyboardController* m_controller = nullptr;
    CSettingDialog* m_settingDialog = nullptr;  // owned
    bool m_configMode = false;
};
