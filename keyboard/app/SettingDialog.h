#pragma once
// The keyboard's settings dialog: the click sound and the key count of the Classic layout. It
// reads and writes the "KeyboardSettings" group of the user's settings; it never applies them to
// the keyboard itself (the settings row does that when the dialog is accepted). GUI thread only.

#include <QDialog>
#include <QString>

class QRadioButton;

class CSettingDialog : public QDialog {
    Q_OBJECT
public:
    // Not modal; builds the widgets, loads the settings and fixes the size to the layout's.
    CSettingDialog(const QString& title, QWidget* parent);
    ~CSettingDialog() override;

    // Reads "ClassicNumber", "IfHasSound" and "KeyboardLayout", then shows them.
    void LoadSettings();
    // Writes "ClassicNumber", then "IfHasSound".
    void SaveSettings();
    // The members to the radio buttons: the key count only for the Classic kind (else both
    // choices are disabled and keep their selection); nothing while a radio button is missing.
    void UpdateSettingsGUI();
    // The selected radio buttons to the members; a pair without a selection keeps its member.
    void UpdateSettingsLocal();
    void SetupGUI();

    int ClassicKeyCount() const { return m_classicKeyCount; }
    int SoundSetting() const { return m_soundSetting; }
    int LayoutKind() const { return m_layoutKind; }

public Q_SLOTS:
    // Takes the choices, saves them and accepts the dialog.
    void OnOK();
    void OnCancel();

private:
    int m_classicKeyCount = 101;  // 101 or 102
    int m_soundSetting = 4;       // 5 click, 4 no sound
    int m_layoutKind = 0;         // 0 Classic, 1 Simple, 2 Simple Caps, 3 Number Pad
    QRadioButton* m_radio101 = nullptr;
    QRadioButton* m_radio102 = nullptr;
    QRadioButton* m_radioClick = nullptr;
    QRadioButton* m_radioNoSound = nullptr;
};
